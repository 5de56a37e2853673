#pragma once

#include <QString>

namespace karovi {

class AppConfig;

// The toolbar's 计算器 and 打开官网, done by the desktop's own programs
// (platform/ui/DesktopLauncher.h). Each returns what to tell the user when it could not do its
// work, and an empty text when it could.

// Starts the calculator karovi.ini names ([tools] calculator: a program and its arguments) or,
// when it names none, the first of the usual desktop calculators that starts.
QString StartCalculator(const AppConfig& config);

// Opens the maker's site ([site] address) in the desktop's browser.
QString OpenSiteInBrowser(const AppConfig& config);

}  // namespace karovi
