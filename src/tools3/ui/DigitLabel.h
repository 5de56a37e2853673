#pragma once

#include <QLabel>

namespace karovi {

// A digit the user picks by pressing it: red while not picked, grey once picked. The colour
// only shows the state that the selection model holds.
class DigitLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr QRgb kUnpicked = 0xFF0000;
    static constexpr QRgb kPicked = 0x808080;

    DigitLabel(int digit, QWidget* parent);

    void showPicked(bool picked);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace karovi
