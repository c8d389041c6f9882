/*
 * Pins down the state file format and the restore rules against small stations built in memory.
 * Expected files are written by hand or images built record by record, then passed through
 * captureState, encodeStateFile, decodeStateFile and restoreState, and the tables are read back.
 * Further tests damage a good file at known offsets and expect decoding to refuse it, or zero part
 * of a runtime record and expect the block to go on without a jump. The last tests cover file
 * names and the deletion of a station's files.
 */
#include "controller/state/state_files.h"
#include "platform/file/file.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/temp_folder.h"
#include "controller/testing/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dcs::controller;
using dcs::Bytes;
using dcs::ByteWriter;

namespace {

using enum dcs::runfile::TypeCode;
constexpr std::int32_t AI_KIND = 0;

// Records and states must stay the same length, since index i of both describes one point.
// Repeated ids are allowed, and one test relies on that.
PointTables aiPoints(std::initializer_list<std::int32_t> ids)
{
    PointTables p;
    for (std::int32_t id : ids) {
        AiPointRecord r;
        r.pointId = id;
        p.ai.records.push_back(r);
        p.ai.states.emplace_back();
    }
    return p;
}

// ADD blocks with the given ids: AO1 = AI1 + AI2 of constants 1.5 and 2.
Bytes adds(std::initializer_list<std::int32_t> ids)
{
    fixture::RunFileBuilder b;
    for (std::int32_t id : ids)
        b.add({ADD, id, {}, {1.5, 2, 0, 0, 1, 1, 0, 0}});
    return b.bytes();
}

// Builds the expected file field by field and compares it byte for byte, so any change of record
// layout or section order shows here.
TEST(StateFile, TwoAiPointsAndOneAdd)
{
    fixture::TestStation s(adds({10}), aiPoints({11, 12}));
    auto& ai = s.tables->points.ai.states;
    ai[0].flags = kHoldBit;
    ai[0].value = 3.25;
    ai[0].fileOffset = 777;
    ai[1].value = -1.0;
    s.scans(1);

    ByteWriter w;
    // The AI count followed by eight zero counts: nine integers, so the first point begins at byte
    // 36.
    w.i32(2);
    for (int k = 1; k < 9; ++k)
        w.i32(0);
    // AI 11: flags, previousFlags, sentValue, previousValue, value ... fileOffset at 100.
    w.i32(11);
    // The value of kHoldBit, as set in the flags above. The AI state record is 104 bytes: value at
    // 24, fileOffset at 100.
    w.i32(0x80);
    w.zeros(20);
    w.f64(3.25);
    w.zeros(68);
    w.i32(777);
    w.i32(12);
    // Second point, same layout: the value again at 24, then 72 bytes up to 104, the fileOffset
    // among them left at 0.
    w.zeros(24);
    w.f64(-1.0);
    w.zeros(72);
    // 36 bytes of counts plus two points of 4 + 104 bytes each.
    ASSERT_EQ(w.size(), 252u);
    w.i32(1); // total blocks
    w.i32(1); // K, at 256
    // ADD section at 260: code, count, id, runtime (counter 1, status 0, held 3.5, recordOffset 12
    // = the record's place in the run file, no connected inputs), value record.
    w.i32(dcs::runfile::code(ADD));
    w.i32(1);
    w.i32(10);
    // The runtime record is 56 bytes: counter at 0, held value at 24, recordOffset at 32. With its
    // id at 268 it covers bytes 272 to 327.
    w.i32(1);
    w.zeros(20);
    w.f64(3.5);
    w.i32(12);
    w.zeros(20);
    // The value record is 192 bytes. Inputs 1 and 2 come first, the other six analog and eight
    // digital inputs follow as zeros, and AO1 = 1.5 + 2 = 3.5 lands at byte 96.
    w.f64(1.5);
    w.f64(2.0);
    w.zeros(6 * 8 + 8 * 4);
    w.f64(3.5);
    w.zeros(3 * 8 + 4 * 4 + 4 * 8 + 4 * 4);
    const Bytes expected = w.take();
    // 260 + 12 for code, count and id, + 56 + 192 = 520.
    ASSERT_EQ(expected.size(), 520u);

    const Bytes file = encodeStateFile(captureState(*s.tables));
    EXPECT_EQ(file, expected);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(file.data() + 256), 1);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(file.data() + 260), dcs::runfile::code(ADD));
}

TEST(StateFile, StationWithPointsOnlyEndsAfterTheBlockCounts)
{
    fixture::TestStation s(fixture::RunFileBuilder().bytes(), aiPoints({1}));
    const Bytes file = encodeStateFile(captureState(*s.tables));
    // Nine counts (36), one AI point (4 + 104), then total block count and section count, both 0,
    // at 144 and 148. No section bytes follow.
    ASSERT_EQ(file.size(), 36u + 108u + 8u);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(file.data() + 144), 0);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(file.data() + 148), 0);
}

TEST(StateFile, SectionsFollowTheWriterOrder)
{
    fixture::RunFileBuilder b;
    // Added in an order unlike the writer's, so the sequence of codes below can only come from
    // kStateSectionOrder.
    b.add({TypeCode::STEPCTL, 1, {}, {}}).add({ADD, 2, {}, {}}).add({TypeCode::DEVICE, 3, {}, {}}).add({TypeCode::PID, 4, {}, {}});
    fixture::TestStation s(b.bytes());
    const StateImage image = captureState(*s.tables);
    std::vector<std::int32_t> codes;
    for (const auto& k : image.kinds)
        codes.push_back(k.typeCode);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{dcs::runfile::code(ADD), dcs::runfile::code(PID),
                                                dcs::runfile::code(STEPCTL), dcs::runfile::code(DEVICE)}));
    // Every section costs 8 bytes for code and count, then per instance 4 for the id plus its
    // runtime and value records; these sizes differ by kind. The sum here is 1404.
    EXPECT_EQ(encodeStateFile(image).size(), 36u + 8u + 4 * 8u + (4 + 56 + 192) + (4 + 144 + 192) + (4 + 216 + 216) +
                                                 (4 + 152 + 144));
}

// Round trip of a station with two points and two blocks, one of them forced, after the tables
// have been moved away from the saved state.
TEST(StateFile, SaveThenLoadRestoresTheSavedState)
{
    fixture::TestStation s(adds({10, 20}), aiPoints({11, 12}));
    s.scans(2);
    s.tables->points.ai.states[1].value = 8.5;
    // The integer at byte 16 of the runtime record carries the output force bits. With bit 0 set,
    // the next scan puts the forced 42 on AO1 instead of 3.5.
    s.runtime(ADD, 20).bytes().set<std::uint32_t>(16, outputForceBit(0));
    s.value(ADD, 20).setForcedAnalog(0, 42);
    s.scans(1);
    const Bytes file = encodeStateFile(captureState(*s.tables));
    // Collects the runtime state and value records of both blocks, so that one comparison covers
    // everything a restore should bring back.
    auto snapshot = [&] {
        std::vector<std::uint8_t> all;
        for (std::int32_t id : {10, 20}) {
            const auto rt = s.runtime(ADD, id).stateBytes();
            const auto v = s.value(ADD, id).bytes().bytes();
            all.insert(all.end(), rt.begin(), rt.end());
            all.insert(all.end(), v.begin(), v.end());
        }
        return all;
    };
    // Taken with no scan since the capture, so it matches what the file holds.
    const auto saved = snapshot();

    s.tables->points.ai.states[1].value = -3;
    s.runtime(ADD, 20).bytes().set<std::uint32_t>(16, 0);
    s.scans(3);
    // Guards the test itself: if the tables had not changed, the equality after the restore would
    // prove nothing.
    ASSERT_NE(snapshot(), saved);
    const RestoreReport r = restoreState(*s.tables, decodeStateFile(file));
    EXPECT_EQ(r.pointsRestored, 2u);
    EXPECT_EQ(r.blocksRestored, 2u);
    EXPECT_EQ(r.unmatchedRecords, 0u);
    EXPECT_EQ(snapshot(), saved);
    EXPECT_EQ(s.tables->points.ai.states[1].value, 8.5);
    // Read without another scan, so the 42 comes straight from the restored value record.
    EXPECT_EQ(s.ao(ADD, 20), 42) << "the force returns with the state";
}

// File and station overlap only in part and in a different order. Each value is derived from its
// record's id, so a value in the wrong place gives away a match by position.
TEST(StateFile, RecordsMatchByIdNotByPosition)
{
    // The file: AI 2, 9, 2, 1 and ADD 30, 10; the station: AI 1, 2, 3 and ADD 10, 20.
    StateImage image;
    auto aiRecord = [](double value) {
        std::vector<std::uint8_t> b(sizeof(AiPointState));
        AiPointState st;
        st.value = value;
        encodePointState(st, b);
        return b;
    };
    auto& ai = image.points[AI_KIND];
    for (auto [id, value] : {std::pair{2, 2.0}, {9, 9.0}, {2, 22.0}, {1, 1.0}}) {
        ai.ids.push_back(id);
        const auto rec = aiRecord(value);
        ai.records.insert(ai.records.end(), rec.begin(), rec.end());
    }
    StateImage::KindSection add;
    add.typeCode = dcs::runfile::code(ADD);
    for (std::int32_t id : {30, 10}) {
        add.ids.push_back(id);
        std::vector<std::uint8_t> rt(56, 0), v(192, 0);
        // Byte 96 is AO1. Storing the id there makes ADD 10 read 10.0 if it received its own
        // record and 30 if it received the other one.
        dcs::storeLE<double>(v.data() + 96, id);
        add.runtime.insert(add.runtime.end(), rt.begin(), rt.end());
        add.values.insert(add.values.end(), v.begin(), v.end());
    }
    image.kinds.push_back(add);

    fixture::TestStation s(adds({10, 20}), aiPoints({1, 2, 3}));
    // Marks AI 3 and ADD 20, which the file lacks, so the checks below can tell that they were
    // left alone.
    s.tables->points.ai.states[2].value = 33;
    s.value(ADD, 20).setAnalogOutput(0, 7);
    const RestoreReport r = restoreState(*s.tables, decodeStateFile(encodeStateFile(image)));
    EXPECT_EQ(s.tables->points.ai.states[0].value, 1.0);
    EXPECT_EQ(s.tables->points.ai.states[1].value, 2.0) << "the first record of a duplicate id";
    EXPECT_EQ(s.tables->points.ai.states[2].value, 33) << "not in the file: kept";
    EXPECT_EQ(s.ao(ADD, 10), 10.0);
    EXPECT_EQ(s.ao(ADD, 20), 7) << "not in the file: kept";
    // The station has a single AI 2, which the first record (2.0) uses up, so the later one (22.0)
    // finds no free point and counts as unmatched.
    EXPECT_EQ(r.unmatchedRecords, 3u) << "AI 9, the second AI 2 and ADD 30";

    // Two current points with one id take the file's records in order.
    fixture::TestStation twins(adds({}), aiPoints({2, 2}));
    restoreState(*twins.tables, image);
    EXPECT_EQ(twins.tables->points.ai.states[0].value, 2.0);
    EXPECT_EQ(twins.tables->points.ai.states[1].value, 22.0);
}

TEST(StateFile, RestoredInstanceThatNeverRanHasItsInputsConnected)
{
    // ADD 2 reads ADD 1's output; the state is loaded before either has executed.
    fixture::RunFileBuilder b;
    // ADD 2 takes its first input from output 1 of block 1 and has constant 0 for the second, so
    // it should give 3.5 + 0.
    b.add({ADD, 1, {}, {1.5, 2, 0, 0, 1, 1, 0, 0}}).add({ADD, 2, {{1, 1}}, {0, 0, 0, 0, 1, 0, 0, 0}});
    fixture::TestStation saved(b.bytes());
    saved.scans(2);
    fixture::TestStation fresh(b.bytes());
    restoreState(*fresh.tables, captureState(*saved.tables));
    // Wipes the restored input value. The 3.5 after the scan can then only have come over the
    // connection, not from the saved record.
    fresh.value(ADD, 2).setAnalogInput(0, 0);
    fresh.scans(1);
    EXPECT_EQ(fresh.ao(ADD, 2), 3.5);
}

// The offset belongs to the station's own tables, so loading another station's state must bring
// the value 6 but leave 2000 in place.
TEST(StateFile, PointsKeepTheirOwnFileOffset)
{
    fixture::TestStation from(adds({}), aiPoints({4}));
    from.tables->points.ai.states[0].fileOffset = 1000;
    from.tables->points.ai.states[0].value = 6;
    fixture::TestStation to(adds({}), aiPoints({4}));
    to.tables->points.ai.states[0].fileOffset = 2000;
    restoreState(*to.tables, captureState(*from.tables));
    EXPECT_EQ(to.tables->points.ai.states[0].value, 6);
    EXPECT_EQ(to.tables->points.ai.states[0].fileOffset, 2000);
}

// One kind of damage to a good file, with a piece of the message the decoder must give for it.
struct DamagedCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* message;
};

// Found by GoogleTest when it prints a parameter, so failures show the case's name rather than raw
// bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

// A good file: one AI point, one ADD (sections at 148).
Bytes goodFile()
{
    // The resulting 412 bytes: counts at 0, AI point at 36, total blocks at 144, section count at
    // 148, type code at 152, instance count at 156, block id at 160, then the two records.
    fixture::TestStation s(adds({10}), aiPoints({1}));
    return encodeStateFile(captureState(*s.tables));
}

TEST_P(DamagedFiles, AreRefusedWithoutChangingAnything)
{
    Bytes file = goodFile();
    // The damages below write to fixed offsets, so a changed layout must stop the test here before
    // they hit the wrong field.
    ASSERT_EQ(file.size(), 36u + 108 + 8 + 8 + 4 + 56 + 192);
    GetParam().damage(file);
    try {
        // Decoding gets only the bytes and no tables, so a refusal here comes before any state
        // could change. An exception of another type also fails the test.
        decodeStateFile(file);
        FAIL() << "accepted";
    } catch (const StateFileError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Offset 4 is the RT count and 28 the DM count. The count 0x7fffffff times a record size does not
// fit 32 bits, so the bounds check must not wrap. Behind the section count 260 bytes remain, too
// few for the 800 that 100 section heads alone need. One instance takes 4 + 56 + 192 = 252 bytes,
// just what follows the instance count: a count of 2 runs over, and so does a count of 1 once a
// byte is cut.
INSTANTIATE_TEST_SUITE_P(
    StateFile, DamagedFiles,
    ::testing::Values(
        DamagedCase{"Empty", [](Bytes& b) { b.clear(); }, "point counts"},
        DamagedCase{"ShortPointSection", [](Bytes& b) { b.resize(100); }, "AI points beyond the end"},
        DamagedCase{"NegativeCount", [](Bytes& b) { dcs::storeLE<std::int32_t>(b.data() + 4, -1); }, "negative point count"},
        DamagedCase{"HugeCount", [](Bytes& b) { dcs::storeLE<std::int32_t>(b.data() + 28, 0x7fffffff); },
                    "DM points beyond the end"},
        DamagedCase{"NoBlockCounts", [](Bytes& b) { b.resize(148); }, "before the block counts"},
        DamagedCase{"TooManySections", [](Bytes& b) { dcs::storeLE<std::int32_t>(b.data() + 148, 100); },
                    "kind section count 100 beyond"},
        DamagedCase{"UnknownTypeCode", [](Bytes& b) { dcs::storeLE<std::int32_t>(b.data() + 152, 31); },
                    "unknown type code 31"},
        DamagedCase{"InstancesBeyondTheEnd", [](Bytes& b) { dcs::storeLE<std::int32_t>(b.data() + 156, 2); },
                    "instance count 2 beyond"},
        DamagedCase{"CutInARecord", [](Bytes& b) { b.pop_back(); }, "instance count 1 beyond"},
        DamagedCase{"BytesBehindTheEnd", [](Bytes& b) { b.push_back(0); }, "1 bytes behind the last kind section"}),
    [](const auto& info) { return std::string(info.param.name); });

// A block that keeps state in bytes of its runtime record that older state files leave 0: its
// one-block station scanned with the inputs, saved with those bytes 0, loaded into a fresh station
// and scanned on with one more input.
struct ZeroedStateCase {
    const char* name;
    dcs::runfile::TypeCode code;
    // The input must come first because the test drives the block by overwriting this one field of
    // its parameter record.
    std::vector<double> fields; // the input constant first
    std::vector<double> inputs; // one per scan before the save
    // Offset from the start of the runtime section, which is also the start of the record since
    // the station has a single block.
    std::size_t zeroAt;         // 8 bytes zeroed in the saved runtime record
    double inputAfter;          // the input after loading
    int scansAfter;
    double expected;            // AO1 after them
};

void PrintTo(const ZeroedStateCase& c, std::ostream* os) { *os << c.name; }

class ZeroedState : public ::testing::TestWithParam<ZeroedStateCase> {};

TEST_P(ZeroedState, LoadsWithoutAJump)
{
    const ZeroedStateCase& c = GetParam();
    fixture::RunFileBuilder b;
    b.add({c.code, 1, {}, c.fields});
    fixture::TestStation s(b.bytes());
    // setInput writes through this pointer, so the same helper drives the saved station first and
    // the fresh one after p is moved.
    auto* p = &s;
    // Changes the constant at byte 192 of the parameter record, where the first field stands; the
    // next scan takes it as the input.
    auto setInput = [&](double x) { p->tables->blocks.parameter(c.code, p->instance(c.code, 1)).setField<double>(192, x); };
    for (double x : c.inputs) {
        setInput(x);
        s.scans(1);
    }
    StateImage image = captureState(*s.tables);
    ASSERT_EQ(image.kinds.size(), 1u);
    // Done on the image before encoding, so the zeroed record passes through the file format as a
    // real file's would.
    std::fill_n(image.kinds[0].runtime.begin() + static_cast<std::ptrdiff_t>(c.zeroAt), 8, 0);
    const StateImage loaded = decodeStateFile(encodeStateFile(image));

    fixture::TestStation t(b.bytes());
    p = &t;
    ASSERT_EQ(restoreState(*t.tables, loaded).blocksRestored, 1u);
    // Set before the first scan of the fresh station, so that scan already works with the restored
    // state and the new input together.
    setInput(c.inputAfter);
    t.scans(c.scansAfter);
    EXPECT_DOUBLE_EQ(t.ao(c.code, 1), c.expected);
}

// In each case the expected output needs the saved state. For HYLOOP the input 0.5 lies within the
// zone of 1, so it cannot choose between 10 and -10 itself; only the restored record can tell that
// the block came from above. For DTF the input goes from 1 to 2 after loading: an output of 1
// would mean it still waits for its old sample clock, 2 that it has sampled again.
INSTANTIATE_TEST_SUITE_P(
    StateFile, ZeroedState,
    ::testing::Values(
        // Gap 5, Y 100: from 6 down to 4 the output follows at 4 + 5 and stays there.
        ZeroedStateCase{"GearBacklash", GEARBL, {0, 5, 100}, {6, 4, 4}, 0, 4, 1, 9},
        // Zone 1, Y1 10, Y2 -10: falling from 2 into the zone keeps Y1 while the input stands.
        ZeroedStateCase{"Hysteresis", HYLOOP, {0, 1, 10, -10}, {2, 0.5, 0.5}, 0, 0.5, 1, 10},
        // Pass-through sampled every second: with its scan time 0 and its sample clock 20 s ahead
        // it samples again within a sample time (a new input shows).
        ZeroedStateCase{"DiscreteTransferFunction", DTF, {0, 0, 1, 0, 0, 1, 1.0}, std::vector<double>(41, 1.0), 0, 2,
                        4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateFile, UnmatchedRecordsAreSkippedHoweverMany)
{
    // 50001 DI points and 6000 ADD blocks that the station does not have, around the one AI point
    // and the one ADD block it has: the file loads, the unmatched records are counted.
    StateImage image;
    image.points[AI_KIND].ids = {1};
    AiPointState st;
    st.value = 5;
    image.points[AI_KIND].records.resize(sizeof(AiPointState));
    encodePointState(st, image.points[AI_KIND].records);
    constexpr auto kDiKind = static_cast<std::size_t>(PointKind::DI);
    for (std::int32_t id = 1; id <= 50001; ++id)
        image.points[kDiKind].ids.push_back(id);
    // Zero-filled records of the right size; the contents do not matter, since none of these ids
    // has a point to go to.
    image.points[kDiKind].records.resize(image.points[kDiKind].ids.size() * pointStateSize(PointKind::DI));
    StateImage::KindSection add;
    add.typeCode = dcs::runfile::code(ADD);
    for (std::int32_t id = 1000; id < 7000; ++id)
        add.ids.push_back(id);
    // The one matching id stands last, behind 6000 records without an instance, so the restore has
    // to get past all of them to reach it. Its value record is number 6000 from 0, and AO1 lies 96
    // bytes into it.
    add.ids.push_back(10);
    add.runtime.resize(add.ids.size() * 56);
    add.values.resize(add.ids.size() * 192);
    // AO1 stands behind 8 analog and 8 digital input values.
    dcs::storeLE<double>(add.values.data() + (add.ids.size() - 1) * 192 + 8 * 8 + 8 * 4, 77.0);
    image.kinds.push_back(add);
    fixture::TestStation s(adds({10}), aiPoints({1}));
    const RestoreReport r = restoreState(*s.tables, decodeStateFile(encodeStateFile(image)));
    EXPECT_EQ(r.pointsRestored, 1u);
    EXPECT_EQ(r.blocksRestored, 1u);
    // Every record without a partner is counted: 50001 DI points and 6000 ADD blocks.
    EXPECT_EQ(r.unmatchedRecords, 50001u + 6000u);
    EXPECT_EQ(s.tables->points.ai.states[0].value, 5);
    EXPECT_EQ(s.ao(ADD, 10), 77) << "AO1 of the saved value record";
}

TEST(StateFileName, PathsAndPatterns)
{
    ControllerSettings settings;
    settings.programFolder = "/home/dcs";
    settings.stationNumber = 3;
    EXPECT_EQ(stateFilePath(settings, StateKind::InitialCondition, 12),
              std::filesystem::path("/home/dcs/ZALTO/IC/Node3/Init_3Node_12SN.simini"));
    // State numbers may be negative, and the sign appears in the name.
    EXPECT_EQ(stateFilePath(settings, StateKind::Snapshot, -1),
              std::filesystem::path("/home/dcs/ZALTO/Snap/Node3/Snap_3Node_-1SN.simsnp"));

    // Station and state number are compared only where the name should match; the zeros in the
    // other rows are fillers.
    struct Case {
        StateKind kind;
        const char* name;
        bool matches;
        std::int32_t station, sn;
    };
    // The refused names each break one part of the pattern: extension case, prefix, station
    // number, missing state number, missing SN. In the last one the digits exceed an int32 and
    // must be refused, not wrapped.
    const Case cases[] = {
        {StateKind::Snapshot, "Snap_3Node_7SN.simsnp", true, 3, 7},
        {StateKind::Snapshot, "Snap_12Node_12SN.simsnp", true, 12, 12},
        {StateKind::Snapshot, "Snap_3Node_-1SN.simsnp", true, 3, -1},
        {StateKind::InitialCondition, "Init_10Node_123SN.simini", true, 10, 123},
        {StateKind::Snapshot, "Snap_3Node_7SN.SIMSNP", false, 0, 0},
        {StateKind::Snapshot, "Init_3Node_7SN.simsnp", false, 0, 0},
        {StateKind::Snapshot, "Snap_xNode_7SN.simsnp", false, 0, 0},
        {StateKind::Snapshot, "Snap_3Node_SN.simsnp", false, 0, 0},
        {StateKind::Snapshot, "Snap_3Node_7.simsnp", false, 0, 0},
        {StateKind::InitialCondition, "Init_3Node_99999999999SN.simini", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto n = parseStateFileName(c.kind, c.name);
        EXPECT_EQ(n.has_value(), c.matches) << c.name;
        // EXPECT_EQ does not stop the loop, so a name wrongly refused must not lead to reading an
        // empty optional.
        if (n && c.matches) {
            EXPECT_EQ(n->station, c.station) << c.name;
            EXPECT_EQ(n->sn, c.sn) << c.name;
        }
    }
}

TEST(StateFileName, DeletionListsTheStationsFolder)
{
    fixture::TempFolder home("state_delete");
    ControllerSettings settings;
    settings.programFolder = home.path;
    // Station 12 beside a file of station 1 shows that the station number must match as a whole.
    settings.stationNumber = 12;
    const auto folder = home.path / "ZALTO" / "Snap" / "Node12";
    std::filesystem::create_directories(folder);
    for (const char* name : {"Snap_12Node_7SN.simsnp", "Snap_12Node_8SN.simsnp", "Snap_1Node_7SN.simsnp",
                             "Snap_12Node_7SN.SIMSNP", "notes.txt"})
        home.write("ZALTO/Snap/Node12/" + std::string(name), {1});
    home.write("ZALTO/Snap_12Node_8SN.simsnp", {1}); // not this station's folder

    // The selectors 0, 7 and -1 run in this order on the same folder: nothing goes, then only
    // number 7, then the remaining number 8. Starting with -1 would leave the others nothing to
    // show.
    EXPECT_TRUE(deleteStateFiles(settings, StateKind::Snapshot, 0).empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "Snap_12Node_7SN.simsnp"));
    EXPECT_TRUE(deleteStateFiles(settings, StateKind::Snapshot, 7).empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "Snap_12Node_7SN.simsnp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Snap_12Node_8SN.simsnp"));
    EXPECT_TRUE(deleteStateFiles(settings, StateKind::Snapshot, -1).empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "Snap_12Node_8SN.simsnp"));
    // Another station's number, another extension case and a foreign name survive even the
    // selector that deletes all.
    for (const char* kept : {"Snap_1Node_7SN.simsnp", "Snap_12Node_7SN.SIMSNP", "notes.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
    EXPECT_TRUE(std::filesystem::exists(home.path / "ZALTO" / "Snap_12Node_8SN.simsnp"));
    // A folder that was never created counts as having nothing to delete; it neither throws nor
    // reports a failure.
    EXPECT_TRUE(deleteStateFiles(settings, StateKind::InitialCondition, -1).empty()) << "no IC folder: nothing";
}

} // namespace
