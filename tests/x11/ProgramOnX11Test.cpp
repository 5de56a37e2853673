#include "platform/x11/X11Connection.h"

#include "TestDisplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace karovi {
namespace {

using test::ChildProcess;
using test::TestDisplay;
using test::WaitUntil;

// The pure red pixels of the viewable top-level windows of a process (Xvfb's 24-bit screen: 32
// bits a pixel, blue first).
int RedPixels(X11Connection& connection, pid_t pid)
{
    xcb_connection_t* c = connection.get();
    XcbPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, connection.root()), nullptr));
    if (!tree)
        return 0;
    int red = 0;
    const xcb_window_t* windows = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto owner = TakePropertyReply(c, xcb_get_property(c, 0, windows[i], connection.atoms().netWmPid,
                                                                 XCB_ATOM_CARDINAL, 0, 1));
        std::uint32_t ownerPid = 0;
        if (!owner || owner->bytes.size() != 4)
            continue;
        std::memcpy(&ownerPid, owner->bytes.data(), 4);
        XcbPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, windows[i]), nullptr));
        XcbPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, windows[i]), nullptr));
        if (ownerPid != static_cast<std::uint32_t>(pid) || !attributes || !geometry ||
            attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        XcbPtr<xcb_get_image_reply_t> image(xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, windows[i], 0, 0, geometry->width, geometry->height, ~0u),
            nullptr));
        if (!image)
            continue;
        const std::uint8_t* pixels = xcb_get_image_data(image.get());
        for (int at = 0; at + 3 < xcb_get_image_data_length(image.get()); at += 4)
            red += pixels[at] == 0 && pixels[at + 1] == 0 && pixels[at + 2] == 0xff;
    }
    return red;
}

// The program itself on an X server, where the browser engine draws through OpenGL: started
// from a copy beside its modules, it shows an advert page in its advert band (440 x 112).
TEST(ProgramOnX11, TheAdvertBandDrawsItsPage)
{
    TestDisplay display(false);
    namespace fs = std::filesystem;
    const fs::path folder = display.scratch("program");
    fs::create_directory(folder);
    const fs::path built = KAROVI_PROGRAM;
    for (const fs::directory_entry& entry : fs::directory_iterator(built.parent_path()))
        if (entry.path().filename().string().starts_with("karovi_") && entry.path().extension() == ".so")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    fs::copy_file(built, folder / "karovi");
    std::ofstream(folder / "advert.html") << "<html><body style='background:rgb(255,0,0)'></body></html>";
    std::ofstream(folder / "karovi.ini") << "[site]\nadvert1=file://" << (folder / "advert.html").string() << "\n";

    std::vector<std::string> environment{"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb"};
    if (::geteuid() == 0)
        environment.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
    ChildProcess program({(folder / "karovi").string()}, environment);

    X11Connection connection(display.name());
    ASSERT_TRUE(connection.isUsable());
    EXPECT_TRUE(WaitUntil([&] { return RedPixels(connection, program.pid()) >= 400 * 100; }, std::chrono::seconds(60)));
}

}  // namespace
}  // namespace karovi
