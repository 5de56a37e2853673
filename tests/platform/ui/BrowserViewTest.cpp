#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/ui/BrowserView.h"

namespace karovi {
namespace {

// The browser engine starts with the first box, after the application object (this test
// program does not link the engine either): the page is drawn, and its script alerts come to
// the handler with the page's title.
TEST(BrowserView, TheFirstBoxStartsTheEngineDrawsItsPageAndHandsItsAlertsOver)
{
    QStringList alerts;
    const QUrl page(QStringLiteral("data:text/html;charset=utf-8,<title>红页</title>"
                                   "<body style='background:rgb(255,0,0)' onload='alert(\"好\")'></body>"));
    const BrowserView box = CreateBrowserView(nullptr, page, [&alerts](const QString& title, const QString& text) {
        alerts << title + QLatin1Char('|') + text;
    });
    ASSERT_NE(box.widget, nullptr);
    ASSERT_NE(box.engineView, nullptr);
    EXPECT_TRUE(box.widget->inherits("QWebEngineView"));
    const std::unique_ptr<QWidget> owner(box.widget);
    QSignalSpy loaded(box.widget, SIGNAL(loadFinished(bool)));
    box.widget->resize(200, 100);
    box.widget->show();

    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, 10000));
    EXPECT_EQ(alerts, QStringList{QStringLiteral("红页|好")});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return box.widget->grab().toImage().pixelColor(100, 50) == QColor(255, 0, 0); }, 30000));
}

}  // namespace
}  // namespace karovi
