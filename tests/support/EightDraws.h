#pragma once

#include <string>

#include "common/DrawRow.h"

namespace karovi::test {

// Eight draws, newest first; periods 008 down to 001.
//   p1 12345  p2 38051  p3 90427  p4 55500  p5 13748  p6 12372  p7 37146  p8 50918
inline DrawRows EightDraws()
{
    const char* digits[] = {"12345", "38051", "90427", "55500", "13748", "12372", "37146", "50918"};
    DrawRows rows;
    for (int i = 8; i >= 1; --i)
        rows.push_back({"00" + std::to_string(i), digits[i - 1]});
    return rows;
}

}  // namespace karovi::test
