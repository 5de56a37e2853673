#pragma once

#include <string>
#include <vector>

#include "broadcast/ChatWindowKind.h"
#include "platform/x11/ChatDesktop.h"

namespace karovi {

// A chat window that receives the group send, addressed by its full identity (a bare window id
// could by now belong to another window), with the title and kind its last discovery saw.
struct SendTarget {
    DesktopWindowId id;
    std::string title;
    ChatWindowKind kind = ChatWindowKind::GroupChat;

    bool operator==(const SendTarget&) const = default;
};

// The targets in the order they were found, each window once. Owned by the UI thread; a send
// or a discovery works on a copy of the ids.
using SendTargets = std::vector<SendTarget>;

std::vector<DesktopWindowId> TargetIds(const SendTargets& targets);
// Removes the target with this identity; false when none has it.
bool RemoveSendTarget(SendTargets& targets, const DesktopWindowId& id);

}  // namespace karovi
