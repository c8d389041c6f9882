// The acknowledgement of all alarms (the kinds that carry the flag, whether or not the alarm
// program runs) and "AlarmManu" to the alarm program's window found through its published class.
#include "station/core/alarm_program.h"

#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <poll.h>

using namespace dcs;
using namespace dcs::station;
using namespace std::chrono_literals;

namespace {

// Two points of every kind, none acknowledged.
StationPoints Unacknowledged()
{
    PointDatabase db;
    // The point class is deduced from the pointer type that the list holds, so one lambda serves
    // all nine lists.
    auto add = [](auto& list, int number) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
        auto p = std::make_shared<T>();
        p->m_pointNumber = number;
        list.AddTail(p);
    };
    // Two points per kind let a test treat the second one, index 1, differently from the first.
    for (int n : {1, 2}) {
        add(db.listDataAI, n), add(db.listDataTC, n), add(db.listDataRT, n), add(db.listDataAO, n);
        add(db.listDataDI, n), add(db.listDataDO, n), add(db.listDataAM, n), add(db.listDataDM, n);
        add(db.listDataTM, n);
    }
    StationPoints points;
    points.Load(db);
    return points;
}

void PublishAlarmClass(const std::string& className)
{
    const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(kAlarmProgram));
    // A failed assertion here leaves only this helper; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(key && key->set("ClassName", className));
}

std::optional<ipc::WindowMessage> Next(ipc::WindowClass& window)
{
    // Waits at most five seconds, so a message that never comes gives nullopt and a failed
    // assertion instead of a test that hangs.
    pollfd fd{window.fd(), POLLIN, 0};
    if (::poll(&fd, 1, 5000) <= 0)
        return std::nullopt;
    return window.receive();
}

} // namespace

TEST(AlarmProgram, AcknowledgesTheKindsWithAnAlarmFlagAndTellsNoOneWhenTheProgramIsAbsent)
{
    // Declared first, so the session is in place before any key is written and is destroyed after
    // the objects declared below it.
    ipctest::ScratchSession session;
    StationPoints points = Unacknowledged();
    // One DI starts out acknowledged, so the loop below also covers a point that already carries
    // the flag.
    points.Of(PointKind::DI)[1].live.alarmAcknowledged = 1;

    // The result tells only whether the message went out; the flags are set even when it is false,
    // as the loop below checks.
    EXPECT_FALSE(AcknowledgeAlarms(points)) << "no alarm program: nothing sent";
    for (std::size_t k = 0; k < kPointKinds; ++k) {
        const auto kind = static_cast<PointKind>(k);
        // The three kinds without the flag must keep 0, which shows that the acknowledgement
        // leaves them alone.
        const bool carriesFlag = kind != PointKind::AO && kind != PointKind::DO && kind != PointKind::TM;
        for (const StationPoint& p : points.Of(kind))
            EXPECT_EQ(p.live.alarmAcknowledged, carriesFlag ? 1 : 0) << "kind " << k;
    }
    EXPECT_EQ(AcknowledgeAllAlarms(points), 0u) << "a second acknowledgement changes nothing";

    // The key names a class whose window is gone.
    PublishAlarmClass("AlarmFrame");
    EXPECT_FALSE(FindProgramWindow(kAlarmProgram));
    EXPECT_FALSE(SendAlarmManu(kAlarmSilence));
}

TEST(AlarmProgram, SilenceAndAcknowledgementReachTheWindowOfThePublishedClass)
{
    ipctest::ScratchSession session;
    // The class name must equal the one published on the next line, because the sender learns the
    // window's name from the registry key.
    ipc::WindowClass window("AlarmFrame");
    PublishAlarmClass("AlarmFrame");
    EXPECT_EQ(FindProgramWindow(kAlarmProgram), "AlarmFrame");

    EXPECT_TRUE(SendAlarmManu(kAlarmSilence));
    auto m = Next(window);
    ASSERT_TRUE(m);
    // The command travels in the third field: silence arrives as 5, and the acknowledgement
    // further down as 6.
    EXPECT_EQ(*m, (ipc::WindowMessage{"AlarmManu", 0, 5, {}}));

    // Here the window exists, so the same call both marks the points and returns true; the message
    // and one AM flag confirm the two effects.
    StationPoints points = Unacknowledged();
    EXPECT_TRUE(AcknowledgeAlarms(points));
    m = Next(window);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (ipc::WindowMessage{"AlarmManu", 0, 6, {}}));
    EXPECT_EQ(points.Of(PointKind::AM)[0].live.alarmAcknowledged, 1);
}
