#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace karovi {

// SHA-256 digests as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view data);

// The digest of a whole file; nullopt when it cannot be read.
std::optional<std::string> Sha256HexOfFile(const std::string& path);

}  // namespace karovi
