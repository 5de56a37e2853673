#pragma once

class QCoreApplication;

namespace karovi {

// Installs Qt's own Chinese texts (the standard buttons 是, 否 and 确定, the open-file dialog,
// the edit menus of text boxes) from Qt's translations folder, whatever the system's language:
// the program speaks Chinese throughout. False when Qt's Chinese catalogue is not installed.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace karovi
