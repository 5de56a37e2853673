#include "search/ui/BestFormulaWindow.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/PlayTable.h"
#include "platform/ui/WindowPlacement.h"

namespace karovi {

BestFormulaWindow::BestFormulaWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("当前最佳公式窗口"));
    setWindowTitle(QStringLiteral("      当前最佳公式"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("公式表"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({QStringLiteral("公式"), QStringLiteral("期数"), QStringLiteral("码数"), QStringLiteral("准确率")});
    const int widths[] = {120, 40, 40, 50};
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, widths[column]);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The list is all the window holds: 272 x 128 inside a window of 279 x 165 with its frame,
    // and as large as the window when the user resizes it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    resize(272, 128);
    // The selection follows the current row for clicks and arrow keys; the row the view makes
    // current by itself when it takes the focus is not selected and applies nothing.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &BestFormulaWindow::rowChanged);
}

void BestFormulaWindow::showResults(const Play& play, const SearchResults& results)
{
    m_filling = true;
    m_list->clear();
    m_play = &play;
    m_results = results;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(results.size()));
    for (const SearchResult& result : results)
        rows << new QTreeWidgetItem(QStringList{QString::fromStdString(result.formula),
                                                QString::fromStdString(result.periodsText),
                                                QString::fromStdString(result.codesText),
                                                QString::fromStdString(result.accuracy)});
    m_list->addTopLevelItems(rows);
    m_list->scrollToTop();  // a new list starts at its top row, wherever the last one was
    m_filling = false;
    PresentWindow(this);
}

void BestFormulaWindow::rowChanged()
{
    if (m_filling || !m_play)
        return;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.front());
    if (row < 0 || row >= static_cast<int>(m_results.size()))
        return;
    emit formulaChosen(*m_play, m_results[static_cast<std::size_t>(row)].formula);
}

}  // namespace karovi
