/*
 * Sends command frames to a station built in memory and checks what they leave behind, both in the
 * live tables and in the copy of the run file or point database on disk. Parameter and point
 * changes (MSF, MDF) are compared byte for byte with the file before the change, so a write that
 * is too long or misplaced shows up. Force, hold and release of block outputs (MSC, MSH, MSU) are
 * checked through the status word bits, the forced value slot and the output after the scan. Each
 * run call is one scan that takes its frames first and then runs the blocks.
 */
#include "controller/commands/tests/command_fixture.h"
#include "platform/file/file.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/station_database_fixture.h"
#include "controller/testing/temp_folder.h"

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/commands/parameter_writeback.h"
#include "controller/load/station_database.h"

#include <gtest/gtest.h>

#include <cstring>

using fixture::CommandStation;
using fixture::Frame;
using fixture::RunFileBuilder;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// A station whose run file is also its run-file copy on disk.
struct WriteBackStation {
    // The same bytes load the station and go to disk, so record offsets taken from the loaded
    // station are also valid in the copy.
    explicit WriteBackStation(const dcs::Bytes& runFile, PointTables points = {})
        : folder("writeback"), original(runFile), station(runFile, std::move(points))
    {
        station.tables->settings.runFileCopy = folder.write("n_ps_1.fbd", runFile);
    }
    // Reads the file again on each call, so a test sees what is on disk at that moment and must
    // keep the result if it wants to compare later.
    dcs::Bytes copy() const { return dcs::readFile(station.tables->settings.runFileCopy); }
    std::int32_t recordOffset(TypeCode code, std::int32_t id)
    {
        return station.runtime(code, id).recordOffset();
    }

    // Declared before the station so that it is built first and destroyed last: the copy's folder
    // exists for as long as the station does.
    fixture::TempFolder folder;
    dcs::Bytes original;
    CommandStation station;
};

// The payload follows the type code and block id unchanged. It holds only the kind's own part of
// the record, not the 192 bytes in front of it.
dcs::Bytes msf(TypeCode code, std::int32_t id, const dcs::Bytes& payload)
{
    return Frame("MSF", 1).i32(dcs::runfile::code(code)).i32(id).raw(payload);
}

// STEP takes 4 + 3 * 8 = 28 payload bytes, and the frame carries 32. CONST is placed directly
// behind STEP in the run file so that four bytes too many would overwrite its type code.
TEST(ParameterWriteBack, MsfStepWritesItsKindPartOnly)
{
    RunFileBuilder b;
    b.add({STEP, 1, {}, {0, 1, 2, 3}});
    b.add({CONST, 2, {}, {0, 9}});
    WriteBackStation w(b.bytes());
    dcs::ByteWriter p;
    p.i32(1);       // DI1 constant
    p.f64(10.5);    // three float64 fields
    p.f64(-2.0);
    p.f64(4.25);
    p.u32(0xEEEEEEEE); // more than the kind holds: not written
    w.station.run({msf(STEP, 1, p.buffer())});

    const dcs::Bytes copy = w.copy();
    ASSERT_EQ(copy.size(), w.original.size());
    // The kind's own part begins 192 bytes into the record, in the file as well as in the live
    // parameter record read below.
    const auto at = static_cast<std::size_t>(w.recordOffset(STEP, 1)) + 192;
    EXPECT_TRUE(std::equal(copy.begin() + at, copy.begin() + at + 28, p.buffer().begin()));
    EXPECT_EQ(dcs::loadLE<std::int32_t>(copy.data() + at + 28), dcs::runfile::code(CONST)) << "next entry's type code";
    // Together with the next line this covers the whole file outside the 28 changed bytes.
    EXPECT_TRUE(std::equal(copy.begin(), copy.begin() + at, w.original.begin()));
    EXPECT_TRUE(std::equal(copy.begin() + at + 28, copy.end(), w.original.begin() + at + 28));

    // The live record has to change as well as the file. Its doubles start at 196, straight after
    // the int32 at 192, without alignment padding.
    const ParameterRecord r = w.station.tables->blocks.parameter(STEP, w.station.instance(STEP, 1));
    EXPECT_EQ(r.field<std::int32_t>(192), 1);
    EXPECT_EQ(r.field<double>(196), 10.5);
    EXPECT_EQ(r.field<double>(204), -2.0);
    EXPECT_EQ(r.field<double>(212), 4.25);
}

// The payload layout differs from the stored one: 32 bytes arrive and 28 are stored. The four
// bytes at payload offset 12 are skipped, so k moves from payload offset 16 to stored offset 12,
// which is 204 in the record.
TEST(ParameterWriteBack, MsfSinLeavesOutTheUnreadBytes)
{
    RunFileBuilder b;
    b.add({SIN, 1, {}, {0, 0, 1, 0}});
    WriteBackStation w(b.bytes());
    dcs::ByteWriter p;
    p.f64(0.5);
    p.i32(2);           // function
    p.u32(0xDEADBEEF);  // not read
    p.f64(3.0);         // k
    p.f64(-1.0);        // Bias
    w.station.run({msf(SIN, 1, p.buffer())});

    const dcs::Bytes copy = w.copy();
    const auto at = static_cast<std::size_t>(w.recordOffset(SIN, 1)) + 192;
    // In stored order: 0.5, the int32 2, 3.0 and -1.0, little-endian, with nothing between the 2
    // and the 3.0.
    const dcs::Bytes stored = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0x40,
                               0, 0, 0, 0, 0, 0, 0xF0, 0xBF};
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), copy.begin() + at));
    EXPECT_EQ(copy.size(), w.original.size());
    const ParameterRecord r = w.station.tables->blocks.parameter(SIN, w.station.instance(SIN, 1));
    EXPECT_EQ(r.field<std::int32_t>(200), 2);
    EXPECT_EQ(r.field<double>(204), 3.0);
    EXPECT_EQ(r.field<double>(212), -1.0);
}

// The payload interleaves the coefficients as pairs, while the record keeps two separate lists of
// 20 doubles. Pair j lies at payload offset 16 + 16 * j; its halves go to 16 + 8 * j and 176 + 8 *
// j. For j = 19 the pair at 320 is split to 168 and 328.
TEST(ParameterWriteBack, MsfCtf1SplitsThePairsIntoItsLists)
{
    RunFileBuilder b;
    b.add({CTF1, 1, {}, {}});
    WriteBackStation w(b.bytes());
    dcs::ByteWriter p;
    p.f64(1.5); // input constant
    p.f64(2.0); // K
    for (int j = 0; j < 20; ++j) {
        p.f64(100 + j); // denominator[j]
        p.f64(200 + j); // numerator[j]
    }
    w.station.run({msf(CTF1, 1, p.buffer())});

    const dcs::Bytes copy = w.copy();
    const auto at = static_cast<std::size_t>(w.recordOffset(CTF1, 1)) + 192;
    EXPECT_EQ(dcs::loadLE<double>(copy.data() + at + 8), 2.0);
    // The first and last entries are enough to reveal a wrong list start or a wrong stride.
    for (int j : {0, 19}) {
        EXPECT_EQ(dcs::loadLE<double>(copy.data() + at + 16 + 8 * j), 100 + j);
        EXPECT_EQ(dcs::loadLE<double>(copy.data() + at + 176 + 8 * j), 200 + j);
    }
    // The second list ends at 176 + 160 = 336.
    EXPECT_TRUE(std::equal(copy.begin() + at + 336, copy.end(), w.original.begin() + at + 336))
        << "the fields behind the lists keep their bytes";
    const ParameterRecord r = w.station.tables->blocks.parameter(CTF1, w.station.instance(CTF1, 1));
    EXPECT_EQ(r.field<double>(192), 1.5);
    EXPECT_EQ(r.field<double>(208 + 8 * 19), 119);
    EXPECT_EQ(r.field<double>(368 + 8 * 19), 219);
}

// The fields in front of the pairs take 48 bytes, so the lists start at 48 and 208 and end at 368.
// Unlike the CTF1 payload, this one goes on behind the pairs, and that tail is stored at the
// offset it has in the payload.
TEST(ParameterWriteBack, MsfDtfKeepsItsLeadingFieldsAndTakesAWholeTail)
{
    RunFileBuilder b;
    b.add({DTF, 1, {}, {}});
    WriteBackStation w(b.bytes());
    dcs::ByteWriter p; // the 48 leading bytes as stored, then 20 pairs, then the rest of the part
    p.f64(0.25);       // input constant
    p.f64(3.0);        // initialOutput
    p.f64(0.5);        // b0
    p.i32(2);          // denominatorCount
    p.i32(1);          // numeratorCount
    p.f64(1.5);        // K
    p.f64(0.5);        // sampleTime
    for (int j = 0; j < 20; ++j) {
        p.f64(-j);
        p.f64(j * 10);
    }
    p.i32(7); // first field behind the lists
    // Fills the payload up to the full 696 bytes of the part; the 4 taken off are the int32 just
    // written.
    p.zeros(696 - 368 - 4);
    w.station.run({msf(DTF, 1, p.buffer())});

    const dcs::Bytes copy = w.copy();
    const auto at = static_cast<std::size_t>(w.recordOffset(DTF, 1)) + 192;
    EXPECT_TRUE(std::equal(p.buffer().begin(), p.buffer().begin() + 48, copy.begin() + at));
    EXPECT_EQ(dcs::loadLE<double>(copy.data() + at + 48 + 8 * 19), -19.0);
    EXPECT_EQ(dcs::loadLE<double>(copy.data() + at + 208 + 8 * 19), 190.0);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(copy.data() + at + 368), 7);
    const ParameterRecord r = w.station.tables->blocks.parameter(DTF, w.station.instance(DTF, 1));
    EXPECT_EQ(r.field<std::int32_t>(216), 2);
    EXPECT_EQ(r.field<double>(240 + 8 * 19), -19.0);
    // 192 + 368 = 560, the first field behind the lists in the live record.
    EXPECT_EQ(r.field<std::int32_t>(560), 7);
}

// Four refusals in one scan: a STEP payload one byte short of 28, a STEP id that is not loaded, a
// TIMEMATH block, and a SIN block that the run file does not contain.
TEST(ParameterWriteBack, ShortPayloadsAndUnknownBlocksChangeNothing)
{
    RunFileBuilder b;
    b.add({STEP, 1, {}, {0, 1, 2, 3}});
    b.add({TIMEMATH, 2, {}, {}});
    WriteBackStation w(b.bytes());
    // Filled with 0x11 so that even a partial write would differ from the loaded parameters.
    const dcs::Bytes payload(28, 0x11);
    w.station.run({msf(STEP, 1, dcs::Bytes(27, 0x11)), msf(STEP, 9, payload), msf(TIMEMATH, 2, payload),
                   msf(SIN, 1, payload)});
    EXPECT_EQ(w.copy(), w.original);
    EXPECT_EQ(w.station.tables->blocks.parameter(STEP, 0).field<double>(196), 1.0);
    EXPECT_NE(w.station.log.text().find("MSF for block 1 (type 0) dropped: 27 payload bytes"), std::string::npos);
}

// The live change depends on the file: when the copy cannot be opened, the parameter keeps its
// loaded 1.0 instead of the 0.0 in the payload. Memory therefore does not run ahead of the disk.
TEST(ParameterWriteBack, MsfWithoutACopyIsNotApplied)
{
    RunFileBuilder b;
    b.add({STEP, 1, {}, {0, 1, 2, 3}});
    CommandStation s(b.bytes());
    s.tables->settings.runFileCopy = "/nonexistent/n_ps_1.fbd";
    s.run({msf(STEP, 1, dcs::Bytes(28, 0))});
    EXPECT_EQ(s.tables->blocks.parameter(STEP, 0).field<double>(196), 1.0);
    EXPECT_NE(s.log.text().find("cannot open"), std::string::npos);
}

// The word's offset depends on the block kind, so it is looked up in the algorithm table.
std::uint32_t statusWord(CommandStation& s, TypeCode code, std::int32_t id)
{
    return s.runtime(code, id).bytes().get<std::uint32_t>(static_cast<std::size_t>(algorithmTable().statusWordAt(code)));
}

// Builds the frames that carry no value, hold and release. digital is 0 for an analog output and 1
// for a digital one; n counts from 1, whereas the forced value slots count from 0.
dcs::Bytes outputFrame(const char* code, TypeCode type, std::int32_t id, std::int32_t digital, std::int32_t n)
{
    return Frame(code, 1).i32(type).i32(id).i32(digital).i32(n);
}

// The first output owns bits 16 and 17, and the mask 3 << 16 reads both. The three runs must stay
// in this order, because each starts from the bits and the forced value the previous one left. The
// last run shows 3.0, the block's own result, in the same scan as the release.
TEST(ParameterWriteBack, ForceHoldAndReleaseAnAnalogOutput)
{
    RunFileBuilder b;
    b.add({ADD, 1, {}, {1, 2, 0, 0, 1, 1, 0, 0}});
    CommandStation s(b.bytes());
    s.run({Frame("MSC", 1).i32(ADD).i32(1).i32(0).i32(1).f64(3.5)});
    EXPECT_EQ(statusWord(s, ADD, 1) & (3u << 16), 2u << 16) << "force bit 17, hold bit 16 clear";
    EXPECT_EQ(s.value(ADD, 1).forcedAnalog(0), 3.5);
    EXPECT_EQ(s.ao(ADD, 1), 3.5) << "the same scan's block pass takes the forced value";

    s.run({outputFrame("MSH", ADD, 1, 0, 1)});
    EXPECT_EQ(statusWord(s, ADD, 1) & (3u << 16), 1u << 16);
    EXPECT_EQ(s.ao(ADD, 1), 3.5) << "held at the last forced value";
    s.run({outputFrame("MSU", ADD, 1, 0, 1)});
    EXPECT_EQ(statusWord(s, ADD, 1) & (3u << 16), 0u);
    EXPECT_EQ(s.value(ADD, 1).forcedAnalog(0), 3.5) << "the forced value stays in its slot";
    EXPECT_EQ(s.ao(ADD, 1), 3.0);
}

TEST(ParameterWriteBack, OutputsTheBlockDoesNotHaveAreIgnored)
{
    RunFileBuilder b;
    b.add({ADD, 1, {}, {}});
    // A second ADD gives a write past the first block's values somewhere visible to land.
    b.add({ADD, 2, {}, {}});
    CommandStation s(b.bytes());
    const auto before = s.tables->blocks.valueTable(ADD);
    // Copied before the run, to be compared with the table after it.
    const dcs::Bytes values(before.begin(), before.end());
    // ADD has one analog output and no digital one.
    s.run({Frame("MSC", 1).i32(ADD).i32(1).i32(0).i32(2).f64(7), Frame("MSC", 1).i32(ADD).i32(1).i32(1).i32(1).i32(1),
           Frame("MSC", 1).i32(ADD).i32(1).i32(0).i32(0).f64(7), Frame("MSH", 1).i32(ADD).i32(1).i32(0).i32(-3),
           Frame("MSC", 1).i32(ADD).i32(1).i32(0).i32(1) /* no value */});
    EXPECT_EQ(statusWord(s, ADD, 1), 0u);
    EXPECT_EQ(statusWord(s, ADD, 2), 0u);
    const auto after = s.tables->blocks.valueTable(ADD);
    EXPECT_TRUE(std::equal(after.begin(), after.end(), values.begin()));
}

// Outputs are numbered through with analog ones first, so digital output 2 is position p = 3. Each
// position has two bits, hold at 14 + 2p and force at 15 + 2p, which makes 20 and 21 here.
TEST(ParameterWriteBack, ForceOfDigitalOutputTwoBehindOneAnalogOutput)
{
    RunFileBuilder b;
    b.add({TRANS2, 1, {}, {}});
    CommandStation s(b.bytes());
    s.run({Frame("MSC", 1).i32(TRANS2).i32(1).i32(1).i32(2).i32(1)});
    EXPECT_EQ(statusWord(s, TRANS2, 1) & (3u << 20), 2u << 20) << "p = 3, k = 2: bit 21";
    EXPECT_EQ(s.value(TRANS2, 1).forcedDigital(1), 1);
}

// The time switches without an algorithm take the bits (in the int32 at byte 8 of their runtime
// record) and the forced value; their output stays as it was loaded.
TEST(ParameterWriteBack, TimeSwitchesWithoutAlgorithmTakeTheBits)
{
    for (TypeCode code : {DELAYON, DELAYOFF, PCM, PULSE}) {
        SCOPED_TRACE(std::string(dcs::runfile::findKind(code)->name));
        RunFileBuilder b;
        b.add({code, 1, {}, {}});
        CommandStation s(b.bytes());
        // Reads byte 8 directly rather than through statusWord, and anew on each call, since every
        // run changes it.
        auto word = [&] { return s.runtime(code, 1).bytes().get<std::uint32_t>(8); };
        s.run({Frame("MSC", 1).i32(code).i32(1).i32(1).i32(1).i32(1)});
        EXPECT_EQ(word(), 2u << 16);
        EXPECT_EQ(s.value(code, 1).forcedDigital(0), 1);
        EXPECT_EQ(s.dout(code, 1), 0) << "no routine applies it";
        s.run({outputFrame("MSH", code, 1, 1, 1)});
        EXPECT_EQ(word(), 1u << 16);
        s.run({outputFrame("MSU", code, 1, 1, 1)});
        EXPECT_EQ(word(), 0u);
        // The frames are accepted without any log line, although no algorithm acts on them.
        EXPECT_EQ(s.log.text(), "");
    }
}

TEST(ParameterWriteBack, MdfWritesThePointsFixedFields)
{
    fixture::TempFolder folder("mdf");
    const auto db = fixture::stationDatabase();
    std::ostringstream trace;
    // The points come from the same bytes that are written as the database copy below, so the
    // table entries and the file entries agree.
    PointTables points = readStationDatabase(db.bytes, "n_RDB_5.rdb", trace);
    RunFileBuilder b;
    b.add({CONST, 1, {}, {}});
    CommandStation s(b.bytes(), std::move(points), 5);
    s.tables->settings.databaseCopy = folder.write("n_RDB_5.rdb", db.bytes);
    // Values a fresh state would not have, so that a record change that also reset the state would
    // be noticed.
    s.tables->points.ai.states[0].value = 33;
    s.tables->points.ai.states[0].flags = 0x80;

    dcs::ByteWriter p; // 120 bytes from entry byte 12
    p.zeros(12);
    p.f64(1.0);    // initialValue
    p.f64(500.0);  // rangeHigh
    p.f64(-5.0);   // rangeLow
    p.zeros(120 - 36);
    // Checked first because the frame is only taken if the payload built above reaches this
    // length.
    ASSERT_EQ(pointChangeLength(PointKind::AI), 120u);
    s.run({Frame("MDF", 5).i32(0).i32(101).raw(p.buffer())});

    const dcs::Bytes copy = dcs::readFile(s.tables->settings.databaseCopy);
    const std::size_t at = db.firstAi + 12;
    EXPECT_TRUE(std::equal(copy.begin() + at, copy.begin() + at + 120, p.buffer().begin()));
    EXPECT_TRUE(std::equal(copy.begin() + at + 120, copy.end(), db.bytes.begin() + at + 120)) << "texts behind";
    EXPECT_TRUE(std::equal(copy.begin(), copy.begin() + at, db.bytes.begin()));
    const auto& r = s.tables->points.ai.records[0];
    EXPECT_EQ(r.pointId, 101);
    EXPECT_EQ(r.rangeHigh, 500.0);
    // Zero because the payload has zeros there: the fields are replaced as a block, not merged
    // with the old ones.
    EXPECT_EQ(r.highLimit, 0.0);
    EXPECT_EQ(s.tables->points.ai.states[0].value, 33) << "the state is not touched";
    EXPECT_EQ(s.tables->points.ai.states[0].flags, 0x80);

    // Kind 9, an unknown point and a short payload leave the copy alone.
    s.run({Frame("MDF", 5).i32(9).i32(101).raw(p.buffer()), Frame("MDF", 5).i32(0).i32(999).raw(p.buffer()),
           Frame("MDF", 5).i32(0).i32(102).raw(dcs::ByteView(p.buffer()).first(119))});
    // Compared with the already changed copy, not with the original database.
    EXPECT_EQ(dcs::readFile(s.tables->settings.databaseCopy), copy);
}

// These lengths set how much payload a point change needs; for AI, 119 bytes are refused and 120
// are taken.
TEST(ParameterWriteBack, PointChangeLengths)
{
    const std::pair<PointKind, std::size_t> lengths[] = {
        {PointKind::AI, 120}, {PointKind::RT, 120}, {PointKind::TC, 120}, {PointKind::AO, 52}, {PointKind::DI, 28},
        {PointKind::DO, 20},  {PointKind::AM, 76},  {PointKind::DM, 20},  {PointKind::TM, 16}};
    for (auto [kind, length] : lengths)
        EXPECT_EQ(pointChangeLength(kind), length) << pointKindName(kind);
}

} // namespace
