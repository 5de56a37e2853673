#pragma once

#include <initializer_list>

#include "common/NumberList.h"

class QLabel;

namespace karovi {

// A label that counts a list of `width`-digit numbers, in these wordings, keeps room on one line
// for the longest of them: every number of that width counted (platform/ui/OneLineLabel.h).
void KeepRoomForCounts(QLabel* label, int width, std::initializer_list<CountLabel> wordings);

}  // namespace karovi
