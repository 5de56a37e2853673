#include "TestDisplay.h"

#include "platform/x11/X11Connection.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace karovi::test {
namespace {

std::string Unescape(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        plain += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return plain;
}

std::vector<FakeEvent> ReadEvents(const std::filesystem::path& log)
{
    std::vector<FakeEvent> events;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        FakeEvent event;
        std::getline(fields, event.event, '\t');
        std::getline(fields, event.window, '\t');
        std::getline(fields, event.text);
        event.text = Unescape(event.text);
        events.push_back(event);
    }
    return events;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           int keepFd)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid > 0)
        return;
    // The child: quiet, with only the descriptors it needs, and with no signal blocked or
    // ignored by whatever started the test.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal = 1; signal < NSIG; ++signal)
        ::signal(signal, SIG_DFL);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            ::close(fd);
    for (const std::string& variable : environment)
        ::putenv(const_cast<char*>(variable.c_str()));
    ::execvp(args[0], args.data());
    ::_exit(127);
}

ChildProcess::~ChildProcess()
{
    stop();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : m_pid(other.m_pid)
{
    other.m_pid = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        stop();
        m_pid = other.m_pid;
        other.m_pid = -1;
    }
    return *this;
}

void ChildProcess::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    const bool ended = WaitUntil([this] { return ::waitpid(m_pid, nullptr, WNOHANG) == m_pid; }, std::chrono::seconds(5));
    if (!ended) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}

FakeChatClient::FakeChatClient(const std::string& display, const std::filesystem::path& log,
                               const std::vector<std::string>& windows)
    : m_log(log)
{
    std::vector<std::string> argv{KAROVI_FAKE_CHAT_CLIENT, log.string()};
    argv.insert(argv.end(), windows.begin(), windows.end());
    m_process = ChildProcess(argv, {"DISPLAY=" + display});
}

std::vector<FakeEvent> FakeChatClient::events() const
{
    std::vector<FakeEvent> events = ReadEvents(m_log);
    std::erase_if(events, [](const FakeEvent& event) { return event.event == "ready"; });
    return events;
}

std::vector<FakeEvent> FakeChatClient::events(const std::string& kind) const
{
    std::vector<FakeEvent> events = ReadEvents(m_log);
    std::erase_if(events, [&](const FakeEvent& event) { return event.event != kind; });
    return events;
}

TestDisplay::TestDisplay(bool withWindowManager)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "karovi-x11-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no scratch folder");
    m_scratch = pattern;

    // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("pipe failed");
    m_server = ChildProcess({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-noreset"},
                            {}, pipe[1]);
    ::close(pipe[1]);
    std::string number;
    char c = 0;
    while (::read(pipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipe[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    m_name = ":" + number;

    if (withWindowManager) {
        // Openbox runs the startup command once it manages the screen. Clients that connect
        // while it is still starting can leave it deaf to new windows, so nothing connects
        // before that.
        const std::filesystem::path started = scratch("openbox-started");
        m_windowManager = ChildProcess({"openbox", "--sm-disable", "--startup", "touch " + started.string()},
                                       {"DISPLAY=" + m_name, "HOME=" + m_scratch.string(), "XDG_CONFIG_HOME=",
                                        "XDG_CACHE_HOME=", "XDG_DATA_HOME="});
        if (!WaitUntil([&] { return std::filesystem::exists(started); }) || !windowManagerManagesWindows())
            throw std::runtime_error("Openbox did not start");
    }
}

TestDisplay::~TestDisplay()
{
    m_probe.reset();
    m_windowManager.stop();
    m_server.stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
}

bool TestDisplay::windowManagerRuns() const
{
    X11Connection connection(m_name);
    xcb_connection_t* c = connection.get();
    return connection.isUsable() &&
           TakePropertyReply(c, xcb_get_property(c, 0, connection.root(), connection.atoms().netSupportingWmCheck,
                                                 XCB_ATOM_WINDOW, 0, 1))
               .has_value();
}

bool TestDisplay::windowManagerManagesWindows()
{
    // A window it frames and shows proves that it handles new windows. The window is then
    // withdrawn, but it and its connection live as long as the display: Openbox lets go of a
    // window a while after the window has gone, and by then a freed id would belong to the next
    // client that connects (a fake chat client), whose window Openbox would move to the root.
    m_probe = std::make_unique<X11Connection>(m_name);
    xcb_connection_t* c = m_probe->get();
    const xcb_window_t probe = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, m_probe->root(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto next = [&](int type) -> XcbPtr<xcb_generic_event_t> {
        while (auto event = m_probe->waitForEvent(deadline))
            if ((event->response_type & 0x7f) == type)
                return event;
        return nullptr;
    };
    xcb_map_window(c, probe);
    xcb_flush(c);
    // Framed, then shown.
    if (!next(XCB_REPARENT_NOTIFY) || !next(XCB_MAP_NOTIFY))
        return false;
    xcb_unmap_window(c, probe);
    xcb_flush(c);
    // Openbox lets go of a withdrawn window by moving it back to the root.
    const auto released = next(XCB_REPARENT_NOTIFY);
    return released && reinterpret_cast<xcb_reparent_notify_event_t*>(released.get())->parent == m_probe->root();
}

FakeChatClient TestDisplay::startFakeClient(const std::string& logName, const std::vector<std::string>& windows) const
{
    const std::filesystem::path log = scratch(logName);
    FakeChatClient client(m_name, log, windows);
    if (!WaitUntil([&] { return !ReadEvents(log).empty(); }))
        throw std::runtime_error("the fake chat client did not map its windows");
    return client;
}

}  // namespace karovi::test
