// Datagrams as they arrive on loopback, against bytes written out here.
#include "controller/publish/station_memory.h"
#include "controller/testing/controller_fixture.h"
#include "controller/testing/point_tables_fixture.h"
#include "controller/testing/run_file_builder.h"
#include "platform/shm/shm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <sys/socket.h>
#include <vector>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace dcs::controller;
using fixture::ControllerFixture;
using fixture::RunFileBuilder;

namespace {

dcs::Bytes emptyRunFile() { return RunFileBuilder().bytes(); }

// u16 7678, station, R + 6, count, records, u16 1424.
dcs::Bytes ioFrame(std::uint16_t station, std::uint16_t count, const dcs::Bytes& records)
{
    dcs::ByteWriter w;
    w.u16(7678);
    w.u16(station);
    // 29 records of 16 bytes give 464 + 6 = 470.
    w.u16(static_cast<std::uint16_t>(records.size() + 6));
    w.u16(count);
    w.bytes(records);
    w.u16(1424);
    return w.take();
}

// An AI record without alarm time takes 2 + 2 + 4 + 4 + 4 = 16 bytes. 29 of them fill 464 bytes of
// records, and the last point goes alone into a second datagram.
TEST(OutputDatagrams, ThirtyAiPointsGiveTwentyNinePlusOneRecords)
{
    fixture::ShmPrefix prefix("io30");
    PointTables p;
    for (int i = 0; i < 30; ++i)
        fixture::addAi(p, 1000 + i, 0.5 * i);
    ControllerFixture f(7, emptyRunFile(), std::move(p));
    ASSERT_TRUE(f.controller->start());
    // The test's own thread takes the place of the scan and the send thread, so each datagram
    // comes from a known call.
    f.controller->scanOnce();
    f.controller->sendPass();

    dcs::ByteWriter first, second;
    for (int i = 0; i < 30; ++i) {
        dcs::ByteWriter& w = i < 29 ? first : second;
        w.u16(0);
        // The length counts what follows it: id, status word and value, 4 bytes each.
        w.u16(12);
        w.i32(1000 + i);
        w.i32(0);
        // Multiples of 0.5 this small are exact in a float, so the comparison can be made byte for
        // byte.
        w.f32(static_cast<float>(0.5 * i));
    }
    EXPECT_EQ(f.ioValue.next(), ioFrame(7, 29, first.take()));
    EXPECT_EQ(f.ioValue.next(), ioFrame(7, 1, second.take()));
    EXPECT_FALSE(f.ioValue.next(100));
}

// One point of every kind and a faceplate block: the AI and the DI in alarm carry their alarm
// time; AM, DM, TM and the block start the second datagram.
TEST(OutputDatagrams, EveryRecordKindInItsDatagram)
{
    fixture::ShmPrefix prefix("iokinds");
    PointTables p;
    // The value 20 lies above the high limit 10 but below the high-high limit 100, so just the
    // first of the two is passed.
    AiPointRecord ai;
    ai.pointId = 1;
    ai.highLimit = 10;
    ai.highHighLimit = 100;
    ai.lowLimit = -100;
    ai.lowLowLimit = -200;
    // Records and states are parallel lists: every record needs its state at the same index.
    p.ai.records.push_back(ai);
    p.ai.states.emplace_back().value = 20; // above its high limit
    fixture::addAo(p, 2, 2.5);
    DiPointRecord di;
    di.pointId = 3;
    di.alarmValue = 1;
    p.di.records.push_back(di);
    p.di.states.emplace_back().value = 1; // its alarm state
    fixture::addDo(p, 4, 1);
    AmPointRecord am;
    am.pointId = 5;
    // With alarms inhibited, AM and DM are expected with status word 0 and no alarm time.
    am.alarmInhibit = 1;
    p.am.records.push_back(am);
    p.am.states.emplace_back().value = 3.5;
    DmPointRecord dm;
    dm.pointId = 6;
    dm.alarmInhibit = 1;
    p.dm.records.push_back(dm);
    p.dm.states.emplace_back().value = -2;
    TmPointRecord tm;
    tm.pointId = 7;
    p.tm.records.push_back(tm);
    p.tm.states.emplace_back().value = 123456;
    RunFileBuilder b;
    b.add({TypeCode::ANMS, 8, {}, {}});
    ControllerFixture f(7, b.bytes(), std::move(p));
    ASSERT_TRUE(f.controller->start());
    f.controller->scanOnce();
    std::int32_t stateWord = 0;
    {
        // The test cannot know the ANMS state word beforehand, so it takes it from the runtime
        // record. This has to happen after the scan and before the send pass, with no further scan
        // between them.
        std::lock_guard l(f.controller->lock());
        stateWord = f.controller->tables().blocks.runtime(TypeCode::ANMS, 0).bytes().get<std::int32_t>(0);
    }
    f.controller->sendPass();

    dcs::ByteWriter partA;
    // An alarm adds the 4-byte time at the end of a record, so the length rises from 12 to 16 here
    // and from 10 to 14 for the DI. The time is the fixed clock of the fixture, not that of the
    // host.
    partA.u16(0); partA.u16(16); partA.i32(1); partA.i32(0x44); partA.f32(20.0f); partA.i32(1700000000);
    partA.u16(3); partA.u16(12); partA.i32(2); partA.i32(0); partA.f32(2.5f);
    partA.u16(4); partA.u16(14); partA.i32(3); partA.i32(0x44); partA.i16(1); partA.i32(1700000000);
    partA.u16(5); partA.u16(10); partA.i32(4); partA.i32(0); partA.i16(1);
    // The first datagram has only 20 + 16 + 18 + 14 = 68 bytes of records, so it is the kind of
    // the AM point and not a lack of room that starts this second one.
    dcs::ByteWriter partB;
    partB.u16(6); partB.u16(12); partB.i32(5); partB.i32(0); partB.f32(3.5f);
    partB.u16(7); partB.u16(10); partB.i32(6); partB.i32(0); partB.i16(-2);
    partB.u16(8); partB.u16(12); partB.i32(7); partB.i32(0); partB.i32(123456);
    partB.u16(9); partB.u16(12); partB.u16(7); partB.u16(3); partB.i32(8); partB.i32(stateWord); // ANMS: 3
    EXPECT_EQ(f.ioValue.next(), ioFrame(7, 4, partA.take()));
    EXPECT_EQ(f.ioValue.next(), ioFrame(7, 4, partB.take()));
    EXPECT_FALSE(f.ioValue.next(100));
}

TEST(OutputDatagrams, StationAndControllerStatus)
{
    fixture::ShmPrefix prefix("status");
    ControllerFixture f(7, emptyRunFile(), {});
    ASSERT_TRUE(f.controller->start());
    f.controller->scanOnce();
    dcs::ByteWriter station;
    for (std::int32_t v : {7657, 7, 1, 0, 1, 2, 1, 1, 0, 1, 1215})
        station.i32(v);
    EXPECT_EQ(f.stationStatus.next(), station.take());
    // Written as little-endian bytes; the 20 in the second field is the length of the whole
    // packet, and the station number 7 follows it.
    const dcs::Bytes running = {0x53, 0x08, 20, 0, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x08};
    EXPECT_EQ(f.controllerStatus.next(), running);

    f.controller->flags().run = 0;
    f.controller->flags().icLoading = 1;
    f.controller->flags().snapshotSaving = 1;
    f.controller->scanOnce();
    EXPECT_TRUE(f.stationStatus.next());
    // Against the packet above, byte 8 falls to 0 with the run flag, while bytes 10 and 16 rise
    // with the two flags set to 1. Both status datagrams still go out with run at 0.
    const dcs::Bytes frozen = {0x53, 0x08, 20, 0, 7, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0x61, 0x08};
    EXPECT_EQ(f.controllerStatus.next(), frozen);
}

TEST(OutputDatagrams, NexloMemoryAndDatagramsOfFortyAoAndTenDo)
{
    fixture::ShmPrefix prefix("nexlo");
    PointTables p;
    for (int i = 0; i < 40; ++i)
        fixture::addAo(p, 300 + i, i + 0.25);
    for (int i = 0; i < 10; ++i)
        fixture::addDo(p, 500 + i, i % 2);
    // The last argument gives the points a station number other than that of the settings. The
    // shared memory is named after the 9 of the points, while the datagrams carry the 4 of the
    // settings.
    ControllerFixture f(4, emptyRunFile(), std::move(p), 9);
    ASSERT_TRUE(f.controller->start());
    f.controller->scanOnce();

    dcs::ByteWriter memory, first, second;
    memory.i32(40);
    memory.i32(10);
    for (int i = 0; i < 40; ++i) {
        dcs::ByteWriter one;
        one.u16(3);
        one.u16(12);
        one.i32(300 + i);
        one.i32(0);
        one.f32(static_cast<float>(i + 0.25));
        memory.bytes(one.take());
    }
    for (int i = 0; i < 10; ++i) {
        // A DO record has a 2-byte value, so it takes 4 + 10 = 14 bytes against the 16 of an AO
        // record.
        memory.u16(5);
        memory.u16(10);
        memory.i32(500 + i);
        memory.i32(0);
        memory.i16(static_cast<std::int16_t>(i % 2));
    }
    const dcs::Bytes expected = memory.take();
    // Two counts, then 40 records of 16 bytes and 10 of 14: 788 bytes. The mapped area is far
    // larger, so the comparison stops there.
    ASSERT_EQ(expected.size(), 8u + 640 + 140);
    const auto area = dcs::SharedMemory::open(nexloMemoryName(9), 0, dcs::SharedMemory::Access::ReadOnly);
    EXPECT_EQ(dcs::Bytes(area.data(), area.data() + expected.size()), expected);

    const dcs::Bytes records(expected.begin() + 8, expected.end());
    // The datagrams carry the records of the memory without its two counts. The first takes 29 AO
    // records, 29 * 16 = 464 bytes; the other 11 share the second with the 10 DO records, which
    // makes 21.
    EXPECT_EQ(f.nexlo.next(), ioFrame(4, 29, dcs::Bytes(records.begin(), records.begin() + 464)));
    EXPECT_EQ(f.nexlo.next(), ioFrame(4, 21, dcs::Bytes(records.begin() + 464, records.end())));
    EXPECT_FALSE(f.nexlo.next(100));
}

// A watched page with ADD (12.5) and AND (1); a block on another page is not sent.
TEST(OutputDatagrams, MonitoringOfAWatchedPage)
{
    fixture::ShmPrefix prefix("monitor");
    RunFileBuilder b;
    b.add({TypeCode::ADD, 40, {}, {12.5, 0, 0, 0, 1, 1, 1, 1}, 3});
    b.add({TypeCode::AND, 41, {}, {1, 1, 1, 1}, 3});
    b.add({TypeCode::ADD, 42, {}, {1, 0, 0, 0, 1, 1, 1, 1}, 4});
    ControllerFixture f(7, b.bytes(), {});
    ASSERT_TRUE(f.controller->start());
    f.controller->scanOnce();
    f.controller->sendPass();
    EXPECT_FALSE(f.blockMonitor.next(100)) << "no watched page, no datagram";

    {
        // No thread runs here, but the tables are changed under the lock as their users are bound
        // to do.
        std::lock_guard l(f.controller->lock());
        auto& t = f.controller->tables();
        t.pages.raise(3);
        t.pages.raise(600); // no such page
        // The AND's own routine comes with the logic group; its output is set here.
        t.blocks.value(TypeCode::AND, 0).setDigitalOutput(0, 1);
    }
    f.controller->scanOnce();
    f.controller->sendPass();
    dcs::ByteWriter w;
    w.u16(7656);
    w.u16(7);
    // The ADD record takes 16 bytes and the AND record 14; with the 2 bytes of the record count
    // that makes 32. The IO frames add 6 to their records instead.
    w.u16(32);
    w.u16(2);
    w.i32(40);
    w.i32(0);
    // Each record lists its analog outputs and then its digital ones, both with a count in front:
    // ADD has one analog and no digital output, AND the reverse.
    w.u16(1);
    w.f32(12.5f);
    w.u16(0);
    w.i32(41);
    w.i32(0);
    w.u16(0);
    w.u16(1);
    w.u16(1);
    w.u16(1214);
    EXPECT_EQ(f.blockMonitor.next(), w.take());
    EXPECT_FALSE(f.blockMonitor.next(100));
}

TEST(OutputDatagrams, MonitoringShowsTheOverflowBitAndSplitsAbove452Bytes)
{
    fixture::ShmPrefix prefix("monitor30");
    RunFileBuilder b;
    // Only the first block goes over the range, with 3000000, so its record alone is checked for
    // the clamped value and the overflow bit.
    for (int i = 0; i < 30; ++i)
        b.add({TypeCode::ADD, 100 + i, {}, {i == 0 ? 3000000.0 : 1.0, 0, 0, 0, 1, 1, 1, 1}, 2});
    ControllerFixture f(7, b.bytes(), {});
    ASSERT_TRUE(f.controller->start());
    f.controller->tables().pages.raise(2);
    f.controller->scanOnce();
    f.controller->sendPass();
    const auto first = f.blockMonitor.next();
    const auto second = f.blockMonitor.next();
    ASSERT_TRUE(first && second);
    // 28 records make 448 bytes, not yet above 452, so a 29th still goes in. With 464 bytes the
    // limit is passed and the last block opens the next datagram. The other 10 bytes are the four
    // leading fields and the end mark.
    EXPECT_EQ(first->size(), 10u + 29 * 16);
    EXPECT_EQ(second->size(), 10u + 16);
    dcs::ByteReader r(*first);
    // Skips the four 16-bit fields in front of the first record.
    r.skip(8);
    EXPECT_EQ(r.i32(), 100);
    EXPECT_EQ(r.i32(), 1); // overflow-high bit of output 0
    EXPECT_EQ(r.u16(), 1);
    EXPECT_EQ(r.f32(), 1000000.0f);
}

// Station 1 publishes a NETAO value, station 2 reads it into its NETAI after one scan each.
TEST(StationMemories, NetAoReachesNetAiOfAnotherStation)
{
    fixture::ShmPrefix prefix("net");
    RunFileBuilder one;
    one.add({TypeCode::NETAO, 100, {}, {42.25}}); // unconnected inputs: their constants are the values
    one.add({TypeCode::NETDO, 101, {}, {1}});
    RunFileBuilder two;
    two.add({TypeCode::NETAI, 200, {}, {1, 100}});
    two.add({TypeCode::NETDI, 201, {}, {1, 101}});
    two.add({TypeCode::NETAI, 202, {}, {1, 555}}); // a block id station 1 does not publish
    two.add({TypeCode::NETAI, 203, {}, {77, 100}}); // no such station
    ControllerFixture a(1, one.bytes(), {});
    ControllerFixture b(2, two.bytes(), {});
    ASSERT_TRUE(a.controller->start());
    ASSERT_TRUE(b.controller->start());
    // Station 77 lies outside 1..50, so it is reported at start-up and block 203 never gets a
    // value.
    EXPECT_NE(b.log.text().find("peer station 77"), std::string::npos);
    a.controller->scanOnce();
    b.controller->scanOnce();
    // value() counts within one block type in the order of the run file: NETAI 200, 202 and 203
    // are 0, 1 and 2, and NETDI 201 is 0 of its own type.
    EXPECT_DOUBLE_EQ(b.controller->tables().blocks.value(TypeCode::NETAI, 0).analogOutput(0), 42.25);
    EXPECT_EQ(b.controller->tables().blocks.value(TypeCode::NETDI, 0).digitalOutput(0), 1);
    EXPECT_DOUBLE_EQ(b.controller->tables().blocks.value(TypeCode::NETAI, 1).analogOutput(0), 0.0);
    EXPECT_DOUBLE_EQ(b.controller->tables().blocks.value(TypeCode::NETAI, 2).analogOutput(0), 0.0);

    // The own area of station 1, byte for byte.
    dcs::ByteWriter w;
    // 28 bytes in all: 8 for the counts, 12 for the analog entry and 8 for the digital one. No
    // padding stands before the 8-byte value, which starts at byte 12.
    w.i32(1);
    w.i32(1);
    w.i32(100);
    w.f64(42.25);
    w.i32(101);
    w.i32(1);
    const dcs::Bytes expected = w.take();
    const auto area = dcs::SharedMemory::open(stationMemoryName(1), 0, dcs::SharedMemory::Access::ReadOnly);
    EXPECT_EQ(dcs::Bytes(area.data(), area.data() + expected.size()), expected);
}

// An orderly end withdraws the own area's entries (counts 0): a reader keeps the outputs it
// has, as during a restart, and a station started later reads no stale values.
TEST(StationMemories, OrderlyEndWithdrawsTheValues)
{
    fixture::ShmPrefix prefix("withdraw");
    RunFileBuilder one;
    one.add({TypeCode::NETAO, 100, {}, {42.25}});
    one.add({TypeCode::NETDO, 101, {}, {1}});
    RunFileBuilder two;
    two.add({TypeCode::NETAI, 200, {}, {1, 100}});
    two.add({TypeCode::NETDI, 201, {}, {1, 101}});
    ControllerFixture a(1, one.bytes(), {});
    ControllerFixture b(2, two.bytes(), {});
    ASSERT_TRUE(a.controller->start());
    ASSERT_TRUE(b.controller->start());
    a.controller->scanOnce();
    b.controller->scanOnce();
    ASSERT_DOUBLE_EQ(b.controller->tables().blocks.value(TypeCode::NETAI, 0).analogOutput(0), 42.25);
    a.controller->shutdown();
    {
        const auto area = dcs::SharedMemory::open(stationMemoryName(1), 0, dcs::SharedMemory::Access::ReadOnly);
        // With both counts at 0 a reader finds no entry, whatever bytes still follow them.
        EXPECT_EQ(dcs::loadLE<std::int32_t>(area.data()), 0);
        EXPECT_EQ(dcs::loadLE<std::int32_t>(area.data() + 4), 0);
    }
    b.controller->scanOnce();
    EXPECT_DOUBLE_EQ(b.controller->tables().blocks.value(TypeCode::NETAI, 0).analogOutput(0), 42.25);
    EXPECT_EQ(b.controller->tables().blocks.value(TypeCode::NETDI, 0).digitalOutput(0), 1);

    // Station 3 has no earlier output to keep, so a stale 42.25 in the area would show at once,
    // which it could not in station 2.
    RunFileBuilder three;
    three.add({TypeCode::NETAI, 300, {}, {1, 100}});
    ControllerFixture c(3, three.bytes(), {});
    ASSERT_TRUE(c.controller->start());
    c.controller->scanOnce();
    EXPECT_DOUBLE_EQ(c.controller->tables().blocks.value(TypeCode::NETAI, 0).analogOutput(0), 0.0)
        << "nothing of the ended station";
}

// A peer area whose counts claim more entries than it holds is read only as far as it goes.
TEST(StationMemories, PeerCountsBeyondTheAreaAreBounded)
{
    fixture::ShmPrefix prefix("bounds");
    {
        // The mapping closes with this block, but the area stays under its name for the controller
        // to open.
        auto peer = dcs::SharedMemory::createOrOpen(stationMemoryName(3), kStationMemorySize);
        // 100000 analog entries of 12 bytes would need 1200000 bytes, while the 24000 of the area
        // hold (24000 - 8) / 12 = 1999. The digital entries would start behind all of them,
        // outside the area, so the NETDI finds nothing and stays at 0.
        dcs::storeLE<std::int32_t>(peer.data(), 100000);
        dcs::storeLE<std::int32_t>(peer.data() + 4, 100000);
        dcs::storeLE<std::int32_t>(peer.data() + 8, 7);
        dcs::storeLE<double>(peer.data() + 12, 3.5);
    }
    RunFileBuilder b;
    b.add({TypeCode::NETAI, 200, {}, {3, 7}});
    b.add({TypeCode::NETDI, 201, {}, {3, 7}});
    ControllerFixture f(2, b.bytes(), {});
    ASSERT_TRUE(f.controller->start());
    f.controller->scanOnce();
    EXPECT_DOUBLE_EQ(f.controller->tables().blocks.value(TypeCode::NETAI, 0).analogOutput(0), 3.5);
    EXPECT_EQ(f.controller->tables().blocks.value(TypeCode::NETDI, 0).digitalOutput(0), 0);
}

// The scan and send threads with a worker writing point values under the lock meanwhile; the
// end stops, wakes and joins them all.
TEST(Controller, ThreadsScanSendAndEndInOrder)
{
    fixture::ShmPrefix prefix("threads");
    PointTables p;
    fixture::addAi(p, 1, 0.0);
    RunFileBuilder b;
    b.add({TypeCode::ADD, 10, {{10, 1}}, {0, 1, 0, 0, 1, 1, 1, 1}});
    ControllerFixture f(6, b.bytes(), std::move(p), -1, true);
    std::atomic<bool> workerEnded{false};
    ASSERT_TRUE(f.controller->start());
    Controller& c = *f.controller;
    // No wake function is needed, since the body looks at stopping() in every round. It takes the
    // lock anew each time, which gives the scan and the send pass their turn.
    c.startWorker(
        [&] {
            while (!c.stopping()) {
                std::lock_guard l(c.lock());
                c.tables().points.ai.states[0].value += 1;
            }
            workerEnded = true;
        });
    // 1500 ms leave room for up to three scan periods of 500 ms. Two status datagrams show that
    // the scan thread goes on after its first scan.
    EXPECT_TRUE(f.stationStatus.next(1500));
    EXPECT_TRUE(f.stationStatus.next(1500));
    EXPECT_TRUE(f.ioValue.next(1500));
    c.stopCommand();
    EXPECT_FALSE(c.scanning());
    EXPECT_EQ(c.flags().receiveEnabled.load(), 0);
    c.shutdown();
    // No wait is needed: shutdown() has joined the worker, so its last store is done.
    EXPECT_TRUE(workerEnded);
    EXPECT_GE(c.scanCount(), 2u);
}

// An exception in the scan thread is logged, stops the scans and is reported, instead of ending
// the process without a word.
TEST(Controller, ScanThreadErrorStopsTheScansAndIsReported)
{
    fixture::ShmPrefix prefix("fatal");
    std::atomic<int> calls{0};
    std::atomic<bool> reported{false};
    ControllerHooks hooks;
    hooks.processCommands = [&](Controller&) {
        // The first scan passes and the second throws, so the error strikes a thread that is
        // already running in its rhythm.
        if (++calls == 2)
            throw std::runtime_error("table damaged");
    };
    ControllerFixture f(7, emptyRunFile(), {}, -1, true, hooks, [&] { reported = true; });
    Controller& c = *f.controller;
    ASSERT_TRUE(c.start());
    // Waits at most 3000 * 10 ms = 30 s and ends as soon as the error is reported.
    for (int i = 0; i < 3000 && !reported; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(reported);
    // threadFailed() turns the timer off and sets the failed flag before it calls onFatal, so both
    // must hold once `reported` is seen.
    EXPECT_TRUE(c.failed());
    EXPECT_FALSE(c.scanning());
    EXPECT_NE(f.log.text().find("scan thread ended by an error: table damaged"), std::string::npos) << f.log.text();
    const auto scans = c.scanCount();
    // Longer than one scan period of 500 ms, so a scan thread still alive would have counted on.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(c.scanCount(), scans) << "no scan after the error";
    EXPECT_EQ(calls.load(), 2);
    // shutdown() takes the controller lock at its end. That works because the exception released
    // it on its way out of scanOnce().
    c.shutdown();
}

// The datagram sockets of the controller may send to broadcast addresses (the destination of
// Zalto.txt is one): every datagram socket that start() opens has SO_BROADCAST set.
TEST(Controller, DatagramSocketsMayBroadcast)
{
    fixture::ShmPrefix prefix("broadcast");
    auto datagramSockets = [] {
        std::set<int> fds;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int fd = std::stoi(entry.path().filename().string());
            int type = 0;
            socklen_t len = sizeof type;
            // getsockopt() fails on descriptors that are not sockets, such as files, and so sorts
            // them out along with stream sockets.
            if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) == 0 && type == SOCK_DGRAM)
                fds.insert(fd);
        }
        return fds;
    };
    ControllerFixture f(8, emptyRunFile(), {});
    // Taken after the fixture is built, so that sockets it already holds are not counted as opened
    // by start().
    const std::set<int> before = datagramSockets();
    ASSERT_TRUE(f.controller->start());
    std::vector<int> opened;
    for (int fd : datagramSockets())
        if (!before.contains(fd))
            opened.push_back(fd);
    EXPECT_EQ(opened.size(), 4u) << "two status sockets, the exchange and the send socket";
    for (int fd : opened) {
        int on = 0;
        socklen_t len = sizeof on;
        ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, &len), 0);
        EXPECT_NE(on, 0) << "socket " << fd;
    }
}

} // namespace
