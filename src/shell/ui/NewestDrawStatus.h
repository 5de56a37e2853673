#pragma once

class QLabel;

namespace karovi {

class DrawListModel;

// From now on the two labels show row 0 of the list, its period and its digits (both empty
// for an empty list), whatever changes the list: an update, a draw added by hand, a deletion.
void ShowNewestDraw(const DrawListModel& list, QLabel* period, QLabel* digits);

}  // namespace karovi
