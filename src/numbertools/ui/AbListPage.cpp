/*
 * Builds the page that holds lists A and B side by side in a grid, with a row of buttons under
 * them that spans both columns. Each list is a captioned group holding a named list box above a
 * count label sized for its longest count. The four operation buttons each capture their own
 * ListOperation and pass it to run, and the clear button calls clearAb. Only widgets and
 * connections are made here; the returned struct gives the caller the page and the parts of each
 * list.
 */
#include "numbertools/ui/AbListPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "numbertools/ui/CountLabels.h"
#include "numbertools/ui/NumberToolWidgets.h"

namespace karovi {
namespace {

// The group is parented to the page, and the box and label are parented to the group. The box
// takes all the stretch (factor 1), so the count label keeps its natural height under it.
AbList ListGroup(const char* name, const char* caption, const char* boxName, const char* countName, int width,
                 QWidget* page)
{
    auto* group = Named(new QGroupBox(QString::fromUtf8(caption), page), name);
    AbList list{group, ListBox(boxName, group), Named(new QLabel(group), countName)};
    // Room is reserved only for the Entered wording, at the page's width.
    KeepRoomForCounts(list.count, width, {CountLabel::Entered});
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list.box, 1);
    layout->addWidget(list.count);
    return list;
}

}  // namespace

AbListPage BuildAbListPage(int width, std::function<void(ListOperation)> run, std::function<void()> clearAb)
{
    auto* page = new QWidget;
    AbListPage built{page, ListGroup("分组框14", "A", "编辑框_A", "标签19", width, page),
                     ListGroup("分组框15", "B", "编辑框_B", "标签23", width, page)};
    auto* layout = new QGridLayout(page);
    layout->addWidget(built.a.group, 0, 0);
    layout->addWidget(built.b.group, 0, 1);

    const struct {
        const char* name;
        const char* caption;
        ListOperation operation;
    } operations[] = {
        {"A排除B", "A排除B", ListOperation::AMinusB},
        {"按钮8", "B排除A", ListOperation::BMinusA},
        {"按钮9", "AB合并", ListOperation::Merge},
        {"按钮10", "AB交集", ListOperation::Intersect},
    };
    auto* buttons = new QHBoxLayout;
    for (const auto& op : operations) {
        auto* button = Named(new QPushButton(QString::fromUtf8(op.caption), page), op.name);
        // The lambda copies run and this entry's operation, so each button keeps its own value
        // after the loop ends. With page as the context, the connection ends when the page is
        // destroyed.
        QObject::connect(button, &QPushButton::clicked, page, [run, operation = op.operation] { run(operation); });
        buttons->addWidget(button);
    }
    auto* clear = Named(new QPushButton(QStringLiteral("AB全清"), page), "按钮AB全清");
    QObject::connect(clear, &QPushButton::clicked, page, std::move(clearAb));
    buttons->addWidget(clear);
    // Row 1, column 0, spanning one row and two columns, so the buttons sit under both lists.
    layout->addLayout(buttons, 1, 0, 1, 2);
    return built;
}

}  // namespace karovi
