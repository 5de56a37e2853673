#include "platform/x11/X11Connection.h"

#include "TestDisplay.h"
#include "support/LocalHttpServer.h"
#include "support/ProcessFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace karovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ChildProcess;
using test::LocalHttpServer;
using test::MappedFilesNamed;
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

// The program file alone, copied into an empty folder, on an X server where the browser engine
// draws through OpenGL. Its advert band (440 x 112) shows a red page; its one lottery source, a
// local page, brings draws at start, the newest of which is spoken.
class ProgramFileAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(folder);
        fs::copy_file(KAROVI_PROGRAM, folder / "karovi");
        std::ofstream(folder / "advert.html") << "<html><body style='background:rgb(255,0,0)'></body></html>";
        pages.server().Get("/zst/getchartdata", [](const httplib::Request&, httplib::Response& response) {
            std::ifstream page(std::string(KAROVI_FIXTURES_DIR) + "/pages/chongqing2.html", std::ios::binary);
            response.set_content(std::string(std::istreambuf_iterator<char>(page), {}), "text/html");
        });
        ASSERT_TRUE(pages.start());
        std::ofstream(folder / "karovi.ini") << "[site]\nadvert1=file://" << (folder / "advert.html").string()
                                             << "\n[sources]\nchongqing2=" << pages.url("") << "\n";
    }

    ChildProcess start() const
    {
        std::vector<std::string> environment{"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb",
                                             "XDG_CACHE_HOME=" + cache.string()};
        if (::geteuid() == 0)
            environment.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
        return ChildProcess({(folder / "karovi").string()}, environment);
    }

    // Waits until the program shows its advert page and has loaded both modules; the folders
    // the modules were loaded from.
    std::set<fs::path> waitForPageAndVoice(const ChildProcess& program) const
    {
        X11Connection connection(display.name());
        EXPECT_TRUE(connection.isUsable());
        EXPECT_TRUE(WaitUntil([&] { return RedPixels(connection, program.pid()) >= 400 * 100; }, 60s));
        EXPECT_TRUE(WaitUntil([&] { return !MappedFilesNamed(program.pid(), "karovi_sound.so").empty(); }, 60s));
        std::set<fs::path> folders;
        for (const char* module : {"karovi_browser.so", "karovi_sound.so"})
            for (const std::string& file : MappedFilesNamed(program.pid(), module))
                folders.insert(fs::path(file).parent_path());
        return folders;
    }

    // The program's own module folders in the cache.
    std::vector<fs::path> cacheFolders() const
    {
        std::vector<fs::path> folders;
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(cache / "karovi", none))
            folders.push_back(entry.path());
        return folders;
    }

    TestDisplay display{false};
    const fs::path folder = display.scratch("program");
    const fs::path cache = display.scratch("cache");
    LocalHttpServer pages;
};

TEST_F(ProgramFileAlone, ShowsItsPagesAndSpeaksWithTheModulesItCarries)
{
    const ChildProcess program = start();
    const std::set<fs::path> loadedFrom = waitForPageAndVoice(program);

    const std::vector<fs::path> written = cacheFolders();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].filename().string().starts_with("modules-"));
    EXPECT_EQ(loadedFrom, std::set<fs::path>{written[0]});
}

TEST_F(ProgramFileAlone, ModulesOfAnotherBuildBesideItOrInTheCacheAreNeverLoaded)
{
    // An earlier version's modules beside the program (one of them no module at all), and
    // another build's folder in the cache.
    fs::copy_file(KAROVI_IMPOSTOR_MODULE, folder / "karovi_browser.so");
    std::ofstream(folder / "karovi_sound.so") << "not a module";
    const fs::path stale = cache / "karovi" / "modules-0123456789abcdef";
    fs::create_directories(stale);
    fs::copy_file(KAROVI_IMPOSTOR_MODULE, stale / "karovi_browser.so");
    fs::copy_file(KAROVI_IMPOSTOR_MODULE, stale / "karovi_sound.so");

    const ChildProcess program = start();
    const std::set<fs::path> loadedFrom = waitForPageAndVoice(program);

    EXPECT_FALSE(fs::exists(folder / "impostor-loaded"));
    const std::vector<fs::path> written = cacheFolders();
    ASSERT_EQ(written.size(), 1u);  // the other build's folder is gone
    EXPECT_NE(written[0], stale);
    EXPECT_EQ(loadedFrom, std::set<fs::path>{written[0]});
}

}  // namespace
}  // namespace karovi
