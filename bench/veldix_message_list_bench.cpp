// VELDIX_COM_W8DCS's communication information dialog under a burst of log lines, as the
// controllers' reply lines on TCP 7906 bring them: a thread logs the burst as the reply readers do
// (the message log, then the main frame's log window), and the main thread runs its event loop
// until the dialog shows the burst's last line selected. The list is full (500 lines) before every
// burst, as after any longer run. A burst of 1,000 lines and one of 100 are timed in turn.
// Figures: the medians of both, their ratio (goal: under 2, a burst costing the window one update
// of the list rather than one per line), and the longest single turn of the event loop during the
// 1,000-line bursts: how long the exchange tick or an instructor command could have waited.
#include "interleaved.h"

#include "simulator/veldix/ui/main_frame.h"
#include "simulator/veldix/ui/veldix_dialogs.h"

#include <QApplication>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace dcs::veldix;
using Clock = std::chrono::steady_clock;

constexpr const char* kReplies[] = {"DPU%d站开始保存初始条件数据", "DPU%d站初始条件数据保存完毕",
                                    "向IP:127.0.0.1, Port:63%02d下发命令超时!", "%d站离线SNP命令下发失败!"};

class QuietLog : public dcs::Log {
public:
    void Show(const dcs::Message&) override {}
};

// A line of burst `round`, as the controllers word their replies.
std::string replyLine(int round, int i)
{
    char text[160];
    std::snprintf(text, sizeof text, kReplies[i % 4], 1 + i % 50);
    return "第" + std::to_string(round) + "批 " + text + " (" + std::to_string(i) + ")";
}

class Bench {
public:
    Bench()
    {
        m_folder = std::filesystem::temp_directory_path() / ("veldix_message_list_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        ::setenv("DCS_REGISTRY", (m_folder / "registry.reg").c_str(), 1);
        FrameOptions options;
        options.programFolder = m_folder;
        options.ports = {0, 0, 6600};
        options.supervisionPorts = {0};
        options.addressSource = [] { return std::optional(std::vector<std::uint32_t>{0x7F000001}); };
        options.windowClass = false;
        m_frame = std::make_unique<CMainFrame>(m_log, std::move(options));
        m_frame->show();
        m_frame->OnDPUCommand(3, 1); // the panel connected: the dialog shown, the log on
        run(CCommInfoDlg::kMaxLines);
    }
    ~Bench()
    {
        m_frame.reset();
        std::filesystem::remove_all(m_folder);
    }

    // Logs a burst of `lines` on a thread of its own and turns the event loop until the dialog
    // shows its last line; the burst's time, and the longest turn in `longestTurn`.
    double run(int lines, double* longestTurn = nullptr)
    {
        const int round = ++m_round;
        QListWidget* list = m_frame->commInfo()->list();
        const QString last = QString::fromStdString(replyLine(round, lines - 1));
        const auto start = Clock::now();
        std::thread replies([&] {
            for (int i = 0; i < lines; ++i)
                m_frame->link().messageLog().AddLogText(replyLine(round, i));
        });
        Clock::duration longest{};
        while (!(list->currentItem() && list->currentItem()->text() == last)) {
            const auto turn = Clock::now();
            QCoreApplication::processEvents();
            longest = std::max(longest, Clock::now() - turn);
            if (Clock::now() - start > std::chrono::minutes(2)) {
                std::fprintf(stderr, "the burst's last line was not shown within two minutes\n");
                std::exit(1);
            }
        }
        const auto end = Clock::now();
        replies.join();
        if (list->count() != CCommInfoDlg::kMaxLines || list->currentRow() != list->count() - 1) {
            std::fprintf(stderr, "the list holds %d lines, row %d selected\n", list->count(), list->currentRow());
            std::exit(1);
        }
        if (longestTurn)
            *longestTurn = std::max(*longestTurn, std::chrono::duration<double>(longest).count());
        return std::chrono::duration<double>(end - start).count();
    }

private:
    QuietLog m_log;
    std::filesystem::path m_folder;
    std::unique_ptr<CMainFrame> m_frame;
    int m_round = 0;
};

void BM_MessageListBurst(benchmark::State& state)
{
    Bench bench;
    bench::Interleaved timing;
    double longestTurn = 0;
    for (auto _ : state)
        timing.repeat(state, [&] { bench.run(100); }, [&] { bench.run(1000, &longestTurn); });
    timing.report(state, "burst_1000_ms", "burst_100_ms", 1e3);
    state.counters["longest_turn_ms"] = longestTurn * 1e3;
}
BENCHMARK(BM_MessageListBurst)->Iterations(30)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
