/*
 * Checks that the list conversion and doubling calculator windows open from the main window with
 * no owner, that the conversion window opens over the main window's centre, and that closing the
 * main window for good takes them along.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>

#include "support/ui/ProgramTest.h"
#include "tools2/ui/DoublingCalculatorWindow.h"
#include "tools2/ui/ListConversionWindow.h"

namespace karovi {
namespace {

class ConversionAndCalculatorOpeningTest : public test::ProgramTest {};

TEST_F(ConversionAndCalculatorOpeningTest, ToolbarAndRollUpOpenTheConversionAndCalculatorWindowsWithoutOwner)
{
    window().show();
    // The two toolbar buttons and the two roll-up items open two windows of each kind between
    // them.
    window().onToolbarButton(8);
    window().onRollUpMenuItem(11, 2);
    window().onToolbarButton(10);
    window().onRollUpMenuItem(11, 3);

    const auto conversions = openWindows<ListConversionWindow>();
    const auto calculators = openWindows<DoublingCalculatorWindow>();
    ASSERT_EQ(conversions.size(), 2);
    ASSERT_EQ(calculators.size(), 2);
    EXPECT_EQ(conversions[0]->parentWidget(), nullptr);
    EXPECT_EQ(calculators[0]->parentWidget(), nullptr);
    EXPECT_TRUE(QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("倍投器.html"))));
    // The conversion window has no place of its own: it opens centred over the main window.
    const QPoint offCentre = conversions[0]->frameGeometry().center() - window().frameGeometry().center();
    // The Manhattan length of the offset must be at most 8 pixels, so (3, -4) gives 7 and passes.
    EXPECT_LE(offCentre.manhattanLength(), 8) << offCentre.x() << "," << offCentre.y();

    // They go with the main window.
    QPointer<QWidget> conversion = conversions[0], calculator = calculators[0];
    window().closeForGood();
    EXPECT_FALSE(conversion && conversion->isVisible());
    EXPECT_FALSE(calculator && calculator->isVisible());
    // Flushing deferred deletions lets windows closed with deleteLater disappear before the lists
    // are read again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openWindows<ListConversionWindow>().isEmpty());
    EXPECT_TRUE(openWindows<DoublingCalculatorWindow>().isEmpty());
}

}  // namespace
}  // namespace karovi
