#pragma once

#include <string>
#include <string_view>

namespace karovi::test {

// Makes the database file at `path` refuse every later write of `field` on record `record`, as
// a disk that fills up between two fields of a save would: a trigger that aborts the update.
// The program's own connection to the file sees it at its next statement.
void RefuseWrites(const std::string& path, const std::string& password, std::string_view field, int record);

}  // namespace karovi::test
