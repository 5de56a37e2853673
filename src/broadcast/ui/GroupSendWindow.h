#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "platform/x11/ChatDesktop.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace karovi {

class GroupSendController;
class RecordDatabase;

// The window 群发设置=Karovi: the target chat windows, what the group send posts, automatic
// sending after every full plan refresh, and the advert words (field 广告信息 of record 1).
// GroupSendController opens it without an owner, one at a time, and it is deleted when closed.
class GroupSendWindow final : public QWidget {
    Q_OBJECT

public:
    // Where the window opens on the screen.
    static constexpr QPoint kPlace{50, 50};

    GroupSendWindow(GroupSendController& controller, RecordDatabase& db);

    // The handlers, public so that tests call them as the controls do.
    void onRefreshTargetsClicked();
    void onTestSendClicked();
    // Stores the advert words and applies the options; closes the window unless the store failed.
    void onSaveGroupSendClicked();
    void onTargetListDoubleClicked();

private:
    enum Box { ThreeStar, TwoStar, Position, DrawNotice, Suffix, BoxCount };

    void applyKindBoxes();
    void fillTargetList();
    // The advert words as they are stored and sent.
    std::string advertText() const;

    GroupSendController& m_controller;
    RecordDatabase& m_db;
    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_advert = nullptr;
    std::array<QCheckBox*, BoxCount> m_kindBoxes{};
    QCheckBox* m_auto = nullptr;
    QPushButton* m_testSend = nullptr;
    std::vector<DesktopWindowId> m_rowTargets;  // the target of each row
    bool m_refreshClicked = false;
};

}  // namespace karovi
