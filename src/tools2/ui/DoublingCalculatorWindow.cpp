/*
 * Builds the doubling calculator window as a browser view over a page written into the data
 * directory when the window is constructed. The constructor first asks writePage for an address,
 * then creates the view with a handler that turns page alerts into program message boxes anchored
 * on m_box. If no view can be made, a selectable label carrying the reported problem fills the
 * window instead, and m_box stays null.
 */
#include "tools2/ui/DoublingCalculatorWindow.h"

#include <QDir>
#include <QLabel>
#include <QSaveFile>
#include <QVBoxLayout>

#include "platform/ui/BrowserView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ShowToolWindow.h"
#include "tools2/ui/DoublingPage.h"

namespace karovi {

DoublingCalculatorWindow::DoublingCalculatorWindow(const QString& dataDir, QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("倍投计算器"));
    setWindowTitle(QStringLiteral("Karovi-倍投计算器"));
    resize(869, 443);

    // The page's alerts appear as the program's own message boxes, titled with the page's title.
    const BrowserView browser =
        CreateBrowserView(this, writePage(dataDir), [this](const QString& title, const QString& text) {
            // The lambda reads m_box when an alert fires rather than when it is created, so it
            // sees the widget that is assigned just below.
            Dialogs::instance().notice(m_box, title, text, Dialogs::Icon::Warning);
        });
    m_box = browser.widget;
    m_view = browser.engineView;
    auto* layout = new QVBoxLayout(this);
    if (m_box == nullptr) {
        // Without the browser engine the window says what is missing where the page would be.
        auto* problem = new QLabel(QStringLiteral("无法显示倍投计算器：%1").arg(browser.problem), this);
        problem->setObjectName(QStringLiteral("标签_无法显示"));
        problem->setWordWrap(true);
        problem->setAlignment(Qt::AlignCenter);
        problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->setContentsMargins(40, 40, 40, 40);
        layout->addWidget(problem);
        return;
    }
    // The view follows the window's size.
    m_box->setObjectName(QStringLiteral("超文本浏览框1"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
}

DoublingCalculatorWindow* OpenDoublingCalculatorWindow(const QString& dataDir, QWidget* owner)
{
    // The freshly allocated window goes to ShowToolWindow together with kPlace, and whatever
    // ShowToolWindow returns is handed back to the caller.
    return ShowToolWindow(new DoublingCalculatorWindow(dataDir, owner), DoublingCalculatorWindow::kPlace);
}

QUrl DoublingCalculatorWindow::writePage(const QString& dataDir)
{
    const QString path = QDir(dataDir).filePath(QStringLiteral("倍投器.html"));
    const QByteArray page = DoublingPageImage();
    QSaveFile file(path);
    // QSaveFile writes to a temporary and replaces 倍投器.html only on commit, so a failed or short
    // write leaves any older file as it was. The checks short-circuit: an empty image never opens
    // the file, and a byte count other than page.size() skips the commit.
    if (!page.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(page) == page.size() && file.commit())
        return QUrl::fromLocalFile(path);
    return DoublingPageResourceUrl();
}

}  // namespace karovi
