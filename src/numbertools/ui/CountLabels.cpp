/*
 * For each wording, builds the count text for the range of a NumberList of `width`, then asks
 * KeepRoomForTexts to fit the longest of them.
 */
#include "numbertools/ui/CountLabels.h"

#include "platform/ui/OneLineLabel.h"
#include "platform/ui/QtText.h"

namespace karovi {

void KeepRoomForCounts(QLabel* label, int width, std::initializer_list<CountLabel> wordings)
{
    QStringList longest;
    for (CountLabel wording : wordings)
        longest << ToQString(CountText(wording, NumberList(width).range()));
    KeepRoomForTexts(label, longest);
}

}  // namespace karovi
