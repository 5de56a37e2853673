#pragma once

#include <QStringList>

class QLabel;

namespace karovi {

// A label whose text changes (a count, a summary) keeps room for the longest text it shows: it
// stays on one line, at least as wide as the widest of `longest`, so that no text breaks inside
// its words and the controls around it do not move when it changes.
void KeepRoomForTexts(QLabel* label, const QStringList& longest);

}  // namespace karovi
