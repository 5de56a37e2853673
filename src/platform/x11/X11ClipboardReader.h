#pragma once

#include "platform/x11/X11Connection.h"

#include <chrono>
#include <optional>
#include <string>

namespace karovi {

// The text on the X11 CLIPBOARD (UTF-8), asked of its owner through the connection's own
// window: as UTF8_STRING, else as Latin-1 STRING, in pieces when the owner sends it so.
// Empty when nobody owns the clipboard, the owner has no text or did not answer by the deadline.
std::optional<std::string> ReadClipboardText(X11Connection& connection, std::chrono::steady_clock::time_point deadline);

}  // namespace karovi
