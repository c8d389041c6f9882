/*
 * Runs the sample plant's real controller in a throwaway project and lets a test edit the running
 * diagram through its dialogs. SetUp writes the project into a temporary folder; StartPlant builds
 * and compiles the diagram, starts the controller and connects an editor-side document, link and
 * debug session. The other helpers use those objects, so StartPlant must have succeeded first. A
 * change goes from the dialog over the link to the controller, and the checks read it back from
 * the controller's run file and from the monitored outputs. TearDown stops the process before it
 * deletes the project folder.
 */
#include "diagram/ui/blocks/tests/online_change_fixture.h"
#include "sample_plant/project/sample_project.h"

#include "controller/testing/process_fixture.h"
#include "diagram/compiler/compiler.h"
#include "diagram/testing/online_change_check.h"
#include "diagram/ui/blocks/block_dialog.h"
#include "platform/clock/clock.h"
#include "platform/file/file.h"
#include "protocol/block_monitor_datagram.h"
#include "sample_plant/diagrams/sample_diagrams.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace dcs::diagram::test {

// The edit is found by object name, so id 1002 looks for "edit1002". Key events are used instead
// of setText because setText does not emit textEdited. A missing edit ends only this function: the
// caller carries on with the failure recorded.
void TypeInto(QWidget& dialog, int id, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString("edit%1").arg(id));
    ASSERT_TRUE(edit) << "edit" << id;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Compiles the document into `folder` (its "Project/Fbd"); the messages of a refusal in `error`.
bool CompileInto(CDovoDoc& doc, const fs::path& folder, std::string& error)
{
    fs::create_directories(folder / "Project" / "Fbd");
    dovotest::ScriptedLog messages;
    CompileOptions options;
    options.programFolder = folder;
    options.singleStation = true;
    if (Compile(doc, options, messages).ok)
        return true;
    // The last message is taken as the reason, with a fallback text so that a refusal is reported
    // even when nothing was shown.
    error = messages.shown.empty() ? "no message" : messages.shown.back().text;
    return false;
}

// Derived from the folder name, so home "/tmp/dcs_dialog_change_77" gives
// "dlgchg_dcs_dialog_change_77_". StartPlant hands it to the controller and TearDown searches by
// it, so both must build it here.
std::string ShmPrefix(const fs::path& home) { return "dlgchg_" + home.filename().string() + "_"; }

} // namespace

void DialogOnlineChange::SetUp()
{
    // The skip below returns while home is still empty, which is how TearDown knows there is no
    // folder to delete.
    m_bin = fixture::binFolder();
    if (!fs::exists(m_bin / "test"))
        GTEST_SKIP() << "the controller program is not built";
    std::random_device rd;
    // The random suffix keeps runs apart, both on disk and in the shared memory names derived from
    // it.
    home = fs::temp_directory_path() / ("dcs_dialog_change_" + std::to_string(rd()));
    fs::create_directories(home / "HisData" / "Dovo");
    ASSERT_TRUE(sample::WriteSampleProject(home));
    ASSERT_TRUE(LoadPointDatabase(points, home).ok());
    std::ofstream(home / "Zalto.txt") << "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n";
}

void DialogOnlineChange::TearDown()
{
    // The session was built on the link and talks to the controller, so it goes before the process
    // is stopped.
    m_debug.reset();
    if (m_controller && m_controller->running()) {
        // An expectation rather than an assertion: the cleanup below must run even when the
        // controller ends badly.
        EXPECT_EQ(m_controller->terminate(3000ms), 0);
    }
    if (home.empty())
        return;
    // With an error code, a missing directory or a file that cannot be removed does not throw out
    // of the teardown.
    std::error_code ec;
    // rfind with position 0 matches only at the start of the name, so just the segments carrying
    // this run's prefix are removed.
    for (const auto& e : fs::directory_iterator("/dev/shm", ec))
        if (e.path().filename().string().rfind(ShmPrefix(home), 0) == 0)
            fs::remove(e.path(), ec);
    fs::remove_all(home, ec);
}

bool DialogOnlineChange::StartPlant(const std::function<void(CDovoDoc&)>& amend, int page)
{
    // This document lives only until the function returns. Block pointers that `amend` keeps
    // dangle afterwards; tests must look blocks up again in the editor's document.
    std::unique_ptr<CDovoDoc> built = sample::BuildSampleDiagram(kStation);
    if (amend)
        amend(*built);
    const fs::path diagram = DiagramFilePath(home, kStation);
    fs::create_directories(diagram.parent_path());
    built->SaveFile(diagram);
    std::string error;
    if (!CompileInto(*built, home, error)) {
        ADD_FAILURE() << "the plant's diagram does not compile: " << error;
        return false;
    }
    // Another controller of the station on this host would take the frames meant for ours.
    if (fixture::connectCommandPort(kStation, 200ms)) {
        ADD_FAILURE() << "another process listens on the station's command port; run the test alone";
        return false;
    }
    // Started only after the port check, since from here on an answer on the command port could
    // come from our own process.
    m_controller = ChildProcess::start((m_bin / "test").string(), {std::to_string(kStation)},
                                       {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + ShmPrefix(home),
                                        "XDG_RUNTIME_DIR="});

    // The editor's side: the saved diagram, the link to the controller host, debugging.
    m_doc = std::make_unique<CDovoDoc>();
    // Loaded from the file instead of reusing `built`, so the editor works on what saving and
    // opening preserve.
    m_doc->OpenFile(diagram);
    m_doc->m_station = kStation;
    m_changes = std::make_unique<OnlineChangeLog>(home, systemSecondsClock(), log);
    ControllerLinkSettings settings;
    settings.hostAddress = "127.0.0.1";
    settings.connectTimeout = 2000ms;
    // The status memory as it reads for a running station without partner.
    m_link = std::make_unique<ControllerLink>(*m_doc, points.listNodeProp, *m_changes, log, settings, [](CDovoDoc& d) {
        // Stations count from 1 and the array from 0: station 1 uses element 0.
        auto& s = d.m_stationStatus[static_cast<std::size_t>(kStation - 1)];
        s = {};
        s[kStationOnline] = true;
        s[kOwnAddressNumber] = true;
    });
    m_debug = std::make_unique<DebugSession>(*m_link, m_debugRunning, "127.0.0.1");
    if (!m_debug->OpenMonitorSocket(protocol::kBlockMonitorPort)) {
        ADD_FAILURE() << "the monitor port is taken";
        return false;
    }
    m_page = page;
    // Until the controller takes commands: up to 30 s, as the machine may be busy.
    for (int i = 0; i < 150; ++i) {
        // Each failed try is followed by a 200 ms sleep, so 150 tries wait 30 s plus the time the
        // tries take.
        if (m_debug->Toggle(m_page) == DebugSession::Toggled::On) {
            // Failed tries may have left messages; dropping them keeps later failure texts about
            // the change under test.
            log.shown.clear();
            return true;
        }
        std::this_thread::sleep_for(200ms);
    }
    ADD_FAILURE() << "debugging could not be switched on: " << (log.shown.empty() ? "" : log.shown.back().text);
    return false;
}

CQvRect* DialogOnlineChange::BlockAt(int page, int number)
{
    for (const auto& o : m_doc->Objects())
        if (auto* b = dynamic_cast<CQvRect*>(o.get()); b && b->m_page == page && b->m_blockNumber == number)
            return b;
    return nullptr;
}

// EditBlockProperties does not return until the dialog closes, so everything done to the dialog
// happens in the timer's slot, which runs in the dialog's own event loop.
BlockEditOutcome DialogOnlineChange::ChangeThroughDialog(CQvRect& block, const std::function<void(QWidget&)>& drive)
{
    // The dialog runs modal: a timer finds it, lets the test drive it and clicks "确定".
    bool driven = false, stayedOpen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CBlockDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (driven) { // "确定" refused: the dialog is still open
            stayedOpen = true;
            dialog->reject();
            return;
        }
        // Set before driving, so the dialog is driven once and any later tick that still finds it
        // open takes the branch above.
        driven = true;
        drive(*dialog);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    poll.start();
    BlockDialogContext context{*m_doc, log, points, home};
    // The context keeps a pointer; the constant has static storage and so outlives it.
    context.debugRunning = &kDebuggingOn;
    const BlockEditOutcome outcome = EditBlockProperties(block, BlockEditServices{context, m_link.get(), nullptr},
                                                         nullptr);
    poll.stop();
    EXPECT_TRUE(driven) << "no dialog opened";
    EXPECT_FALSE(stayedOpen) << "\"确定\" was refused: " << (log.shown.empty() ? "" : log.shown.back().text);
    return outcome;
}

std::string DialogOnlineChange::Refused() const
{
    const auto lines = fixture::commandRefusals(fixture::controllerLog(home, kStation));
    return lines.empty() ? std::string() : lines.front();
}

// A file not yet written reads as empty bytes, which lets the waiting loop poll from the start.
Bytes DialogOnlineChange::ControllerCopy() const
{
    const fs::path copy = home / "Project" / "Fbd" / ("n_ps_" + std::to_string(kStation) + ".fbd");
    return fs::exists(copy) ? readFile(copy) : Bytes{};
}

// Compiles into a folder of its own, leaving the controller's copy untouched, and empties it first
// so that an earlier result cannot be read by mistake. A refusal throws, as the return value has
// no room for an error.
Bytes DialogOnlineChange::FreshCompile() const
{
    const fs::path folder = home / "fresh";
    fs::remove_all(folder);
    std::string error;
    if (!CompileInto(*m_doc, folder, error))
        throw std::runtime_error("the changed diagram does not compile: " + error);
    return readFile(RunFilePath(folder, kStation));
}

::testing::AssertionResult DialogOnlineChange::CopyEqualsFreshCompile(std::chrono::milliseconds timeout)
{
    // Compiled once, before the wait: the diagram must not change while the loop runs.
    const Bytes fresh = FreshCompile();
    const auto until = std::chrono::steady_clock::now() + timeout;
    Bytes copy = ControllerCopy();
    std::string refused;
    // The log is read only while the copies differ and time remains, so `refused` stays empty
    // unless a refusal is what ended the wait.
    while (copy != fresh && std::chrono::steady_clock::now() < until && (refused = Refused()).empty()) {
        std::this_thread::sleep_for(50ms);
        copy = ControllerCopy();
    }
    if (copy == fresh)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "the controller's copy (" << copy.size()
                                                 << " bytes) differs from a fresh compile (" << fresh.size()
                                                 << " bytes)";
    if (!refused.empty())
        failure << "; the controller did not take a change: " << refused;
    // An empty or incomplete copy may not split into records; the parser's message then joins the
    // failure instead of replacing it.
    try {
        const auto a = RunFileRecords(copy), b = RunFileRecords(fresh);
        for (const auto& [id, bytes] : b)
            if (auto it = a.find(id); it == a.end() || it->second != bytes)
                failure << "; record of block " << id << " differs";
    } catch (const std::exception& e) {
        failure << "; " << e.what();
    }
    return failure;
}

bool DialogOnlineChange::OutputsFollow(const CQvRect& block, const std::function<bool(const CQvRect&)>& done,
                                       std::chrono::milliseconds timeout)
{
    if (block.m_page != m_page) {
        // The session watches one page at a time. m_page changes only after the switch succeeds,
        // so it keeps naming the page being watched.
        if (!m_debug->FollowPage(m_page, block.m_page, PageFollowCaller::Statistics))
            return false;
        m_page = block.m_page;
    }
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (const std::string refused = Refused(); !refused.empty()) {
            ADD_FAILURE() << "the controller did not take a change: " << refused;
            return false;
        }
        // Waits at most about 100 x 10 ms = 1 s for monitor data, then ticks regardless. The
        // deadline is checked between rounds, so the call can overrun `timeout` by about that
        // much.
        for (int i = 0; i < 100 && m_debug->Buffer().Count() == 0; ++i) {
            m_debug->ReceivePending();
            std::this_thread::sleep_for(10ms);
        }
        m_debug->Tick(m_page);
        if (done(block))
            return true;
    }
    return false;
}

} // namespace dcs::diagram::test
