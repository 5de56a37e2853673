#pragma once

#include <string>

class QPlainTextEdit;

namespace karovi {

// A text box's text as the program keeps and sends its texts: lines broken by "\r\n" (the box
// itself shows "\n"), so what the user typed or edited there is taken as it stands.
std::string CanonicalBoxText(const QPlainTextEdit* box);

}  // namespace karovi
