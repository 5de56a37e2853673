/*
 * Splits a number into its 百, 十 and 个 digits and derives the span and digit sum that the stages
 * test.
 */
#pragma once

#include "common/NumberList.h"

namespace karovi {

// The 百, 十 and 个 digits of a three-digit number.
struct ThreeDigits {
    int bai;
    int shi;
    int ge;

    // For 389: bai 3, shi 8, ge 9.
    explicit constexpr ThreeDigits(Number n) : bai(n / 100), shi(n / 10 % 10), ge(n % 10) {}

    // Any position other than 0 or 1 reads 个.
    constexpr int operator[](int position) const { return position == 0 ? bai : position == 1 ? shi : ge; }
    constexpr int low() const { return bai < shi ? (bai < ge ? bai : ge) : (shi < ge ? shi : ge); }
    constexpr int high() const { return bai > shi ? (bai > ge ? bai : ge) : (shi > ge ? shi : ge); }
    // For 389: 9 - 3 = 6.
    constexpr int span() const { return high() - low(); }
    constexpr int sum() const { return bai + shi + ge; }
};

}  // namespace karovi
