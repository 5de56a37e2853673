#pragma once

#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace karovi {

// The program keeps its texts with "\r\n" line breaks (plans, favourites, the advert words);
// a text box shows them with "\n".

// A text of the program as a box shows it.
QString ShownBoxText(std::string_view text);

// A text box's text as the program keeps and sends its texts, so what the user typed or edited
// there is taken as it stands; "" without a box.
std::string CanonicalBoxText(const QPlainTextEdit* box);

}  // namespace karovi
