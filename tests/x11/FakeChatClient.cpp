// A stand-in for a chat client, for the tests of the X11 chat desktop (plain xcb).
//
//   fake_chat_client LOG WINDOW...
//
// Each WINDOW is "path|class|title|flags": a dotted path names the window and its parent
// ("g1" is a top-level window, "g1.view" its child); windows are made in the order given, so
// later siblings lie above earlier ones. Flags, separated by commas:
//   ignores-paste  takes the focus but does nothing on Ctrl+V
//   no-focus       never keeps the keyboard focus (refuses it through WM_HINTS and hands it
//                  straight back when given it anyway)
//   copies         takes the clipboard with the text "copied meanwhile" on Ctrl+V, before it
//                  fetches the clipboard, as a user who copies something in the middle of a send
//   latin1-title   the title only as WM_NAME in Latin-1 (no _NET_WM_NAME)
//   no-pid         no _NET_WM_PID
//   pid=N          _NET_WM_PID names process N instead of the fake itself
//   center         placed in the middle of the screen, with the pointer moved into it
//
// Each top-level window keeps an input box: Ctrl+V fetches the clipboard (through a window of
// its own, as real toolkits do) and appends it; Enter empties it. The log gets one line per
// event, fields separated by tabs, with "\n", "\t" and "\\" escaped:
//   ready                     every top-level window is mapped
//   key    WINDOW KEYSYM      each key press (hex keysym)
//   paste  WINDOW TEXT        the clipboard text that arrived for the box
//   enter  WINDOW TEXT        Enter, with the text the box held
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kKeyV = 0x0076;
constexpr std::uint32_t kKeyReturn = 0xff0d;
constexpr char kCopiedText[] = "copied meanwhile";

struct Window {
    std::string path;
    std::string windowClass;
    std::string title;
    std::string flags;
    xcb_window_t id = XCB_NONE;
    std::string box;
    bool has(const char* flag) const { return ("," + flags + ",").find(std::string(",") + flag + ",") != std::string::npos; }
    // The value of a flag "name=value"; empty when it is not given.
    std::string value(const char* name) const
    {
        std::stringstream list(flags);
        const std::string prefix = std::string(name) + "=";
        for (std::string flag; std::getline(list, flag, ',');)
            if (flag.starts_with(prefix))
                return flag.substr(prefix.size());
        return {};
    }
    bool isTopLevel() const { return path.find('.') == std::string::npos; }
};

std::FILE* g_log = nullptr;

std::string Escape(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return escaped;
}

void Log(const std::string& event, const std::string& window = {}, const std::string& text = {})
{
    std::fprintf(g_log, "%s\t%s\t%s\n", event.c_str(), window.c_str(), Escape(text).c_str());
    std::fflush(g_log);
}

std::string Utf8ToLatin1(const std::string& utf8)
{
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0xC0 && i + 1 < utf8.size()) {
            latin1 += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            latin1 += utf8[i];
        }
    }
    return latin1;
}

xcb_atom_t Intern(xcb_connection_t* connection, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : XCB_NONE;
}

void SetText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             const std::string& text)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8, text.size(), text.data());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fake_chat_client LOG path|class|title|flags...\n");
        return 2;
    }
    g_log = std::fopen(argv[1], "a");
    if (!g_log)
        return 2;
    std::vector<Window> windows;
    for (int i = 2; i < argc; ++i) {
        std::stringstream spec(argv[i]);
        Window window;
        std::getline(spec, window.path, '|');
        std::getline(spec, window.windowClass, '|');
        std::getline(spec, window.title, '|');
        std::getline(spec, window.flags);
        windows.push_back(window);
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 3;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t clipboard = Intern(connection, "CLIPBOARD");
    const xcb_atom_t utf8String = Intern(connection, "UTF8_STRING");
    const xcb_atom_t targets = Intern(connection, "TARGETS");
    const xcb_atom_t netWmName = Intern(connection, "_NET_WM_NAME");
    const xcb_atom_t netWmPid = Intern(connection, "_NET_WM_PID");
    const xcb_atom_t pasteProperty = Intern(connection, "FAKE_PASTE");

    // The windows come first, so that their ids are the first of this client's id range: a
    // second fake started after the first has gone gets the same ids for its windows.
    std::map<std::string, xcb_window_t> byPath;
    int topLevels = 0;
    for (Window& window : windows) {
        window.id = xcb_generate_id(connection);
        const std::size_t dot = window.path.rfind('.');
        const xcb_window_t parent = window.isTopLevel() ? screen->root : byPath.at(window.path.substr(0, dot));
        const bool center = window.has("center");
        const std::int16_t x = center ? screen->width_in_pixels / 2 - 100 : static_cast<std::int16_t>(10 + 210 * (topLevels % 5));
        const std::int16_t y = center ? screen->height_in_pixels / 2 - 100 : static_cast<std::int16_t>(10 + 170 * (topLevels / 5));
        const std::uint32_t values[] = {screen->white_pixel,
                                        window.isTopLevel()
                                            ? std::uint32_t{XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE |
                                                            XCB_EVENT_MASK_STRUCTURE_NOTIFY}
                                            : std::uint32_t{0}};
        if (window.isTopLevel())
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window.id, parent, x, y, 200, 200, 1,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                              values);
        else
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window.id, parent, 5, 5, 150, 150, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                              values);
        byPath[window.path] = window.id;
        if (window.isTopLevel())
            ++topLevels;
    }
    const xcb_window_t requestor = xcb_generate_id(connection);
    const std::uint32_t requestorValues[] = {1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, requestorValues);

    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    for (const Window& window : windows) {
        const std::string wmClass = "fake" + std::string(1, '\0') + window.windowClass + std::string(1, '\0');
        SetText(connection, window.id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
        if (window.has("latin1-title")) {
            SetText(connection, window.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, Utf8ToLatin1(window.title));
        } else {
            SetText(connection, window.id, netWmName, utf8String, window.title);
            SetText(connection, window.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "wrong: _NET_WM_NAME comes first");
        }
        if (!window.isTopLevel())
            continue;
        const std::string claimed = window.value("pid");
        const std::uint32_t windowPid = claimed.empty() ? pid : static_cast<std::uint32_t>(std::stoul(claimed));
        if (!window.has("no-pid"))
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window.id, netWmPid, XCB_ATOM_CARDINAL, 32, 1,
                                &windowPid);
        // WM_HINTS: flags InputHint, then the input field.
        const std::uint32_t hints[9] = {1, window.has("no-focus") ? 0u : 1u};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window.id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                            hints);
    }
    for (const Window& window : windows)
        if (!window.isTopLevel())
            xcb_map_window(connection, window.id);
    for (const Window& window : windows)
        if (window.isTopLevel())
            xcb_map_window(connection, window.id);
    xcb_flush(connection);

    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(xcb_key_symbols_alloc(connection),
                                                                                 &xcb_key_symbols_free);
    const auto find = [&](xcb_window_t id) -> Window* {
        for (Window& window : windows)
            if (window.id == id)
                return &window;
        return nullptr;
    };
    Window* pasteTarget = nullptr;
    bool owningClipboard = false;
    int mapped = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            Window* window = find(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            if (window && window->isTopLevel() && ++mapped == topLevels) {
                for (const Window& w : windows)
                    if (w.has("center"))
                        xcb_warp_pointer(connection, XCB_NONE, w.id, 0, 0, 0, 0, 100, 100);
                xcb_flush(connection);
                Log("ready");
            }
            break;
        }
        case XCB_FOCUS_IN: {
            Window* window = find(reinterpret_cast<xcb_focus_in_event_t*>(event)->event);
            if (window && window->has("no-focus")) {
                xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                                    XCB_CURRENT_TIME);
                xcb_flush(connection);
            }
            break;
        }
        case XCB_KEY_PRESS: {
            const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            Window* window = find(press->event);
            if (!window)
                break;
            const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols.get(), press->detail, 0);
            char hex[16];
            std::snprintf(hex, sizeof hex, "%x", keysym);
            Log("key", window->path, hex);
            const std::uint16_t others = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
            if (keysym == kKeyV && (press->state & XCB_MOD_MASK_CONTROL) && !(press->state & others) &&
                !window->has("ignores-paste")) {
                pasteTarget = window;
                if (window->has("copies")) {
                    xcb_set_selection_owner(connection, requestor, clipboard, press->time);
                    owningClipboard = true;
                }
                xcb_convert_selection(connection, requestor, clipboard, utf8String, pasteProperty, press->time);
                xcb_flush(connection);
            } else if (keysym == kKeyReturn) {
                Log("enter", window->path, window->box);
                window->box.clear();
            }
            break;
        }
        case XCB_SELECTION_NOTIFY: {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (!pasteTarget || notify->requestor != requestor || notify->property == XCB_NONE)
                break;
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
                xcb_get_property_reply(connection,
                                       xcb_get_property(connection, 1, requestor, pasteProperty, XCB_GET_PROPERTY_TYPE_ANY,
                                                        0, UINT32_MAX / 4),
                                       nullptr),
                &std::free);
            if (!value)
                break;
            const std::string text(static_cast<const char*>(xcb_get_property_value(value.get())),
                                   xcb_get_property_value_length(value.get()));
            pasteTarget->box += text;
            Log("paste", pasteTarget->path, text);
            pasteTarget = nullptr;
            break;
        }
        case XCB_SELECTION_REQUEST: {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            if (owningClipboard && request->target == utf8String) {
                SetText(connection, request->requestor, request->property, utf8String, kCopiedText);
                notify.property = request->property;
            } else if (owningClipboard && request->target == targets) {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    XCB_ATOM_ATOM, 32, 1, &utf8String);
                notify.property = request->property;
            }
            xcb_send_event(connection, 0, request->requestor, 0, reinterpret_cast<const char*>(&notify));
            xcb_flush(connection);
            break;
        }
        case XCB_SELECTION_CLEAR:
            owningClipboard = false;
            break;
        default:
            break;
        }
    }
    return 0;
}
