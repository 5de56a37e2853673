#include <gtest/gtest.h>

#include "platform/ui/DesktopLauncher.h"

namespace karovi {
namespace {

// The 计算器 button tries one calculator after another: the real launcher must tell a program
// that is not installed from one that started. (`true` starts and ends at once; no calculator
// or browser is started here.)
TEST(SystemLauncher, SaysWhetherTheProgramStarted)
{
    SystemLauncher launcher;
    EXPECT_FALSE(launcher.startProgram(QStringLiteral("karovi-no-such-calculator"), {}));
    EXPECT_FALSE(launcher.startProgram(QStringLiteral("/nonexistent/gnome-calculator"), {QStringLiteral("--help")}));
    EXPECT_TRUE(launcher.startProgram(QStringLiteral("true"), {QStringLiteral("ignored")}));
}

}  // namespace
}  // namespace karovi
