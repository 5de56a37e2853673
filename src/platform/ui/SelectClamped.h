#pragma once

#include <QComboBox>

namespace karovi {

// Selects item `index` of a combo as the program's controls do: past the last item the last
// one, below 0 none. (QComboBox::setCurrentIndex past the end selects nothing.)
inline void SelectClamped(QComboBox* combo, int index)
{
    if (index >= combo->count())
        index = combo->count() - 1;
    combo->setCurrentIndex(index < 0 ? -1 : index);
}

}  // namespace karovi
