#include "tools2/ui/DoublingCalculatorWindow.h"

#include <QDir>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/ui/Dialogs.h"
#include "platform/ui/ShowToolWindow.h"
#include "tools2/ui/DoublingPage.h"

namespace karovi {
namespace {

// The page's alerts appear as the program's own message boxes, titled with the page's title.
class CalculatorPage : public QWebEnginePage {
public:
    explicit CalculatorPage(QWidget* view) : QWebEnginePage(view), m_view(view) {}

protected:
    void javaScriptAlert(const QUrl&, const QString& text) override
    {
        Dialogs::instance().notice(m_view, title(), text, Dialogs::Icon::Warning);
    }

private:
    QWidget* m_view;
};

}  // namespace

DoublingCalculatorWindow::DoublingCalculatorWindow(const QString& dataDir, QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("倍投计算器"));
    setWindowTitle(QStringLiteral("Karovi-倍投计算器"));
    resize(869, 443);

    // The view follows the window's size.
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("超文本浏览框1"));
    m_view->setPage(new CalculatorPage(m_view));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_view->load(writePage(dataDir));
}

DoublingCalculatorWindow* OpenDoublingCalculatorWindow(const QString& dataDir, QWidget* owner)
{
    return ShowToolWindow(new DoublingCalculatorWindow(dataDir, owner), DoublingCalculatorWindow::kPlace);
}

QUrl DoublingCalculatorWindow::writePage(const QString& dataDir)
{
    const QString path = QDir(dataDir).filePath(QStringLiteral("倍投器.html"));
    const QByteArray page = DoublingPageImage();
    QSaveFile file(path);
    if (!page.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(page) == page.size() && file.commit())
        return QUrl::fromLocalFile(path);
    return DoublingPageResourceUrl();
}

}  // namespace karovi
