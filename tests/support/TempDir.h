#pragma once

#include <string>
#include <string_view>

namespace karovi::test {

// A fresh, empty directory under the system's temporary directory; removed with
// everything in it when the object goes. (Tests on Qt may use QTemporaryDir.)
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

}  // namespace karovi::test
