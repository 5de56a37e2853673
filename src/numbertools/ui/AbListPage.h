#pragma once

#include <functional>

#include "common/NumberList.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace karovi {

// One of the lists A and B: its group, its box and the label of its count.
struct AbList {
    QGroupBox* group;
    QPlainTextEdit* box;
    QLabel* count;
};

struct AbListPage {
    QWidget* page;
    AbList a;
    AbList b;
};

// The page 号码交集 of the number filter windows: the lists A (分组框14, 编辑框_A, 标签19) and
// B (分组框15, 编辑框_B, 标签23) of `width`-digit numbers side by side, their count labels
// keeping room for every number counted, and under them the four operation buttons, which call
// run, and AB全清, which calls clearAb. The window reads and writes the lists itself.
AbListPage BuildAbListPage(int width, std::function<void(ListOperation)> run, std::function<void()> clearAb);

}  // namespace karovi
