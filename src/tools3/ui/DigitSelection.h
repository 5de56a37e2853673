#pragma once

#include <QObject>
#include <array>

#include "tools3/ThreeStarSettings.h"

namespace karovi {

// The five rows of ten digit labels of the 三星缩水工具 window.
enum class DigitRow {
    BankerOne,  // 胆码0-胆码9, 胆码组1
    BankerTwo,  // 胆码20-胆码29, 胆码组2
    Bai,        // 后三百标签0-9, the 百 digits to kill
    Shi,        // 后三十标签0-9
    Ge,         // 后三个标签0-9
};
inline constexpr int kDigitRowCount = 5;

// Which digits the user has picked in each row. The labels show this state; they are never
// asked for it.
class DigitSelection : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool picked(DigitRow row, int digit) const { return m_rows[index(row)][static_cast<std::size_t>(digit)]; }
    const DigitChoice& row(DigitRow row) const { return m_rows[index(row)]; }

    void toggle(DigitRow row, int digit);
    void clear(DigitRow row);

signals:
    void changed(karovi::DigitRow row, int digit, bool picked);

private:
    static std::size_t index(DigitRow row) { return static_cast<std::size_t>(row); }

    std::array<DigitChoice, kDigitRowCount> m_rows{};
};

}  // namespace karovi
