/*
 * Tests readControlProgram on run files built in memory. load passes the bytes to the loader, and
 * the tests compare the resulting block tables: record offsets, instance numbers, aligned doubles,
 * moved inputs and start values. Damaged files go through loadError, which expects a LoadError and
 * returns its message for comparison. The offsets in the expected messages are counted from the
 * layout that the fixtures write, so a change there moves them.
 */
#include "controller/load/load_error.h"
#include "controller/load/run_file_loader.h"
#include "controller/load/tests/run_file_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace dcs::controller;

namespace {

BlockTables load(const dcs::Bytes& data, std::ostream* trace = nullptr)
{
    // Takes the trace lines of the tests that do not look at them.
    std::ostringstream sink;
    return readControlProgram(data, "n_ps_5.fbd", trace ? *trace : sink);
}

// Returns the message of the LoadError that the data must cause. A file that loads is recorded as
// a failure and gives an empty text, so a loop over several cases can go on.
std::string loadError(const dcs::Bytes& data)
{
    try {
        load(data);
    } catch (const LoadError& e) {
        EXPECT_EQ(e.exitStatus(), kExitDamaged);
        return e.what();
    }
    ADD_FAILURE() << "file loaded";
    return {};
}

} // namespace

TEST(RunFileLoader, EmptyProgram)
{
    BlockTables t = load(fixture::runFile({}, [](dcs::ByteWriter&) {}));
    EXPECT_EQ(t.totalBlocks(), 0);
    EXPECT_TRUE(t.executionList().empty());
    for (int code = 0; code < kTypeCodeCount; ++code)
        EXPECT_EQ(t.count(code), 0);

    // A negative count loads nothing either and is kept as it stands.
    dcs::ByteWriter w;
    // The file is just these four bytes. The count has to survive the load, because start-up looks
    // for a negative totalBlocks to write its log line.
    w.i32(-3);
    BlockTables negative = load(w.take());
    EXPECT_EQ(negative.totalBlocks(), -3);
    EXPECT_TRUE(negative.executionList().empty());
}

TEST(RunFileLoader, RecordOffsetsFollowTheWriterLengths)
{
    // ADD, page connector PAGEAO, ADD: the connector is read past by its own length.
    const auto data = fixture::runFile({10, 11, 12}, [](dcs::ByteWriter& w) {
        fixture::add(w, 10, 2.5);
        fixture::pageOutput(w, 11);
        fixture::add(w, 12, 4.5);
    });
    BlockTables t = load(data);
    ASSERT_EQ(t.count(TypeCode::ADD), 2);
    // The connector gets no instance in the tables, but its length still counts for the offset of
    // the block after it.
    EXPECT_EQ(t.count(TypeCode::PAGEAO), 0);
    // The block count (4), three ids (12) and the first type code (4) put the first record at
    // offset 20.
    const std::int32_t first = 4 + 4 * 3 + 4;
    EXPECT_EQ(t.runtime(TypeCode::ADD, 0).recordOffset(), first);
    // Past the first ADD (256) come the connector's type code (4), its record (200) and the next
    // type code (4): 20 + 464 = 484.
    EXPECT_EQ(t.runtime(TypeCode::ADD, 1).recordOffset(), first + 256 + 4 + 200 + 4);
    EXPECT_EQ(t.parameter(TypeCode::ADD, 0).blockId(), 10);
    EXPECT_EQ(t.parameter(TypeCode::ADD, 1).blockId(), 12);
    // k1 follows the head of 48 int32 (192 bytes) and four constants of 8 bytes: 192 + 32 = 224.
    EXPECT_EQ(t.parameter(TypeCode::ADD, 0).field<double>(224), 2.5);
    EXPECT_EQ(t.parameter(TypeCode::ADD, 1).field<double>(224), 4.5);
    ASSERT_EQ(t.executionList().size(), 3u);
    // Although it has no instance, the connector keeps its place in the execution list, between
    // the two ADD blocks.
    EXPECT_EQ(t.executionList()[1].blockId, 11);
    EXPECT_EQ(t.executionList()[1].typeCode, 32);
}

TEST(RunFileLoader, InstancesCountPerKindInFileOrder)
{
    // The kinds are interleaved on purpose: instance numbers run within a kind, so block 3 is
    // instance 1 of STEP though it is the third block in the file.
    const auto data = fixture::runFile({1, 2, 3}, [](dcs::ByteWriter& w) {
        fixture::step(w, 1);
        fixture::add(w, 2);
        fixture::step(w, 3);
    });
    BlockTables t = load(data);
    EXPECT_EQ(t.count(TypeCode::STEP), 2);
    EXPECT_EQ(t.count(TypeCode::ADD), 1);
    EXPECT_EQ(t.parameter(TypeCode::STEP, 0).blockId(), 1);
    EXPECT_EQ(t.parameter(TypeCode::STEP, 1).blockId(), 3);
    EXPECT_EQ(t.parameter(TypeCode::ADD, 0).blockId(), 2);
    EXPECT_EQ(t.findInstance(TypeCode::STEP, 3), 1);
    // Block 2 exists, but as an ADD. The search is by kind and id together and gives -1 when they
    // do not match.
    EXPECT_EQ(t.findInstance(TypeCode::STEP, 2), -1);
    // Pairs of block id and type code, where STEP has code 0 and ADD has code 8.
    const std::vector<std::pair<int, int>> order = {{1, 0}, {2, 8}, {3, 0}};
    ASSERT_EQ(t.executionList().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(t.executionList()[i].blockId, order[i].first);
        EXPECT_EQ(t.executionList()[i].typeCode, order[i].second);
    }
}

TEST(RunFileLoader, StepDoublesMoveToEightByteBoundaries)
{
    BlockTables t = load(fixture::runFile({7}, [](dcs::ByteWriter& w) { fixture::step(w, 7, 2.0, 5.0, 1.0); }));
    ParameterRecord p = t.parameter(TypeCode::STEP, 0);
    // In the file the constant stands at 192 and the doubles at 196, 204, 212; in memory 4 bytes on.
    EXPECT_EQ(p.bytes().get<std::int32_t>(192), 1);
    EXPECT_EQ(p.bytes().get<double>(200), 2.0);
    EXPECT_EQ(p.bytes().get<double>(208), 5.0);
    EXPECT_EQ(p.bytes().get<double>(216), 1.0);
    // field takes the offset in the file and finds the moved value: 204 in the file is 208 in
    // memory. The reads through bytes() above use the memory offsets directly.
    EXPECT_EQ(p.field<double>(204), 5.0);
    EXPECT_EQ(p.digitalConstant(0), 1);
    // The file holds 192 + 4 + 3 * 8 = 220 bytes; the 4 bytes of padding before the first double
    // make it 224.
    EXPECT_EQ(p.bytes().size(), 224u);
}

TEST(RunFileLoader, DeviceExInputsMoveToTheDevicePositions)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> sources(20);
    // Gives each file position its own source, block 100 + i and pin i + 1, so that a value found
    // after the move tells where it came from. Position 2, for example, holds block 102 and pin 3.
    for (int i = 0; i < 20; ++i)
        sources[static_cast<std::size_t>(i)] = {100 + i, i + 1};
    sources[0] = {700, 1};
    BlockTables t = load(fixture::runFile({5}, [&](dcs::ByteWriter& w) { fixture::deviceEx(w, 5, sources); }));
    ParameterRecord p = t.parameter(TypeCode::DEVICEEX, 0);
    EXPECT_EQ(p.sourceBlockId(9), 700);
    EXPECT_EQ(p.sourcePin(9), 1);
    EXPECT_EQ(p.sourceBlockId(0), 102); // what position 2 held
    EXPECT_EQ(p.sourcePin(0), 3);
    // Each pair is the position in memory and the position in the file. {1, 3} means that position
    // 1 now holds what the file had at 3: block 103, pin 4.
    const std::pair<int, int> moved[] = {{1, 3}, {2, 8}, {3, 9}, {6, 5}, {7, 6}, {10, 1}, {12, 4}};
    for (auto [to, from] : moved) {
        EXPECT_EQ(p.sourceBlockId(to), sources[static_cast<std::size_t>(from)].first) << to;
        EXPECT_EQ(p.sourcePin(to), sources[static_cast<std::size_t>(from)].second) << to;
    }
    // The file had a source at all 20 positions, so a zero here shows that the old entry was
    // cleared and not left behind after the move.
    for (int unconnected : {4, 5, 8, 11, 13, 19}) {
        EXPECT_EQ(p.sourceBlockId(unconnected), 0) << unconnected;
        EXPECT_EQ(p.sourcePin(unconnected), 0) << unconnected;
    }
}

TEST(RunFileLoader, StartValues)
{
    const auto data = fixture::runFile({1, 2, 3, 4}, [](dcs::ByteWriter& w) {
        fixture::ctf2(w, 1, 25.0);
        // DGMS (57): DI constants, manualOutput 1, autoMode 1, four point numbers.
        w.i32(57);
        // Block 2 on page 1 with two digital inputs and two digital outputs, and no analog pins.
        fixture::head(w, {2, 1, 0, 2, 0, 2, {}});
        for (std::int32_t v : {0, 0, 1, 1, 0, 0, 0, 0})
            w.i32(v);
        // SETPOINT (58): DI constant, initialOutput 12.5, AM point.
        w.i32(58);
        fixture::head(w, {3, 1, 0, 1, 1, 0, {}});
        w.i32(1);
        w.f64(12.5);
        w.i32(9);
        // DTRIG (41): four DI constants, edge mode.
        w.i32(41);
        fixture::head(w, {4, 1, 0, 4, 0, 1, {}});
        // Five zeros: the four constants and the edge mode.
        for (int i = 0; i < 5; ++i)
            w.i32(0);
    });
    BlockTables t = load(data);
    EXPECT_EQ(t.value(TypeCode::CTF2, 0).analogOutput(0), 25.0);
    EXPECT_EQ(t.runtime(TypeCode::DGMS, 0).bytes().get<std::int32_t>(20), 1);
    EXPECT_EQ(t.runtime(TypeCode::DGMS, 0).bytes().get<std::int32_t>(24), 1);
    // No block has been executed at this point; the output already has its value from the load.
    EXPECT_EQ(t.value(TypeCode::DGMS, 0).digitalOutput(0), 1);
    EXPECT_EQ(t.runtime(TypeCode::SETPOINT, 0).bytes().get<double>(48), 12.5);
    // The file has only zeros after the head of this block, so the -1 is set by the loader and not
    // read.
    EXPECT_EQ(t.runtime(TypeCode::DTRIG, 0).bytes().get<std::int32_t>(16), -1);
    // Everything else of the state part starts at 0.
    for (std::uint8_t b : t.runtime(TypeCode::CTF2, 0).stateBytes())
        EXPECT_EQ(b, 0);
}

TEST(RunFileLoader, TracesEveryDfqc)
{
    std::ostringstream trace;
    // The line is a running count written at each DFQC, not a total at the end, so three blocks
    // give three lines.
    load(fixture::runFile({1, 2, 3}, [](dcs::ByteWriter& w) {
             fixture::dfqc(w, 1);
             fixture::dfqc(w, 2);
             fixture::dfqc(w, 3);
         }),
         &trace);
    EXPECT_EQ(trace.str(), "Num of Type DFQC is 1\nNum of Type DFQC is 2\nNum of Type DFQC is 3\n");
}

TEST(RunFileLoader, RefusesDamagedFiles)
{
    struct Case {
        const char* name;
        dcs::Bytes data;
        // Searched for as a part of the message, so a case may leave out the file name or the end
        // of the text.
        const char* message;
    };
    auto cut = fixture::runFile({1, 2}, [](dcs::ByteWriter& w) {
        fixture::add(w, 1);
        fixture::add(w, 2);
    });
    // Cuts into the second ADD. Its record starts after the count and two ids (12), the first
    // block (4 + 256) and its own type code (4), which is the 276 in the message.
    cut.resize(cut.size() - 10);
    dcs::ByteWriter tooMany;
    // A million ids are announced and only 4 bytes follow, so the count is refused at its own
    // offset.
    tooMany.i32(1000000);
    tooMany.i32(1);
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "n_ps_5.fbd: offset 0: file ends before the block count"});
    cases.push_back({"cut record", cut, "n_ps_5.fbd: offset 276: record of type 8 (ADD, 256 bytes) cut off"});
    cases.push_back({"count beyond the file", tooMany.take(), "n_ps_5.fbd: offset 0: block count 1000000"});
    // The second type code stands at 12 + 4 + 256 = 272.
    cases.push_back({"unknown code", fixture::runFile({1, 2}, [](dcs::ByteWriter& w) {
                         fixture::add(w, 1);
                         w.i32(107);
                         w.i32(0);
                     }),
                     "n_ps_5.fbd: offset 272: unknown block type code 107"});
    cases.push_back({"negative code", fixture::runFile({1}, [](dcs::ByteWriter& w) { w.i32(-1); }),
                     "offset 8: unknown block type code -1"});
    cases.push_back({"missing entry", fixture::runFile({1, 2}, [](dcs::ByteWriter& w) { fixture::add(w, 1); }),
                     "offset 272: file ends before the type code of block 2 of 2"});
    // The record's own id is 1 and in range; the error at offset 4 shows that the ids in the list
    // are checked too.
    cases.push_back({"listed id out of range", fixture::runFile({500001}, [](dcs::ByteWriter& w) { fixture::add(w, 1); }),
                     "offset 4: block id 500001 outside 0..500000"});
    cases.push_back({"negative id", fixture::runFile({-1}, [](dcs::ByteWriter& w) { fixture::add(w, 1); }),
                     "offset 4: block id -1 outside"});
    // The reverse case: the listed id is in range, and the one in the record, at offset 12 after
    // the count, one id and the type code, is not.
    cases.push_back({"record id out of range", fixture::runFile({1}, [](dcs::ByteWriter& w) { fixture::add(w, 600000); }),
                     "offset 12: block id 600000 outside"});
    cases.push_back({"pin count too large", fixture::runFile({1}, [](dcs::ByteWriter& w) {
                         // The record starts at 12 and the analog input count follows four int32,
                         // hence offset 28. The 64 zeros are the eight doubles of an ADD, so the
                         // record has its full length and only the count is wrong.
                         w.i32(8);
                         fixture::head(w, {1, 1, 9, 0, 1, 0, {}});
                         w.zeros(64);
                     }),
                     "offset 28: pin count 9 differs from the 4 of a block of type ADD"});
    // Fewer pins than the kind's would put the digital inputs out of step with their values.
    cases.push_back({"pin count too small", fixture::runFile({1}, [](dcs::ByteWriter& w) {
                         w.i32(8);
                         fixture::head(w, {1, 1, 3, 0, 1, 0, {}});
                         w.zeros(64);
                     }),
                     "offset 28: pin count 3 differs from the 4 of a block of type ADD"});
    cases.push_back({"output count too small", fixture::runFile({1}, [](dcs::ByteWriter& w) {
                         // The analog output count comes two int32 after the analog input count:
                         // 28 + 8 = 36.
                         w.i32(8);
                         fixture::head(w, {1, 1, 4, 0, 0, 0, {}});
                         w.zeros(64);
                     }),
                     "offset 36: pin count 0 differs from the 1 of a block of type ADD"});
    // Block ids are unique across all kinds: one instance cache serves every kind.
    cases.push_back({"id twice in one kind", fixture::runFile({1, 5, 5}, [](dcs::ByteWriter& w) {
                         // Count and three ids take 16 bytes, two ADD blocks 2 * 260 = 520 and the
                         // third type code 4, so the repeated id is found in the third record at
                         // 540.
                         fixture::add(w, 1);
                         fixture::add(w, 5);
                         fixture::add(w, 5);
                     }),
                     "n_ps_5.fbd: offset 540: block id 5 already used by another block"});
    cases.push_back({"id of another kind", fixture::runFile({1, 5, 5}, [](dcs::ByteWriter& w) {
                         fixture::add(w, 1);
                         fixture::add(w, 5);
                         fixture::dfqc(w, 5);
                     }),
                     "n_ps_5.fbd: offset 540: block id 5 already used by another block"});
    for (const auto& c : cases) {
        const std::string what = loadError(c.data);
        EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
}
