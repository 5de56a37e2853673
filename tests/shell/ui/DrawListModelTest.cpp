/*
 * Checks DrawListModel, a list of period and digits rows. Indexes outside the rows must leave the
 * rows and the model's signals untouched, and must read back as empty text. Top insertion,
 * appending, newest-first sorting, cell edits and removal must reshape the live rows while an
 * earlier snapshot keeps its own order.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "shell/ui/DrawListModel.h"

namespace karovi {
namespace {

TEST(DrawListModel, OperationsOutsideTheRowsChangeNothing)
{
    DrawListModel list;
    list.setRows({{"102", "22222"}, {"101", "11111"}});
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);

    list.removeAt(-1);
    list.removeAt(2);
    list.setCell(2, 0, "x");
    list.setCell(0, 2, "x");
    EXPECT_EQ(list.rows(), (DrawRows{{"102", "22222"}, {"101", "11111"}}));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(removals.count(), 0);
    EXPECT_EQ(list.period(5), "");
    EXPECT_EQ(list.digits(-1), "");
}

TEST(DrawListModel, TopInsertAppendAndSortKeepASnapshotApart)
{
    DrawListModel list;
    list.insertTop({"101", "11111"});
    list.insertTop({"103", "33333"});
    EXPECT_EQ(list.append({"102", "22222"}), 2);
    DrawRows before = list.snapshot();

    list.sortNewestFirst();
    EXPECT_EQ(list.rows(), (DrawRows{{"103", "33333"}, {"102", "22222"}, {"101", "11111"}}));
    // The snapshot taken before the sort keeps insertion order: 103 went on top of 101, then 102
    // was appended at index 2, as append's return value showed.
    EXPECT_EQ(before, (DrawRows{{"103", "33333"}, {"101", "11111"}, {"102", "22222"}}));

    list.setCell(1, DrawListModel::DigitsColumn, "");
    EXPECT_EQ(list.cell(1, DrawListModel::DigitsColumn), QString());
    list.removeAt(0);
    EXPECT_EQ(list.cell(0, DrawListModel::PeriodColumn), QStringLiteral("102"));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
}

}  // namespace
}  // namespace karovi
