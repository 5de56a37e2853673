#pragma once

#include <QWidget>
#include <string>

#include "search/SearchText.h"

class QTreeWidget;

namespace karovi {

struct Play;

// The 当前最佳公式 window: the accepted formulas of the latest search, one per row (公式, 期数,
// 码数, 准确率). Making a row current offers its formula to the play the list was made for.
class BestFormulaWindow final : public QWidget {
    Q_OBJECT
public:
    explicit BestFormulaWindow(QWidget* owner = nullptr);

    // Lists the results of a search of `play`, replacing any earlier list, and shows the window.
    void showResults(const Play& play, const SearchResults& results);

    const Play* play() const { return m_play; }
    QTreeWidget* list() const { return m_list; }

signals:
    // A row became current (mouse or keyboard): its formula for the list's play.
    void formulaChosen(const karovi::Play& play, const std::string& formula);

private:
    void rowChanged();

    QTreeWidget* m_list;
    const Play* m_play = nullptr;
    SearchResults m_results;
    bool m_filling = false;
};

}  // namespace karovi
