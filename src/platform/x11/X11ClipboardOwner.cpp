#include "platform/x11/X11ClipboardOwner.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <future>
#include <memory>

namespace karovi {
namespace {

constexpr auto kServerTimeLimit = std::chrono::seconds(1);

}  // namespace

X11ClipboardOwner::X11ClipboardOwner(const std::string& display) : m_connection(display)
{
    if (!m_connection.isUsable())
        return;
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { run(); });
}

X11ClipboardOwner::~X11ClipboardOwner()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool X11ClipboardOwner::isUsable() const
{
    return m_thread.joinable() && m_connection.isUsable();
}

template <typename Result>
Result X11ClipboardOwner::call(std::function<Result()> task)
{
    if (!m_thread.joinable())
        return Result();
    auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
    std::future<Result> result = packaged->get_future();
    {
        std::lock_guard lock(m_mutex);
        m_tasks.emplace_back([packaged] { (*packaged)(); });
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
    return result.get();
}

bool X11ClipboardOwner::offer(std::string text)
{
    return call<bool>([this, text = std::move(text)]() mutable { return takeOwnership(std::move(text)); });
}

void X11ClipboardOwner::restore(std::string text)
{
    call<bool>([this, text = std::move(text)]() mutable {
        // Taking it anew, with a new timestamp, lets clipboard watchers see the change.
        return stillOwner() && takeOwnership(std::move(text));
    });
}

void X11ClipboardOwner::release()
{
    call<bool>([this] {
        if (!stillOwner())
            return false;
        xcb_set_selection_owner(m_connection.get(), XCB_NONE, m_connection.atoms().clipboard, m_ownedSince);
        m_owning = false;
        m_text.clear();
        return m_connection.sync();
    });
}

std::optional<std::string> X11ClipboardOwner::ownedText()
{
    return call<std::optional<std::string>>([this]() -> std::optional<std::string> {
        if (!stillOwner())
            return std::nullopt;
        return m_text;
    });
}

std::uint64_t X11ClipboardOwner::fetchCount()
{
    std::lock_guard lock(m_mutex);
    return m_fetches;
}

bool X11ClipboardOwner::waitForFetch(std::uint64_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_fetches > count; });
}

bool X11ClipboardOwner::takeOwnership(std::string text)
{
    const auto deadline = std::chrono::steady_clock::now() + kServerTimeLimit;
    const auto time = m_connection.serverTime(deadline, [this](xcb_generic_event_t* event) { handleEvent(event); });
    if (!time)
        return false;
    xcb_connection_t* connection = m_connection.get();
    m_text = std::move(text);
    m_ownedSince = *time;
    xcb_set_selection_owner(connection, m_connection.window(), m_connection.atoms().clipboard, *time);
    m_owning = true;
    return stillOwner();
}

bool X11ClipboardOwner::stillOwner()
{
    if (!m_owning)
        return false;
    xcb_connection_t* connection = m_connection.get();
    XcbPtr<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, m_connection.atoms().clipboard), nullptr));
    m_owning = reply && reply->owner == m_connection.window();
    if (!m_owning)
        m_text.clear();
    return m_owning;
}

void X11ClipboardOwner::run()
{
    xcb_connection_t* connection = m_connection.get();
    for (;;) {
        while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)})
            handleEvent(event.get());
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            tasks.swap(m_tasks);
        }
        for (auto& task : tasks)
            task();
        // Replies read by the tasks may have brought events along; they wait in xcb's queue,
        // not on the socket.
        while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_queued_event(connection)})
            handleEvent(event.get());
        pollfd descriptors[] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        // A broken connection keeps its socket readable; then only the tasks need waiting for.
        ::poll(m_connection.isUsable() ? descriptors : descriptors + 1, m_connection.isUsable() ? 2 : 1, -1);
        std::uint64_t wakes = 0;
        [[maybe_unused]] const auto read = ::read(m_wakeFd, &wakes, sizeof wakes);
    }
}

void X11ClipboardOwner::handleEvent(xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_REQUEST:
        answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        break;
    case XCB_SELECTION_CLEAR: {
        const auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
        if (clear->selection == m_connection.atoms().clipboard) {
            m_owning = false;
            m_text.clear();
        }
        break;
    }
    default:
        break;
    }
}

void X11ClipboardOwner::answer(const xcb_selection_request_event_t& request)
{
    xcb_connection_t* connection = m_connection.get();
    const X11Atoms& atoms = m_connection.atoms();
    // Requests from clients that predate the property field name none; they get the target.
    const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    const bool current = m_owning && request.selection == atoms.clipboard &&
                         (request.time == XCB_CURRENT_TIME || request.time >= m_ownedSince);
    bool served = false;
    bool fetched = false;
    if (current && request.target == atoms.targets) {
        const xcb_atom_t targets[] = {atoms.targets, atoms.timestamp, atoms.utf8String, atoms.text, atoms.textPlainUtf8};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            std::size(targets), targets);
        served = true;
    } else if (current && request.target == atoms.timestamp) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER, 32, 1,
                            &m_ownedSince);
        served = true;
    } else if (current && (request.target == atoms.utf8String || request.target == atoms.text ||
                           request.target == atoms.textPlainUtf8)) {
        // A text too long for one request is refused rather than sent in pieces; plan texts
        // and the clipboard texts we give back stay far below the limit.
        constexpr std::size_t kRequestHeaderBytes = 24;
        if (m_text.size() + kRequestHeaderBytes <= m_connection.maxRequestBytes()) {
            const xcb_atom_t type = request.target == atoms.text ? atoms.utf8String : request.target;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                                static_cast<std::uint32_t>(m_text.size()), m_text.data());
            served = fetched = true;
        }
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = served ? property : XCB_NONE;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    if (!fetched) {
        xcb_flush(connection);
        return;
    }
    // Counted only once the server has passed the text on, so that a key pressed after the
    // count reaches the requestor after the text.
    m_connection.sync();
    {
        std::lock_guard lock(m_mutex);
        ++m_fetches;
    }
    m_changed.notify_all();
}

}  // namespace karovi
