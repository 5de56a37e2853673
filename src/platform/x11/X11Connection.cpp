#include "platform/x11/X11Connection.h"

#include <poll.h>

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace karovi {
namespace {

struct AtomName {
    std::string_view name;
    xcb_atom_t X11Atoms::*slot;
};

constexpr AtomName kAtomNames[] = {
    {"CLIPBOARD", &X11Atoms::clipboard},
    {"TARGETS", &X11Atoms::targets},
    {"TIMESTAMP", &X11Atoms::timestamp},
    {"TEXT", &X11Atoms::text},
    {"UTF8_STRING", &X11Atoms::utf8String},
    {"text/plain;charset=utf-8", &X11Atoms::textPlainUtf8},
    {"INCR", &X11Atoms::incr},
    {"_NET_SUPPORTED", &X11Atoms::netSupported},
    {"_NET_SUPPORTING_WM_CHECK", &X11Atoms::netSupportingWmCheck},
    {"_NET_CLIENT_LIST_STACKING", &X11Atoms::netClientListStacking},
    {"_NET_ACTIVE_WINDOW", &X11Atoms::netActiveWindow},
    {"_NET_WM_NAME", &X11Atoms::netWmName},
    {"_NET_WM_PID", &X11Atoms::netWmPid},
    {"_KAROVI_SELECTION", &X11Atoms::selectionData},
    {"_KAROVI_TIME", &X11Atoms::timeProbe},
};

X11Atoms InternAtoms(xcb_connection_t* connection)
{
    std::array<xcb_intern_atom_cookie_t, std::size(kAtomNames)> cookies;
    for (std::size_t i = 0; i < cookies.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kAtomNames[i].name.size()),
                                     kAtomNames[i].name.data());
    X11Atoms atoms;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (reply)
            atoms.*kAtomNames[i].slot = reply->atom;
    }
    return atoms;
}

}  // namespace

X11Connection::X11Connection(const std::string& display)
{
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_atoms = InternAtoms(m_connection);
    m_window = xcb_generate_id(m_connection);
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    sync();
}

X11Connection::~X11Connection()
{
    xcb_disconnect(m_connection);
}

bool X11Connection::isUsable() const
{
    return xcb_connection_has_error(m_connection) == 0;
}

std::size_t X11Connection::maxRequestBytes() const
{
    return static_cast<std::size_t>(xcb_get_maximum_request_length(m_connection)) * 4;
}

XcbPtr<xcb_generic_event_t> X11Connection::waitForEvent(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            note(*event);
            return XcbPtr<xcb_generic_event_t>(event);
        }
        if (!isUsable())
            return nullptr;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

xcb_void_cookie_t X11Connection::watchDestruction(xcb_window_t window)
{
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    return xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &mask);
}

std::vector<xcb_window_t> X11Connection::takeDestroyedWindows()
{
    // The reply to the round trip comes after every event sent before it.
    sync();
    while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_queued_event(m_connection)})
        note(*event);
    return std::exchange(m_destroyed, {});
}

void X11Connection::note(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) == XCB_DESTROY_NOTIFY)
        m_destroyed.push_back(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
}

std::optional<xcb_timestamp_t> X11Connection::serverTime(
    std::chrono::steady_clock::time_point deadline, const std::function<void(xcb_generic_event_t*)>& onOtherEvent)
{
    // Appending nothing to a property still reports a change, with the server's time.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_atoms.timeProbe, XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    xcb_flush(m_connection);
    while (auto event = waitForEvent(deadline)) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
            if (notify->window == m_window && notify->atom == m_atoms.timeProbe)
                return notify->time;
        }
        if (onOtherEvent)
            onOtherEvent(event.get());
    }
    return std::nullopt;
}

bool X11Connection::sync()
{
    XcbPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return reply != nullptr;
}

std::optional<X11Property> TakePropertyReply(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->type == XCB_NONE)
        return std::nullopt;
    X11Property property;
    property.type = reply->type;
    property.format = reply->format;
    const int length = xcb_get_property_value_length(reply.get());
    property.bytes.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          static_cast<std::size_t>(length));
    return property;
}

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace karovi
