// Online change through a block dialog against the real controller process of the sample plant's
// station 1. The plant's diagram (with the blocks a test adds to it) is saved and compiled into a
// temporary project with the plant's point and station databases; the controller program `test`
// runs it; the editor's side opens the saved diagram, switches debugging on for the page of the
// blocks under test and edits a block through its dialog: the real widgets are driven by the
// test, "确定" is clicked, and the view's properties step sends the block's "MSF" frame through
// the controller link. Afterwards the controller's copy of the run file (n_ps_1.fbd) is compared
// byte for byte with a fresh compile of the changed diagram, and the block's monitored outputs
// are read by the debugging ticks.
//
// Process tests that use it bind the system's fixed ports (LOCK dcs_ports, label process).
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/online/change_log.h"
#include "diagram/online/controller_link.h"
#include "diagram/online/debug_session.h"
#include "diagram/ui/blocks/block_properties.h"
#include "diagram/ui/testing/scripted_log.h"
#include "platform/bytes/bytes.h"
#include "platform/process/process.h"
#include "pointdb/point_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;
class QString;

namespace dcs::diagram::test {

// Replaces the text of the dialog's edit `id` as a user would.
void TypeInto(QWidget& dialog, int id, const QString& text);

// The editor's debugging flag while it debugs.
inline constexpr int kDebuggingOn = 1;

class DialogOnlineChange : public ::testing::Test {
protected:
    static constexpr int kStation = 1;

    // Skips when the controller program or the database builders are not built.
    void SetUp() override;
    void TearDown() override;

    // Builds the plant's diagram of station 1, lets `amend` add or change blocks (wired with
    // DiagramBuilder, say), saves and compiles it into the project, starts the controller, opens
    // the saved diagram as the editor does and switches debugging on for `page`. Failures are
    // recorded as test failures; check with ASSERT_TRUE.
    bool StartPlant(const std::function<void(CDovoDoc&)>& amend = {}, int page = 1);

    // The diagram as the editor holds it (opened from the saved file).
    CDovoDoc& Doc() { return *m_doc; }
    // The editor's link to the controller.
    ControllerLink& Link() { return *m_link; }
    // The block at page/number of the editor's diagram; null when there is none.
    CQvRect* BlockAt(int page, int number);
    template <class T>
    T* Find()
    {
        for (const auto& o : m_doc->Objects())
            if (auto* b = dynamic_cast<T*>(o.get()))
                return b;
        return nullptr;
    }

    // Opens the block's dialog through the view's properties step with debugging on, gives it to
    // `drive` (which changes its controls through the real widgets) and clicks "确定". A dialog
    // that stays open after "确定" (its check refused) is cancelled and fails the test.
    BlockEditOutcome ChangeThroughDialog(CQvRect& block, const std::function<void(QWidget&)>& drive);

    // The controller's copy of the run file; a fresh compile of the editor's diagram as it is now.
    Bytes ControllerCopy() const;
    Bytes FreshCompile() const;
    // Waits (up to `timeout`, generous for a busy machine) until the controller's copy equals a
    // fresh compile; on a mismatch the differing records are named.
    ::testing::AssertionResult CopyEqualsFreshCompile(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Runs the debugging ticks on the block's page until `done` holds for the block's monitored
    // outputs (m_aoValues, m_doValues, m_outputStates as the ticks write them), at most `timeout`
    // (generous for a busy machine).
    bool OutputsFollow(const CQvRect& block, const std::function<bool(const CQvRect&)>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // The messages the dialogs and the online link showed.
    dovotest::ScriptedLog log;
    PointDatabase points;
    std::filesystem::path home;

private:
    // The first line of the controller's log that refused a change's connection or dropped its frame;
    // empty while there is none (a wait for a change the controller never took stops at once).
    std::string Refused() const;

    std::filesystem::path m_bin;
    std::optional<ChildProcess> m_controller;
    std::unique_ptr<CDovoDoc> m_doc;
    std::unique_ptr<OnlineChangeLog> m_changes;
    std::unique_ptr<ControllerLink> m_link;
    int m_debugRunning = 0;
    std::unique_ptr<DebugSession> m_debug;
    int m_page = 1;
};

} // namespace dcs::diagram::test
