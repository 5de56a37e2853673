#pragma once

#include <QStringList>
#include <deque>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace karovi::test {

// Dialogs for GUI tests: questions take queued answers (No when none is queued), every box is
// recorded as "title|text", and every notice's icon in `icons`.
class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs() { Dialogs::install(this); }
    ~ScriptedDialogs() override { Dialogs::install(nullptr); }

    void answer(bool yes) { answers.push_back(yes); }

    bool question(QWidget*, const QString& title, const QString& text) override
    {
        shown << title + "|" + text;
        if (answers.empty())
            return false;
        bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void notice(QWidget*, const QString& title, const QString& text, Icon icon) override
    {
        shown << title + "|" + text;
        icons.push_back(icon);
    }
    QString openFileName(QWidget*, const QString&, const QString& directory, const QString& filter) override
    {
        openedIn = directory;
        openFilter = filter;
        return fileToOpen;
    }

    std::deque<bool> answers;
    QStringList shown;
    std::vector<Icon> icons;
    QString fileToOpen;  // the answer of the open-file dialog; empty: cancelled
    QString openedIn;    // the folder and the filter the last open-file dialog showed
    QString openFilter;
};

}  // namespace karovi::test
