#pragma once

#include <QIcon>

#include "broadcast/ChatWindowKind.h"

namespace karovi {

// The 16×16 picture the target list shows for a kind of chat window.
QIcon TargetKindIcon(ChatWindowKind kind);

}  // namespace karovi
