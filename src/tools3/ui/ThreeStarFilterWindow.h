#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "common/NumberList.h"
#include "platform/ui/BackgroundTask.h"
#include "numbertools/ui/AbListPage.h"
#include "tools3/FilterChain.h"
#include "tools3/ThreeStarSettings.h"
#include "tools3/ui/DigitSelection.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace karovi {

class DigitLabel;
struct ThreeStarCheckGroup;
enum class ThreeStarCheckGroupId;

// The 三星缩水工具 window: narrows the 1,000 three-digit numbers, or the user's 大底 list,
// through the filter chain set up on its pages, and combines, checks and copies lists. Nothing
// is stored; every opening starts from the form's initial state.
class ThreeStarFilterWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ThreeStarFilterWindow(QWidget* owner = nullptr);

    // Handlers, public so that tests call them as the controls do.
    void startFilter();  // 缩水; refused while a run lasts
    void runListOperation(ListOperation operation);
    void checkPrize();   // 兑奖匹配
    void copyResult();   // 复制大抵
    void browseBase();   // 大底浏览
    void chooseBase(bool chosen);  // 选择大底 ticked or cleared
    void clearAb();      // AB全清

    const DigitSelection& digits() const { return m_digits; }
    bool running() const { return m_filter.isRunning(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A list box that is rewritten as a clean list when the user leaves it.
    struct ListInput {
        QPlainTextEdit* box;
        QLabel* count;
        ItemPatterns patterns;
    };

    QWidget* buildBaseColumn();
    QWidget* buildResultColumn();
    QWidget* buildBasicPage();
    QWidget* buildGeneralPage();
    QWidget* buildMorePage();
    QWidget* buildListPage();
    QGroupBox* buildCheckGroup(ThreeStarCheckGroupId id);
    QWidget* buildDigitRow(DigitRow row, QWidget* parent);
    QWidget* buildPositionRows();
    QGroupBox* buildPairValueGroup();
    QGroupBox* buildJunkBaseGroup();
    QGroupBox* buildCompoundGroup();
    QGroupBox* buildComboGroup();

    // Rewrites the box as the list it holds and shows its count; an empty box stays as it is.
    NumberList normalise(const ListInput& input);
    ThreeStarSettings settingsFromControls();
    void clearCheckGroup(const ThreeStarCheckGroup& spec);
    void clearCombos();
    void showProgress(int position);
    void showResult(const ThreeStarResult& result);

    DigitSelection m_digits;
    // The run of 缩水, one at a time; a run still going when the window closes is stopped
    // between two stages and its result dropped.
    BackgroundTask m_filter;
    std::array<std::array<DigitLabel*, 10>, kDigitRowCount> m_digitLabels{};
    std::vector<std::vector<QCheckBox*>> m_checkBoxes;  // by ThreeStarCheckGroupId, in the table's order
    std::array<QLineEdit*, kPairValueCount> m_valueBoxes{};
    std::array<QLineEdit*, 3> m_compoundBoxes{};
    std::array<QComboBox*, 3> m_combos{};
    std::array<QLineEdit*, 3> m_comboBoxes{};  // by DigitPair

    QCheckBox* m_useBase = nullptr;
    QPushButton* m_browse = nullptr;
    ListInput m_base{};
    ListInput m_junk{};
    ListInput m_listA{};
    ListInput m_listB{};

    QPlainTextEdit* m_result = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_start = nullptr;
    QLineEdit* m_drawn = nullptr;
    QProgressBar* m_progress = nullptr;
};

// Opens a new 三星缩水工具 window, as a window of `owner` or of none; it is deleted when closed.
ThreeStarFilterWindow* OpenThreeStarFilterWindow(QWidget* owner);

}  // namespace karovi
