#pragma once

#include <string_view>

namespace karovi {

// The kinds of the chat client's top-level windows, in the order of their list pictures.
enum class ChatWindowKind { GroupChat, FriendChat, TemporaryChat, MessageBox, MyProfile, MainWindow, MessageManager };

inline constexpr int kChatWindowKindCount = 7;

// The text the target list shows for a kind.
std::string_view ChatWindowKindText(ChatWindowKind kind);
// Group, friend and temporary chats receive the group send; the other kinds never do.
bool IsSendTargetKind(ChatWindowKind kind);

}  // namespace karovi
