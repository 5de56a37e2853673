#include <gtest/gtest.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "app/Application.h"
#include "draws/ui/DrawAnnouncer.h"
#include "platform/ui/ClipPlayer.h"
#include "shell/ui/MainWindow.h"
#include "support/ProcessFiles.h"
#include "support/ui/ScriptedDialogs.h"
#include "tools2/ui/DoublingCalculatorWindow.h"

namespace karovi {
namespace {

// Whether a file whose path holds `name` is mapped into this process.
bool Mapped(const QString& name)
{
    const std::set<std::string> files = test::MappedFiles(::getpid());
    return std::any_of(files.begin(), files.end(),
                       [&](const std::string& file) { return QString::fromStdString(file).contains(name); });
}

// Whether the module is mapped into this process, and only from the user's cache, where the
// program writes the modules it carries.
bool LoadedFromTheCache(const std::string& module)
{
    const std::vector<std::string> files = test::MappedFilesNamed(::getpid(), module);
    const std::string cache = QStringLiteral("%1/%2/modules-")
                                  .arg(qEnvironmentVariable("XDG_CACHE_HOME"), QCoreApplication::applicationName())
                                  .toStdString();
    return !files.empty() &&
           std::all_of(files.begin(), files.end(), [&](const std::string& file) { return file.starts_with(cache); });
}

// A start shows the main window without the browser engine, the sound output or a graphics
// context; the first page shown brings the engine and the context, the first clip the sound.
TEST(ProgramModules, TheEnginesComeWithTheFirstPageAndTheFirstClip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScriptedDialogs dialogs;
    Application program(dir.path());
    ASSERT_TRUE(program.start());
    program.window().show();
    EXPECT_FALSE(Mapped(QStringLiteral("libQt6WebEngineCore")));
    EXPECT_FALSE(Mapped(QStringLiteral("libQt6Multimedia")));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);

    program.window().onToolbarButton(10);  // 倍投工具
    EXPECT_TRUE(LoadedFromTheCache("karovi_browser.so"));
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<DoublingCalculatorWindow*>(window))
            window->close();

    DigitVoices::player().play(static_cast<int>(VoiceClip::Digit5));  // silent without a sound device
    EXPECT_TRUE(LoadedFromTheCache("karovi_sound.so"));
    EXPECT_TRUE(Mapped(QStringLiteral("libQt6Multimedia")));
    program.shutdown();
}

}  // namespace
}  // namespace karovi
