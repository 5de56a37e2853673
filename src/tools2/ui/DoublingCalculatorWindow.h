#pragma once

#include <QPoint>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace karovi {

// The 倍投计算器 window: a browser view showing the doubling calculator page, whose script
// does all the arithmetic. Each opening writes the page afresh into the data directory.
class DoublingCalculatorWindow : public QWidget {
    Q_OBJECT

public:
    // Where the window opens on the screen.
    static constexpr QPoint kPlace{50, 50};

    explicit DoublingCalculatorWindow(const QString& dataDir, QWidget* owner = nullptr);

    QWebEngineView* view() const { return m_view; }

    // Writes the carried page to 倍投器.html in dataDir, replacing what is there, and returns
    // the address to show: that file, or the carried copy when the file cannot be written.
    static QUrl writePage(const QString& dataDir);

private:
    QWidget* m_box = nullptr;          // the browser box, as a widget
    QWebEngineView* m_view = nullptr;  // the same, as the engine's view
};

// Opens a new 倍投计算器 window on the data directory, as a window of `owner` or of none; it is
// deleted when closed.
DoublingCalculatorWindow* OpenDoublingCalculatorWindow(const QString& dataDir, QWidget* owner);

}  // namespace karovi
