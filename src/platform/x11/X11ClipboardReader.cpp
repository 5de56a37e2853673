#include "platform/x11/X11ClipboardReader.h"

namespace karovi {
namespace {

using Clock = std::chrono::steady_clock;

std::optional<X11Property> TakeSelectionData(X11Connection& connection)
{
    xcb_connection_t* c = connection.get();
    // Deleting the data as we read it tells an owner that sends in pieces to send the next.
    return TakePropertyReply(c, xcb_get_property(c, 1, connection.window(), connection.atoms().selectionData,
                                                 XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4));
}

std::optional<std::string> ReadIncrementally(X11Connection& connection, Clock::time_point deadline)
{
    // Each piece we take asks for the next; an empty piece ends the text.
    std::string text;
    while (auto event = connection.waitForEvent(deadline)) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
        if (notify->window != connection.window() || notify->atom != connection.atoms().selectionData ||
            notify->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        const auto piece = TakeSelectionData(connection);
        if (!piece)
            return std::nullopt;
        if (piece->bytes.empty())
            return text;
        text += piece->bytes;
    }
    return std::nullopt;
}

std::optional<std::string> Convert(X11Connection& connection, xcb_atom_t target, xcb_timestamp_t time,
                                   Clock::time_point deadline)
{
    xcb_connection_t* c = connection.get();
    const X11Atoms& atoms = connection.atoms();
    const xcb_window_t requestor = connection.window();
    xcb_delete_property(c, requestor, atoms.selectionData);
    xcb_convert_selection(c, requestor, atoms.clipboard, target, atoms.selectionData, time);
    xcb_flush(c);
    while (auto event = connection.waitForEvent(deadline)) {
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
        // The answer to an earlier request that ran out of time carries another time.
        if (notify->requestor != requestor || notify->selection != atoms.clipboard || notify->target != target ||
            (notify->time != time && notify->time != XCB_CURRENT_TIME))
            continue;
        if (notify->property == XCB_NONE)
            return std::nullopt;
        const auto value = TakeSelectionData(connection);
        if (!value)
            return std::nullopt;
        if (value->type == atoms.incr)
            return ReadIncrementally(connection, deadline);
        return value->bytes;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadClipboardText(X11Connection& connection, Clock::time_point deadline)
{
    xcb_connection_t* c = connection.get();
    XcbPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, connection.atoms().clipboard), nullptr));
    if (!owner || owner->owner == XCB_NONE)
        return std::nullopt;
    const auto time = connection.serverTime(deadline);
    if (!time)
        return std::nullopt;
    if (auto text = Convert(connection, connection.atoms().utf8String, *time, deadline))
        return text;
    if (auto latin1 = Convert(connection, XCB_ATOM_STRING, *time, deadline))
        return Latin1ToUtf8(*latin1);
    return std::nullopt;
}

}  // namespace karovi
