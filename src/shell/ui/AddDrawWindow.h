#pragma once

#include <QDialog>

class QLineEdit;

namespace karovi {

class AppState;

// The window 添加号码: proposes the period after the newest draw and adds a draw typed by hand.
// It stays open after an addition, so several draws can be added in a row.
class AddDrawWindow final : public QDialog {
    Q_OBJECT
public:
    explicit AddDrawWindow(AppState& state, QWidget* parent = nullptr);

    // The click of 按钮1: checks the texts, asks for confirmation, adds the draw and sorts the
    // list (drawAdded). False when nothing was added.
    bool addDraw();

signals:
    // A draw typed by hand is in the list, sorted in.
    void drawAdded();

private:
    AppState& m_state;
    QLineEdit* m_period;
    QLineEdit* m_digits;
};

}  // namespace karovi
