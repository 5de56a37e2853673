#include "search/ui/BestFormulaWindow.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "common/PlayTable.h"

namespace karovi {

BestFormulaWindow::BestFormulaWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("当前最佳公式窗口"));
    setWindowTitle(QStringLiteral("      当前最佳公式"));
    resize(279, 165);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("公式表"));
    list_->setGeometry(0, 0, 272, 128);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("公式"), QStringLiteral("期数"), QStringLiteral("码数"), QStringLiteral("准确率")});
    const int widths[] = {120, 40, 40, 50};
    for (int column = 0; column < 4; ++column)
        list_->setColumnWidth(column, widths[column]);
    list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The selection follows the current row for clicks and arrow keys; the row the view makes
    // current by itself when it takes the focus is not selected and applies nothing.
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &BestFormulaWindow::rowChanged);
}

void BestFormulaWindow::showResults(const Play& play, const SearchResults& results)
{
    filling_ = true;
    list_->clear();
    play_ = &play;
    results_ = results;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(results.size()));
    for (const SearchResult& result : results)
        rows << new QTreeWidgetItem(QStringList{QString::fromStdString(result.formula),
                                                QString::fromStdString(result.periodsText),
                                                QString::fromStdString(result.codesText),
                                                QString::fromStdString(result.accuracy)});
    list_->addTopLevelItems(rows);
    filling_ = false;
    if (isMinimized())
        showNormal();
    show();
    raise();
}

void BestFormulaWindow::rowChanged()
{
    if (filling_ || !play_)
        return;
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = list_->indexOfTopLevelItem(selected.front());
    if (row < 0 || row >= static_cast<int>(results_.size()))
        return;
    emit formulaChosen(*play_, results_[static_cast<std::size_t>(row)].formula);
}

}  // namespace karovi
