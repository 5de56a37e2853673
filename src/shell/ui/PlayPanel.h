#pragma once

#include <QWidget>
#include <string>

#include "common/PlayTable.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace karovi {

// One play's panel on its page: the plan box, the 期数, 码数 and 正确率 combos, the buttons
// 刷新, 搜索 and 保存设置 and the 添加群发 box, each named after the play. The panel only
// holds controls; PlanController answers their signals.
class PlayPanel final : public QWidget {
    Q_OBJECT

public:
    PlayPanel(const Play& play, QWidget* page);

    const Play& play() const { return m_play; }

    // Selected item indexes (-1: nothing selected). Setting them from code runs no handler; an
    // index past the last item selects the last one, a negative one clears the selection.
    int periodsIndex() const;
    int codesIndex() const;
    void setPeriodsIndex(int index);
    void setCodesIndex(int index);
    // The values the plan reads: the number of the selected item, 0 when none is selected.
    int periods() const;
    int codes() const;

    bool favourite() const;

    // The plan box's text in the program's canonical form ("\r\n" line breaks); the user may
    // type into the box, and then that text counts.
    std::string planText() const;
    void setPlanText(const std::string& text);

    QComboBox* periodsCombo() const { return m_periods; }
    QComboBox* codesCombo() const { return m_codes; }
    QComboBox* rateCombo() const { return m_rate; }
    QPushButton* searchButton() const { return m_search; }
    QPlainTextEdit* planBox() const { return m_planBox; }

signals:
    void saveClicked();
    void refreshClicked();
    void searchClicked();
    void periodsChosen();   // the user picked a 期数 item
    void codesChosen();     // the user picked a 码数 item
    void favouriteClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePlanBox();

    const Play& m_play;
    QPlainTextEdit* m_planBox = nullptr;
    QComboBox* m_periods = nullptr;
    QComboBox* m_codes = nullptr;
    QComboBox* m_rate = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_save = nullptr;
    QCheckBox* m_favourite = nullptr;
    std::string m_planText;      // what the program last wrote into the box
    bool m_userEdited = false;   // the user typed into the box since then
    bool m_settingText = false;
};

}  // namespace karovi
