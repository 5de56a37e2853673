#pragma once

#include <array>
#include <cstddef>

#include "common/PlayTable.h"

class QPlainTextEdit;

namespace karovi {

class PlayPanel;

// The play panels on the main window's pages, by play (nullptr for a play without a page).
struct PlayPanels {
    std::array<PlayPanel*, kPlayCount> panels{};

    PlayPanel* of(const Play& play) const { return panels[static_cast<std::size_t>(play.number - 1)]; }
};

// The three favourites boxes 编辑框_定位收藏夹, 编辑框_二星收藏夹 and 编辑框_三星收藏夹.
struct FavouritesBoxes {
    std::array<QPlainTextEdit*, 3> boxes{};

    QPlainTextEdit* of(FavouritesGroup group) const { return boxes[static_cast<std::size_t>(group)]; }
};

}  // namespace karovi
