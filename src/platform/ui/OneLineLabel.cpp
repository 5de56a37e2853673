#include "platform/ui/OneLineLabel.h"

#include <QLabel>
#include <algorithm>

namespace karovi {

void KeepRoomForTexts(QLabel* label, const QStringList& longest)
{
    label->setWordWrap(false);
    // The label's own measure of each text: its font, margins and indent.
    const QString shown = label->text();
    int width = 0;
    for (const QString& text : longest) {
        label->setText(text);
        width = std::max(width, label->sizeHint().width());
    }
    label->setText(shown);
    label->setMinimumWidth(std::max(label->minimumWidth(), width));
}

}  // namespace karovi
