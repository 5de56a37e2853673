#pragma once

// What a running program has loaded, read from /proc: which module files a started program maps.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace karovi::test {

// The files mapped into a process (/proc/<pid>/maps); empty once it has gone.
inline std::set<std::string> MappedFiles(pid_t pid)
{
    std::set<std::string> files;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (const std::size_t path = line.find('/'); path != std::string::npos)
            files.insert(line.substr(path));
    return files;
}

// The mapped files whose name is `name`, such as "karovi_browser.so".
inline std::vector<std::string> MappedFilesNamed(pid_t pid, const std::string& name)
{
    std::vector<std::string> named;
    for (const std::string& file : MappedFiles(pid))
        if (std::filesystem::path(file).filename() == name)
            named.push_back(file);
    return named;
}

// The processes running the program file at `path`.
inline std::vector<pid_t> ProcessesRunning(const std::filesystem::path& path)
{
    std::vector<pid_t> running;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path() / "exe", unreadable) == path)
            running.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return running;
}

}  // namespace karovi::test
