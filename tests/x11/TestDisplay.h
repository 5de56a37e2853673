#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace karovi {
class X11Connection;
}

namespace karovi::test {

// A program the test started; ended (SIGTERM, then SIGKILL) and reaped when destroyed.
class ChildProcess {
public:
    ChildProcess() = default;
    // Starts the program with these variables ("NAME=value") added to its environment;
    // `keepFd` stays open in it.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;

    pid_t pid() const { return m_pid; }
    // Ends the program and waits until it is gone.
    void stop();

private:
    pid_t m_pid = -1;
};

// One event of the fake chat client's log.
struct FakeEvent {
    std::string event;   // "ready", "key", "paste" or "enter"
    std::string window;  // the window's path in the fake's description
    std::string text;
    friend bool operator==(const FakeEvent&, const FakeEvent&) = default;
};

// A fake chat client (tests/x11/FakeChatClient.cpp) running on a test display.
class FakeChatClient {
public:
    FakeChatClient(const std::string& display, const std::filesystem::path& log, const std::vector<std::string>& windows);

    pid_t pid() const { return m_process.pid(); }
    void stop() { m_process.stop(); }
    // Every event logged so far but "ready".
    std::vector<FakeEvent> events() const;
    // The events of one kind ("key", "paste", "enter").
    std::vector<FakeEvent> events(const std::string& kind) const;

private:
    std::filesystem::path m_log;
    ChildProcess m_process;
};

// An Xvfb server of its own (the display number chosen by the server), optionally with the
// Openbox window manager, and a scratch folder; all are removed when destroyed.
class TestDisplay {
public:
    explicit TestDisplay(bool withWindowManager);
    ~TestDisplay();

    const std::string& name() const { return m_name; }
    // The window manager names its check window once it manages the screen.
    bool windowManagerRuns() const;
    std::filesystem::path scratch(const std::string& file) const { return m_scratch / file; }

    // Starts a fake chat client with these windows and waits until all are mapped.
    FakeChatClient startFakeClient(const std::string& logName, const std::vector<std::string>& windows) const;

private:
    bool windowManagerManagesWindows();

    std::filesystem::path m_scratch;
    ChildProcess m_server;
    ChildProcess m_windowManager;
    // The connection that showed the window manager a window; open as long as the display.
    std::unique_ptr<X11Connection> m_probe;
    std::string m_name;
};

// Waits until the condition holds, checking every few milliseconds; false after the timeout.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace karovi::test
