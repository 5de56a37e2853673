/*
 * Creates a unique directory from a mkdtemp pattern and removes its tree on destruction. A failed
 * mkdtemp leaves the path empty and nothing removed.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace karovi::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "karovi-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
}

TempDir::~TempDir()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

}  // namespace karovi::test
