/*
 * Carries out the calculator and site actions through DesktopLauncher and turns each failure into
 * a message for the user, with an empty text on success. The calculator comes from the configured
 * command when one is set, and otherwise from the fixed list below, tried in order; the site
 * address comes from the configuration.
 */
#include "shell/ui/DesktopActions.h"

#include <QProcess>
#include <QUrl>

#include "common/TextHelpers.h"
#include "platform/ui/AppConfig.h"
#include "platform/ui/DesktopLauncher.h"

namespace karovi {
namespace {

// Tried in this order when karovi.ini names no calculator.
const char* const kDesktopCalculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"};

// Takes the list by value and splits off its first item as the program and the rest as its
// arguments; callers pass a non-empty list.
bool Start(QStringList command)
{
    const QString program = command.takeFirst();
    return DesktopLauncher::instance().startProgram(program, command);
}

}  // namespace

QString StartCalculator(const AppConfig& config)
{
    const QString named = config.value(ini::kCalculatorCommand).trimmed();
    if (!named.isEmpty()) {
        // splitCommand honours quotes, so "kcalc --name x" gives the program kcalc and two
        // arguments. A configured command that fails gets its own message, and the desktop list is
        // not tried.
        const QStringList command = QProcess::splitCommand(named);
        if (!command.isEmpty() && Start(command))
            return {};
        return QStringLiteral("无法启动计算器：%1\n\n请在 %2 的 [tools] 一节把 calculator= 改为本机的计算器程序，"
                              "或删去这一行，改用系统中常见的计算器。")
            .arg(named, config.iniPath());
    }
    // Each calculator that fails to start is collected, so the message can name them all joined
    // with 、.
    QStringList tried;
    for (const char* calculator : kDesktopCalculators) {
        if (Start({QString::fromUtf8(calculator)}))
            return {};
        tried << QString::fromUtf8(calculator);
    }
    return QStringLiteral("没有找到可以启动的计算器（已试过 %1）。\n\n请安装其中一个，或在 %2 的 [tools] 一节写上 "
                          "calculator=本机的计算器程序。")
        .arg(tried.join(QStringLiteral("、")), config.iniPath());
}

QString OpenSiteInBrowser(const AppConfig& config)
{
    const QString address =
        QString::fromStdString(AddressOnSite(config.siteAddress().toStdString(), "http", ""));
    if (address.isEmpty())
        return QStringLiteral("没有设置官网地址。\n\n请在 %1 的 [site] 一节写上 address=官网地址。").arg(config.iniPath());
    if (!DesktopLauncher::instance().openAddress(QUrl(address)))
        return QStringLiteral("无法在浏览器中打开官网：%1").arg(address);
    return {};
}

}  // namespace karovi
