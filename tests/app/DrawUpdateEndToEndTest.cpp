/*
 * Runs the whole Application against a local HTTP server that serves saved result pages for each
 * lottery's sources. Tests start the program, wait on DrawUpdater::idle and then check the draw
 * list, the status bar, the voice clips asked for, the plan and favourites boxes and the sends to
 * the chat desktop. ResultSites lets a test change a page between updates or hold a path so an
 * update can be caught while under way. The idle count is cumulative per spy, so each wait names
 * the running total of finished updates.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "app/Application.h"
#include "broadcast/ui/GroupSendController.h"
#include "common/PlayTable.h"
#include "draws/DrawSources.h"
#include "draws/ui/DrawController.h"
#include "draws/ui/DrawUpdater.h"
#include "plans/ui/PlanController.h"
#include "shell/ui/AppState.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/LotteryWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellController.h"
#include "support/InMemoryChatDesktop.h"
#include "support/LocalHttpServer.h"
#include "support/ui/ClipRecorder.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

using enum VoiceClip;
using enum MainWindow::StatusPart;
using P = std::vector<std::string>;

std::string Fixture(const std::string& name)
{
    // A missing fixture fails the test and gives an empty page.
    std::ifstream in(std::string(KAROVI_FIXTURES_DIR) + "/pages/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The result sites, all on one local server: each path answers with a status and a body; a
// held path answers only once released.
class ResultSites {
public:
    ResultSites()
    {
        // Each request is recorded before it may be held, so wasRequested can see a request that
        // is still waiting; the handler runs on the server's thread, and the wait releases the
        // lock while it waits.
        m_http.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            m_requested.push_back(request.path);
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_held.count(request.path) == 0; });
            const auto page = m_pages.find(request.path);
            // A path never served answers 404 with a small page.
            if (page == m_pages.end()) {
                response.status = 404;
                response.set_content("<html><body>404 Not Found</body></html>", "text/html");
                return;
            }
            response.status = page->second.first;
            response.set_content(page->second.second, "text/html");
        });
        EXPECT_TRUE(m_http.start());
    }
    ~ResultSites()
    {
        // Held requests are released first so that none is still waiting when the server stops.
        releaseAll();
        m_http.stop();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_http.port()); }

    // Replaces what a path answers; a request already past its hold keeps the old page.
    void serve(const std::string& path, const std::string& body, int status = 200)
    {
        std::lock_guard lock(m_mutex);
        m_pages[path] = {status, body};
    }
    // Only requests that reach the hold check after this call wait for releaseAll.
    void hold(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        m_held.insert(path);
    }
    void releaseAll()
    {
        std::lock_guard lock(m_mutex);
        m_held.clear();
        m_changed.notify_all();
    }
    bool wasRequested(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return std::find(m_requested.begin(), m_requested.end(), path) != m_requested.end();
    }

private:
    test::LocalHttpServer m_http;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::pair<int, std::string>> m_pages;
    std::set<std::string> m_held;
    std::vector<std::string> m_requested;
};

class DrawUpdateEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three 重庆 pages and the 天津 page; other lotteries' pages are served by the tests that
        // need them.
        sites.serve("/gaopin_cqssc/5xjbzs/", Fixture("chongqing1.html"));
        sites.serve("/zst/getchartdata", Fixture("chongqing2.html"));
        sites.serve("/cqssc.php", Fixture("chongqing3.html"));
        sites.serve("/tjssc.php", Fixture("tianjin.html"));
        {
            QSettings ini(QString::fromStdString(dir.file("karovi.ini")), QSettings::IniFormat);
            // Every source's address in karovi.ini points at the same local server, so each client
            // is told apart only by its paths.
            for (const DrawSourceInfo& info : AllSources())
                ini.setValue(QStringLiteral("sources/") + QLatin1String(info.settingKey), QString::fromStdString(sites.base()));
        }
        // The program is given a factory that builds an in-memory chat desktop from the fixture's
        // chatDesktop.
        app = std::make_unique<Application>(QString::fromStdString(dir.path()), [desktop = chatDesktop] {
            return std::make_unique<test::InMemoryChatDesktop>(desktop);
        });
        app->start();
        // The pages were read on 14 December 2018; the first update starts once the event loop runs.
        updater().setClock([] { return CivilDate{2018, 12, 14}; });
    }

    void TearDown() override
    {
        // Held requests are released before the Application is destroyed, so its pending requests
        // can finish.
        sites.releaseAll();
        app.reset();
    }

    DrawUpdater& updater() { return app->draws().updater(); }
    MainWindow& window() { return app->window(); }
    P periods() const
    {
        P out;
        for (const DrawRow& row : app->state().drawList().rows())
            out.push_back(row.period);
        return out;
    }
    QString status(MainWindow::StatusPart part) { return window().statusPart(part)->text(); }
    void waitIdle(QSignalSpy& idle, int count)
    {
        // Waits up to 10 s, spinning the event loop, until the spy has seen `count` idle signals
        // in all.
        QTRY_COMPARE_WITH_TIMEOUT(idle.count(), count, 10000);
    }

    test::TempDir dir;
    ResultSites sites;
    test::ScriptedDialogs dialogs;
    test::ClipRecorder recorder;
    test::InMemoryChatDesktop chatDesktop;
    std::unique_ptr<Application> app;
};

TEST_F(DrawUpdateEndToEnd, StartUpFillsTheListAndANewDrawIsSpokenAndPlanned)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    QSignalSpy newDraws(&updater(), &DrawUpdater::newDrawArrived);
    QSignalSpy refreshes(&app->plans(), &PlanController::allPlansRefreshed);
    auto* list = window().findChild<QTableView*>(QStringLiteral("超级列表框"));
    auto* updateButton = window().findChild<QPushButton*>(QStringLiteral("按钮_更新"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(updateButton, nullptr);

    waitIdle(idle, 1);
    // Three 重庆 pages merged once each, undrawn rows left out, newest first.
    EXPECT_EQ(periods(), (P{"181214025", "181214024", "181214023", "181214022", "181214021"}));
    EXPECT_EQ(list->model()->rowCount(), 5);
    // Column 1 of the list holds the five drawn digits.
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "44819");
    EXPECT_EQ(status(NewestPeriod), "181214025");
    EXPECT_EQ(status(NewestDigits), "44819");
    EXPECT_EQ(newDraws.count(), 1);
    EXPECT_EQ(refreshes.count(), 1);
    auto* planBox = window().findChild<QPlainTextEdit*>(QStringLiteral("编辑框_前三定位"));
    ASSERT_NE(planBox, nullptr);
    const QString firstPlans = planBox->toPlainText();
    EXPECT_FALSE(firstPlans.isEmpty());
    EXPECT_TRUE(updateButton->isEnabled());
    auto* timer = window().findChild<QTimer*>(QStringLiteral("时钟_更新"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The update timer runs every 15000 ms once the first update is over.
    EXPECT_EQ(timer->interval(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
    // The lead-in clip, then one clip for each digit of 44819 in order.
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit4, Digit4, Digit8, Digit1, Digit9}));

    // One more draw on the third page: exactly that draw comes in and counts as new.
    recorder.clear();
    sites.serve("/cqssc.php", Fixture("chongqing3-next.html"));
    updater().startUpdate();
    waitIdle(idle, 2);
    EXPECT_EQ(periods(), (P{"181214026", "181214025", "181214024", "181214023", "181214022", "181214021"}));
    EXPECT_EQ(status(NewestPeriod), "181214026");
    EXPECT_EQ(status(NewestDigits), "61072");
    EXPECT_EQ(newDraws.count(), 2);
    EXPECT_EQ(refreshes.count(), 2);
    EXPECT_NE(planBox->toPlainText(), firstPlans);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit6, Digit1, Digit0, Digit7, Digit2}));

    // The unchanged pages add nothing and are no new draw.
    recorder.clear();
    updater().startUpdate();
    waitIdle(idle, 3);
    EXPECT_EQ(periods().size(), 6u);
    EXPECT_EQ(newDraws.count(), 2);
    // The pause gives any clip that would be asked for time to arrive before the recorder is
    // checked.
    QTest::qWait(200);
    EXPECT_TRUE(recorder.clips.empty());
}

TEST_F(DrawUpdateEndToEnd, EveryLotteryReadsItsOwnPagesThroughItsClient)
{
    sites.serve("/xinjiang/kaijiang/", Fixture("xinjiang.html"));
    sites.serve("/cjwssc_rs/view/ssc_danxuan-0-5-kuai5.html", Fixture("hanoi.html"));
    sites.serve("/report/TrendChart/SSCTrendChart.aspx", Fixture("yunnan.html"));
    sites.serve("/View/PCLottery.aspx", Fixture("jilin.html"));
    sites.serve("/", Fixture("innermongolia.html"));
    // One entry per lottery index, in the order chooseLottery takes them; index 6 is 天津.
    const P expected[] = {
        {"181214025", "181214024", "181214023", "181214022", "181214021"},  // 重庆时时彩
        {"181214048", "181214047", "181214045"},                            // 新疆时时彩
        {"181214122", "181214121", "181214120"},                            // 河内五分彩
        {"181214040", "181214039", "181214038"},                            // 云南时时彩
        {"181214061", "181214060", "181214058"},                            // 吉林时时彩
        {"181214030", "181214029", "181214028"},                            // 内蒙时时彩
        {"181214042", "181214041"},                                         // 天津时时彩
    };
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    waitIdle(idle, 1);
    for (int lottery = 0; lottery < kLotteryCount; ++lottery) {
        app->shell().drawPanel().chooseLottery(lottery);
        // Choosing a lottery starts an update, so after the start-up update the running total is
        // lottery + 2.
        waitIdle(idle, lottery + 2);
        EXPECT_EQ(periods(), expected[lottery]) << lottery;
        EXPECT_EQ(status(NewestPeriod), QString::fromStdString(expected[lottery].front())) << lottery;
    }
}

TEST_F(DrawUpdateEndToEnd, ADrawAddedByHandIsSpokenOnlyWithVoiceOn)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    waitIdle(idle, 1);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);

    recorder.clear();
    // The list is given a row newer than the start-up draws, and drawAdded is emitted as the panel
    // would after a draw is added by hand.
    app->state().drawList().setRows({{"181214026", "30000"}, {"181214025", "44819"}});
    emit app->shell().drawPanel().drawAdded();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
    // The lead-in and the digits of 30000.
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit3, Digit0, Digit0, Digit0, Digit0}));

    recorder.clear();
    app->state().setVoiceOn(false);
    emit app->shell().drawPanel().drawAdded();
    // With voice off the same signal must ask for no clip within 100 ms.
    QTest::qWait(100);
    EXPECT_TRUE(recorder.clips.empty());
}

TEST_F(DrawUpdateEndToEnd, ALotteryChosenInTheMiddleOfAnUpdateLeavesOnlyItsDraws)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    // Holding the second 重庆 path and waiting until it has been requested leaves the start-up
    // update under way.
    sites.hold("/zst/getchartdata");
    QTRY_VERIFY_WITH_TIMEOUT(sites.wasRequested("/zst/getchartdata"), 5000);

    auto* updateButton = window().findChild<QPushButton*>(QStringLiteral("按钮_更新"));
    auto* combo = window().findChild<QComboBox*>(QStringLiteral("组合框_开奖"));
    EXPECT_FALSE(updateButton->isEnabled());
    EXPECT_FALSE(combo->isEnabled());

    // 彩种选择 stays usable during an update.
    app->shell().drawPanel().showLotteryWindow(&window());
    // 按钮7 in the lottery window chooses 天津时时彩.
    auto* tianjin = app->shell().drawPanel().lotteryWindow()->findChild<QPushButton*>(QStringLiteral("按钮7"));
    ASSERT_NE(tianjin, nullptr);
    tianjin->click();
    EXPECT_EQ(combo->currentText(), "天津时时彩");
    sites.releaseAll();

    // A single idle signal ends the interrupted update, and only 天津's draws are in the list.
    waitIdle(idle, 1);
    // The 天津 page: the repeated row once, the rows without five digits left out.
    EXPECT_EQ(periods(), (P{"181214042", "181214041"}));
    EXPECT_EQ(status(NewestPeriod), "181214042");
    EXPECT_EQ(status(NewestDigits), "90442");
    EXPECT_TRUE(updateButton->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
}

TEST_F(DrawUpdateEndToEnd, DeadSitesMissingPagesAndEmptyPagesLeaveTheListAsItWas)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    waitIdle(idle, 1);
    const P before = periods();
    ASSERT_EQ(before.size(), 5u);
    QSignalSpy newDraws(&updater(), &DrawUpdater::newDrawArrived);

    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The cases build on one another: the 404 pages stay served during the later cases.
    const Case cases[] = {
        {"404", [&] {
             for (const char* path : {"/gaopin_cqssc/5xjbzs/", "/zst/getchartdata", "/cqssc.php"})
                 sites.serve(path, "<html><body>404</body></html>", 404);
         }},
        {"no rows", [&] {
             for (const char* path : {"/gaopin_cqssc/5xjbzs/", "/zst/getchartdata", "/cqssc.php"})
                 sites.serve(path, "<html><body><table></table></body></html>\r\n");
         }},
        {"dead server", [&] {
             SourceAddresses dead;
             for (const DrawSourceInfo& info : AllSources())
                 dead.of(info.source) = "http://127.0.0.1:" + std::to_string(test::UnusedPort());
             updater().setAddresses(dead);
         }},
    };
    // The start-up update is the first in the running total.
    int updates = 1;
    for (const Case& c : cases) {
        c.arrange();
        updater().startUpdate();
        waitIdle(idle, ++updates);
        EXPECT_EQ(periods(), before) << c.name;
        EXPECT_EQ(status(NewestPeriod), "181214025") << c.name;
        // A failed update still leaves the update timer running.
        EXPECT_TRUE(updater().timer().isActive()) << c.name;
    }
    EXPECT_EQ(newDraws.count(), 0);
    EXPECT_TRUE(window().findChild<QPushButton*>(QStringLiteral("按钮_更新"))->isEnabled());
}

// The plans and favourites over the draw list of the lottery chosen, with automatic sending on.
class PlansFollowTheList : public DrawUpdateEndToEnd {
protected:
    // The start-up draws spoken and planned; three ticked plays, one for each favourites box; every
    // full refresh of the plans sends them and the draw line to the chat 群A.
    void SetUp() override
    {
        DrawUpdateEndToEnd::SetUp();
        QSignalSpy idle(&updater(), &DrawUpdater::idle);
        waitIdle(idle, 1);
        waitUntilSpoken();
        for (const char* name : {"个位定位", "后二胆码", "前三合尾"})
            window().findChild<QCheckBox*>(QString::fromStdString(SendBoxName(*FindPlay(name))))->setChecked(true);
        app->plans().refreshFavourites();

        chatDesktop.setWindows({test::Window(1, "群A")});
        QSignalSpy looked(&app->groupSend(), &GroupSendController::targetsRefreshed);
        app->groupSend().refreshTargets();
        // The targets must be read before the settings name 群A as a place to send to.
        ASSERT_TRUE(looked.wait(5000));
        GroupSendSettings automatic;
        automatic.sendThreeStarPlans = automatic.sendTwoStarPlans = automatic.sendPositionPlans = 1;
        automatic.sendDrawNotice = automatic.autoGroupSend = 1;
        app->groupSend().setSettings(automatic);
    }

    // The new draw's six clips have all been asked for.
    void waitUntilSpoken()
    {
        QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
        recorder.clear();
    }
    // What a plan box or a favourites box shows.
    std::string planBox(const Play& play)
    {
        const auto* box = window().findChild<QPlainTextEdit*>(QString::fromStdString(PlanBoxName(play)));
        return box->toPlainText().toStdString();
    }
    std::string favouritesBox(FavouritesGroup group)
    {
        return window().favouritesBoxes().of(group)->toPlainText().toStdString();
    }
    static bool hasPlanLine(const std::string& text) { return text.find("期:") != std::string::npos; }
    // The sends made since `sends` began or was last read: a test send queued now runs after them.
    int sendsSince(QSignalSpy& sends)
    {
        QSignalSpy tested(&app->groupSend(), &GroupSendController::testSendFinished);
        app->groupSend().testSend();
        EXPECT_TRUE(tested.wait(5000));
        // The count relies on sends being carried out in the order they were queued, so the test
        // send finishes last.
        const int made = static_cast<int>(sends.count()) - 1;  // less the test send
        sends.clear();
        return made;
    }

    static constexpr FavouritesGroup kGroups[] = {FavouritesGroup::Position, FavouritesGroup::TwoStar,
                                                  FavouritesGroup::ThreeStar};
};

// 天津时时彩 chosen while its page is unset in karovi.ini, or while it answers 404.
class ALotteryWithoutDraws : public PlansFollowTheList, public ::testing::WithParamInterface<bool> {};

TEST_P(ALotteryWithoutDraws, LeavesNoPlanLineAndSpeaksAndSendsNothing)
{
    // True leaves 天津's address empty; false serves its page as a 404.
    const bool unset = GetParam();
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    QSignalSpy refreshes(&app->plans(), &PlanController::allPlansRefreshed);
    QSignalSpy sends(&app->groupSend(), &GroupSendController::sendFinished);
    // The start-up draws must have left plan lines, so that their disappearing is the change under
    // test.
    ASSERT_TRUE(hasPlanLine(planBox(*FindPlay("前三定位"))));
    for (FavouritesGroup group : kGroups)
        ASSERT_TRUE(hasPlanLine(favouritesBox(group))) << favouritesBox(group);

    if (unset) {
        SourceAddresses addresses;
        for (const DrawSourceInfo& info : AllSources())
            addresses.of(info.source) = info.source == DrawSource::Tianjin ? "" : sites.base();
        updater().setAddresses(addresses);
    } else {
        sites.serve("/tjssc.php", "<html><body>404 Not Found</body></html>", 404);
    }
    // Index 6 is 天津时时彩; the update it starts is the first this spy sees.
    app->shell().drawPanel().chooseLottery(6);
    waitIdle(idle, 1);

    EXPECT_TRUE(periods().empty());
    for (const Play& play : PlayTable())
        EXPECT_EQ(planBox(play), "") << play.name;
    // The favourites boxes keep only the ticked plays' empty lines.
    for (FavouritesGroup group : kGroups)
        EXPECT_EQ(favouritesBox(group).find_first_not_of('\n'), std::string::npos) << favouritesBox(group);
    EXPECT_TRUE(recorder.clips.empty());
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_EQ(sendsSince(sends), 0);
    // With no address, no request reaches the server at all; with a 404, the page is asked for.
    EXPECT_EQ(sites.wasRequested("/tjssc.php"), !unset);
}

// The parameter names the instances Unset and NotFound.
INSTANTIATE_TEST_SUITE_P(PageUnsetOr404, ALotteryWithoutDraws, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unset" : "NotFound"; });

TEST_F(PlansFollowTheList, AReloadThatAddsOlderDrawsUnderTheNewestRerunsThePlansQuietly)
{
    QSignalSpy idle(&updater(), &DrawUpdater::idle);
    QSignalSpy refreshes(&app->plans(), &PlanController::allPlansRefreshed);
    QSignalSpy sends(&app->groupSend(), &GroupSendController::sendFinished);
    const Play& play = *FindPlay("前三定位");

    // 天津's two draws: a new newest draw, spoken, planned and sent.
    app->shell().drawPanel().chooseLottery(6);
    waitIdle(idle, 1);
    ASSERT_EQ(periods(), (P{"181214042", "181214041"}));
    waitUntilSpoken();
    EXPECT_EQ(refreshes.count(), 1);
    // The new newest draw gives one full refresh and one send to 群A.
    EXPECT_EQ(sendsSince(sends), 1);
    // The walk starts at the oldest draw, the start period being unset.
    EXPECT_TRUE(planBox(play).starts_with("041-")) << planBox(play);

    // 手动更新 on the page with two older draws under the same newest one, in its rows' layout.
    std::string page = Fixture("tianjin.html");
    // The first row found must carry period 181214041 and digits 5,5,0,1,7, which olderRow
    // replaces; adding 7 keeps the row's closing "</tr>\r\n".
    const std::size_t first = page.find("      <tr>");
    ASSERT_NE(first, std::string::npos);
    const std::string row = page.substr(first, page.find("</tr>\r\n", first) + 7 - first);
    const auto olderRow = [&row](const char* period, const char* digits) {
        std::string older = row;
        // Each replacement is nine characters, exactly as long as the text it replaces, so the
        // row's layout is kept.
        older.replace(older.find("181214041"), 9, period);
        older.replace(older.find("5,5,0,1,7"), 9, digits);
        return older;
    };
    // Two older rows go in before the first row, under the same newest draw 181214042.
    page.insert(first, olderRow("181214039", "1,3,5,7,9") + olderRow("181214040", "2,4,6,8,0"));
    sites.serve("/tjssc.php", page);
    window().findChild<QPushButton*>(QStringLiteral("按钮_更新"))->click();
    EXPECT_EQ(planBox(play), "");  // the emptied list empties the plans at once
    waitIdle(idle, 2);

    // The newest period is unchanged, so the draw is not new.
    ASSERT_EQ(periods(), (P{"181214042", "181214041", "181214040", "181214039"}));
    const std::string rerun = planBox(play);
    EXPECT_TRUE(rerun.starts_with("039-")) << rerun;
    app->plans().refreshFavourites();
    EXPECT_EQ(planBox(play), rerun);  // what the longer history gives
    for (FavouritesGroup group : kGroups)
        EXPECT_TRUE(hasPlanLine(favouritesBox(group))) << favouritesBox(group);
    EXPECT_TRUE(recorder.clips.empty());
    // No new full refresh, no send and no clip: the longer history only reruns the plans quietly.
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_EQ(sendsSince(sends), 0);
}

}  // namespace
}  // namespace karovi
