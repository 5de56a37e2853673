// What a full plan refresh costs the UI thread when it ends with an automatic group send:
// the refresh of all 45 plays over 1,000 draws with and without the send, and the send hook on
// its own (reading the three favourites boxes, making the job, queueing it). During the
// refreshes the chat desktop takes 3 ms a post, as a real paste with its focus and clipboard
// round trips would; the posts run on the group-send worker, so none of that time may show
// here. For the hook alone the posts take no time, so that the queue does not grow.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "broadcast/ui/GroupSendController.h"
#include "common/PlayTable.h"
#include "plans/ui/PlanController.h"
#include "shell/ui/AppState.h"
#include "app/Application.h"
#include "shell/ui/MainWindow.h"
#include "RandomHistory.h"

namespace karovi {
namespace {

using namespace std::chrono_literals;

constexpr int kTargets = 20;
std::atomic<bool> g_slowPosts = true;

class SlowChatDesktop final : public ChatDesktop {
public:
    std::string unavailableReason() const override { return {}; }
    std::vector<DesktopWindow> topLevelWindows() override
    {
        std::vector<DesktopWindow> windows;
        for (int i = 1; i <= kTargets; ++i)
            windows.push_back({{static_cast<std::uint64_t>(i), "TXGuiFoundation", 1}, "群" + std::to_string(i), {}, {}});
        return windows;
    }
    bool isOpen(const DesktopWindowId&) override { return true; }
    PasteOutcome pasteText(const DesktopWindowId&, const std::string&) override
    {
        if (g_slowPosts)
            std::this_thread::sleep_for(2ms);
        return PasteOutcome::Pasted;
    }
    bool pressEnter(const DesktopWindowId&) override
    {
        if (g_slowPosts)
            std::this_thread::sleep_for(1ms);
        return true;
    }
};

// The program on a temporary data directory: 1,000 draws, every play in the favourites, twenty
// chat windows found, every kind of post on.
class Program {
public:
    Program() : m_app(m_dir.path(), [] { return std::make_unique<SlowChatDesktop>(); })
    {
        m_app.start();
        m_app.state().drawList().setRows(bench::RandomHistory(1000));
        m_app.state().setStartPeriod(m_app.state().drawList().period(15));
        for (const Play& play : PlayTable()) {
            m_app.plans().applyFormula(play, "A*L+B*M+C*N");
            m_app.window().findChild<QCheckBox*>(QString::fromStdString(SendBoxName(play)))->setChecked(true);
        }
        GroupSendController& send = m_app.groupSend();
        send.setSettings(GroupSendSettings{1, 1, 1, 1, 1, "欢迎加群", 0});
        send.refreshTargets();
        while (send.targets().size() < kTargets)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_app.plans().refreshAllPlans();
    }
    ~Program() { m_app.shutdown(); }

    Application& app() { return m_app; }
    void setAutomatic(bool on)
    {
        GroupSendSettings settings = m_app.groupSend().settings();
        settings.autoGroupSend = on ? 1 : 0;
        m_app.groupSend().setSettings(settings);
    }

private:
    QTemporaryDir m_dir;
    Application m_app;
};

// Made at the first benchmark and ended before the QApplication.
std::unique_ptr<Program> g_program;

Program& TheProgram()
{
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

void BM_FullRefresh(benchmark::State& state)
{
    Program& program = TheProgram();
    program.setAutomatic(state.range(0) == 1);
    for (auto _ : state)
        program.app().plans().refreshAllPlans();
    program.setAutomatic(false);
    state.SetLabel(state.range(0) == 1 ? "with the automatic send queued" : "without a send");
}
BENCHMARK(BM_FullRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SendHook(benchmark::State& state)
{
    Program& program = TheProgram();
    program.setAutomatic(true);
    g_slowPosts = false;
    for (auto _ : state)
        program.app().groupSend().onAllPlansRefreshed();
    program.setAutomatic(false);
    const SendJob job = program.app().groupSend().makeSendJob();
    std::size_t bytes = 0;
    for (const std::string& text : job.texts)
        bytes += text.size();
    state.counters["text_bytes"] = static_cast<double>(bytes);
    state.SetLabel("reading the boxes, making and queueing the job");
}
BENCHMARK(BM_SendHook)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace karovi

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    karovi::g_program.reset();
    return 0;
}
