#pragma once

#include <random>
#include <string>

#include "common/DrawRow.h"

namespace karovi::bench {

// `count` draws with random digits, newest first, the same at every run.
inline DrawRows RandomHistory(int count)
{
    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> digit(0, 9);
    DrawRows rows;
    for (int i = 0; i < count; ++i) {
        std::string digits(5, '0');
        for (char& c : digits)
            c = static_cast<char>('0' + digit(random));
        rows.push_back({std::to_string(240101001 + count - 1 - i), digits});
    }
    return rows;
}

}  // namespace karovi::bench
