#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace karovi {

class AppState;
class RecordDatabase;

// The settings window 系统设置: marks, brackets, counts and group names kept in record 1 (and
// 参数 of records 1 to 11) of the settings database, and the start period 始期, which is not
// stored. Every opening shows the stored values; 保存设置 stores them, copies them into the
// settings mirror, sets the start period and has every plan rebuilt (saved).
class SettingsWindow final : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(AppState& state, RecordDatabase& db, QWidget* parent = nullptr);

    // The click of 按钮_保存设置. True when every write succeeded.
    bool save();

signals:
    // The save has put the settings into the mirror and set the start period; the plans are
    // rebuilt on them before the save reports, so connect directly.
    void saved();

public:
    static constexpr int kStartPeriodItem = 30;  // 始期 opens on the 31st newest period
    static constexpr int kBoxCount = 18;

private:
    void load();

    AppState& m_state;
    RecordDatabase& m_db;
    std::array<QLineEdit*, kBoxCount> m_boxes{};
    QComboBox* m_startPeriod;
};

}  // namespace karovi
