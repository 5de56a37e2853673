#pragma once

#include <QWidget>
#include <initializer_list>

#include "platform/ui/Dialogs.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace karovi {

// The 二星三星交集|转换工具 window: converts lists between three-digit and two-digit numbers,
// and keeps the three-digit numbers whose last two digits stand in a two-star list. The lists
// live only in its boxes.
class ListConversionWindow : public QWidget {
    Q_OBJECT

public:
    explicit ListConversionWindow(QWidget* owner = nullptr);

    // Handlers, public so that tests call them as the buttons do.
    void onConvertThreeToTwoStarClicked();
    void onConvertTwoToThreeStarClicked();
    void onIntersectThreeWithTwoStarClicked();

private:
    // A group with a list box, the label under it that reports its count, and its buttons.
    struct ListPanel {
        QGroupBox* group = nullptr;
        QPlainTextEdit* box = nullptr;
        QLabel* count = nullptr;
    };
    // How a copy button answers: an empty box is refused, or copied as it is.
    struct CopyRule {
        bool refusesEmpty;
        Dialogs::Icon icon;
    };

    QWidget* buildConversionPage();
    QWidget* buildIntersectionPage();
    // A group with a box, its count label and its 清空 and copy buttons.
    ListPanel makeListGroup(const char* caption, const char* box, const char* count, const char* clear,
                            const char* copy, const char* copyCaption, CopyRule rule);
    void copy(const ListPanel& panel, CopyRule rule);
    void connectClear(const char* button, std::initializer_list<ListPanel> panels);
    static void showList(const ListPanel& panel, const QString& list, const QString& count);

    ListPanel m_conversionThree;    // 编辑框4
    ListPanel m_conversionTwo;      // 编辑框5
    ListPanel m_intersectionThree;  // 编辑框6
    ListPanel m_intersectionTwo;    // 编辑框7
    ListPanel m_intersection;       // 编辑框8
};

// Opens a new 二星三星交集|转换工具 window, as a window of `owner` or of none; it is deleted when
// closed.
ListConversionWindow* OpenListConversionWindow(QWidget* owner);

}  // namespace karovi
