#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "tools2/TwoStarFilter.h"
#include "tools2/TwoStarLists.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace karovi {

// The 二星缩水工具 window: narrows the 100 two-digit bets (or the user's 大底 list) by the rules
// set on its pages, combines the lists A and B, and copies the result. Nothing is stored; every
// opening starts from the form's initial state.
class TwoStarFilterWindow final : public QWidget {
    Q_OBJECT
public:
    explicit TwoStarFilterWindow(QWidget* owner = nullptr);

    // Handlers, public so that tests call them as the controls do.
    void shrink();                                      // 缩水
    void toggleDigit(PairPosition position, int digit);  // a digit button of 十位 or 个位
    void clearDigits(PairPosition position);            // 十位清, 个位清
    void clearRuleGroup(TwoStarRuleGroupId group);      // the 清 of a check-box group
    void clearJunkRows();                               // 复式清
    void clearJunkSingles();                            // 复式清1
    void clearAll();                                    // 全清
    void clearAb();                                     // AB全清
    void runListOperation(ListOperation operation);
    void copyResult();                                  // 复制
    void openBaseFile();                                // 打开文本

    const TwoStarDigitKills& digitKills() const { return m_digitKills; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildBasicPage();
    QWidget* buildMorePage();
    QWidget* buildListPage();
    QGroupBox* buildDigitGroup();
    QGroupBox* buildRuleGroup(TwoStarRuleGroupId id, int columns);
    QGroupBox* buildJunkSinglesGroup();
    QGroupBox* buildJunkRowsGroup();
    void buildHiddenControls();

    TwoStarSettings settingsFromControls() const;
    void showDigitKills();
    void normaliseInput(QPlainTextEdit* box, QLabel* count);
    void normaliseBase();
    void showResult(const QString& list, const QString& countText);

    TwoStarDigitKills m_digitKills;
    std::array<QPushButton*, 20> m_digitButtons{};  // 十位 0-9, then 个位 0-9
    std::array<std::vector<QCheckBox*>, kTwoStarRuleGroupCount> m_ruleBoxes;

    QLineEdit* m_killDigits = nullptr;    // 编辑框过滤1 (杀码)
    QLineEdit* m_bankerDigits = nullptr;  // 编辑框过滤2 (胆码)
    std::array<QCheckBox*, 3> m_killCounts{};    // 必出0个 to 必出2个 of the 杀码 filter
    std::array<QCheckBox*, 3> m_bankerCounts{};  // the same for the 胆码 filter
    std::array<std::array<QLineEdit*, 2>, 3> m_junkRows{};  // 十位 and 个位 of rows 1 to 3

    QPlainTextEdit* m_base = nullptr;  // 编辑框2, the 大底 list
    QCheckBox* m_useBase = nullptr;    // 选择框_大底, ticked while the 大底 list is not empty
    QLabel* m_baseCount = nullptr;
    QPlainTextEdit* m_startList = nullptr;  // 编辑框_号码, the start list of the last run
    QPlainTextEdit* m_junkSingles = nullptr;
    QLabel* m_junkSinglesCount = nullptr;
    QPlainTextEdit* m_listA = nullptr;
    QLabel* m_countA = nullptr;
    QPlainTextEdit* m_listB = nullptr;
    QLabel* m_countB = nullptr;

    QPlainTextEdit* m_working = nullptr;     // 编辑框过程
    QPlainTextEdit* m_afterKills = nullptr;  // 编辑框过程1
    QPlainTextEdit* m_result = nullptr;      // 编辑框过程2
    QLabel* m_resultCount = nullptr;         // 标签_显示组数
};

// Opens a new 二星缩水工具 window, as a window of `owner` or of none; it is deleted when closed.
TwoStarFilterWindow* OpenTwoStarFilterWindow(QWidget* owner);

}  // namespace karovi
