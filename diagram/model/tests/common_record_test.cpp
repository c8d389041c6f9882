// The common stored record of every diagram object: golden bytes, the input-table marker,
// widening of station connectors, 16-bit words, and the checks made while loading.
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/sources/text.h"
#include "diagram/blocks/sources/time_total.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_line.h"
#include "diagram/model/qv_rect.h"
#include "diagram/testing/test_bytes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

using namespace dcs;
using namespace dcs::diagram;
using dcs::diagram::test::Fixture;

namespace {

// CTimeTotal (type 69: 1 AI, 1 DI, 2 AO) on page 3 as block 7, sequence number 12, period 2,
// orientation 1, label "T1", input 1 fed by line 5 from block 9 pin 2, AI value 2.5: the common
// record, then the totaliser's own fields. Offsets of the items in the comments.
const Bytes kGolden = [] {
    Fixture f;
    f.w({69, 3, 7});                          // 0 type, 2 page, 4 block number
    f.i({100, -50, 160, -95});                // 6 rect
    f.w({1});                                 // 22 has pen
    f.i({6, 1, 1, 0});                        // 24 pen: inside frame, 1 x 1, black
    f.w({1});                                 // 40 has brush
    f.i({0, 0x00FFFFFF, 0});                  // 42 brush: solid white
    f.w({12, 0, 2, 1, 1});                    // 54 sequence, 56 line number, 58 period, 60 orientation, 62 class
    f.raw({2, 'T', '1'});                     // 64 label
    f.w({5, 9, 2});                           // 67 slot 0: line, source, pin
    f.zeros(19 * 6);                          // slots 1..19
    f.w({2, 2, 1, 1, 2, 0});                  // 187 inputs, outputs, AI, DI, AO, DO
    f.raw({0, 0, 0, 0, 0, 0, 0x04, 0x40});    // 199 AI value 2.5
    f.w({1});                                 // 207 DI value
    f.zeros(16);                              // 209 AO values 0.0, 0.0
    f.w({0, 0});                              // 225 output states
    f.w({0, 1});                              // 229 input kinds
    f.w({0, 0});                              // 233 output kinds
    f.w({0, 0, 0, 0, 1, 0});                  // 237 from, to, from pin, to pin, starts at output, free drag
    f.w({0, 0});                              // 249 point count, capacity
    f.w({0});                                 // 253 signal kind
    f.w({0, 0, 0, 0, 0});                     // 255 reference words
    f.d(0.0).d(1.0).i({0});                   // 265 own fields: initial total, coefficient, mode
    return f.b;                               // 285 bytes
}();

CTimeTotal goldenBlock()
{
    CTimeTotal b(CRect{100, -50, 160, -95});
    b.m_page = 3;
    b.m_blockNumber = 7;
    b.rectCount = 12;
    b.m_period = 2;
    b.m_orientation = 1;
    b.m_label = "T1";
    b.m_inputLines[0] = 5;
    b.m_inputSources[0] = 9;
    b.m_inputSourcePins[0] = 2;
    b.m_aiValues[0] = 2.5;
    return b;
}

template <class T>
void load(T& obj, const Bytes& bytes)
{
    CArchive ar(bytes, &CDovoDoc::Classes());
    obj.Serialize(ar);
    EXPECT_EQ(ar.remaining(), 0u);
}

Bytes store(CQvObj& obj)
{
    CArchive ar;
    obj.Serialize(ar);
    return ar.takeBuffer();
}

// A common record of a block with the given type, rectangle and counts; values zero.
struct Fields {
    int type = 35;
    CRect rect{0, 0, 50, -50};
    int inputs = -1, outputs = -1;
    int ai = 0, di = 4, ao = 0, dout = 1;
    bool marker = false;
    int pointCount = 0, pointCapacity = 0;
};

Bytes record(const Fields& s)
{
    int in = s.inputs < 0 ? s.ai + s.di : s.inputs;
    int out = s.outputs < 0 ? s.ao + s.dout : s.outputs;
    Fixture f;
    f.w({s.type, 1, 1}).i({s.rect.left, s.rect.top, s.rect.right, s.rect.bottom});
    f.w({1}).i({6, 1, 1, 0}).w({1}).i({0, 0xFFFFFF, 0});
    f.w({3, 0, 1, 0, 1}).raw({0});
    if (s.marker)
        f.w({0xC430});
    for (int k = 0; k < 20; ++k)
        f.w({k + 1, 100 + k, k % 3});
    f.w({in, out, s.ai, s.di, s.ao, s.dout});
    for (int k = 0; k < s.ai; ++k) f.d(1.5 * k);
    for (int k = 0; k < s.di; ++k) f.w({1});
    for (int k = 0; k < s.ao; ++k) f.d(0);
    for (int k = 0; k < s.dout; ++k) f.w({0});
    for (int k = 0; k < out; ++k) f.w({0});
    for (int k = 0; k < in; ++k) f.w({k < s.ai ? 0 : 1});
    for (int k = 0; k < out; ++k) f.w({k < s.ao ? 0 : 1});
    f.w({0, 0, 0, 0, 1, 0, s.pointCount, s.pointCapacity});
    for (int k = 0; k < s.pointCount; ++k) f.i({k * 10, -k * 10}).w({k == 1});
    f.w({0, 0, 0, 0, 0, 0});
    return f.b;
}

} // namespace

TEST(DiagramCommonRecord, StoresGoldenBytes)
{
    CTimeTotal b = goldenBlock();
    Bytes out = store(b);
    ASSERT_EQ(out.size(), kGolden.size());
    for (std::size_t k = 0; k < out.size(); ++k)
        EXPECT_EQ(out[k], kGolden[k]) << "offset " << k;
}

TEST(DiagramCommonRecord, LoadsGoldenBytes)
{
    CTimeTotal b;
    load(b, kGolden);
    EXPECT_EQ(b.m_typeCode, 69);
    EXPECT_EQ(b.m_page, 3);
    EXPECT_EQ(b.m_blockNumber, 7);
    EXPECT_EQ(b.m_rect, (CRect{100, -50, 160, -95}));
    EXPECT_EQ(b.m_pen, (LogPen{PS_INSIDEFRAME, {1, 1}, 0}));
    EXPECT_EQ(b.m_brush, (LogBrush{BS_SOLID, 0xFFFFFF, 0}));
    EXPECT_EQ(b.rectCount, 12);
    EXPECT_EQ(b.m_period, 2);
    EXPECT_EQ(b.m_orientation, 1);
    EXPECT_EQ(b.m_executionClass, 1);
    EXPECT_EQ(b.m_label, "T1");
    EXPECT_EQ(b.m_inputLines[0], 5);
    EXPECT_EQ(b.m_inputSources[0], 9);
    EXPECT_EQ(b.m_inputSourcePins[0], 2);
    EXPECT_EQ(b.m_aiValues, std::vector<double>{2.5});
    EXPECT_EQ(b.m_diValues, std::vector<int>{1});
    EXPECT_EQ(b.m_aoValues.size(), 2u);
    EXPECT_TRUE(b.m_doValues.empty());
    EXPECT_EQ(b.m_inputKinds, (std::vector<int>{0, 1}));
    EXPECT_EQ(b.m_outputKinds, (std::vector<int>{0, 0}));
    EXPECT_EQ(b.m_startsAtOutput, 1);
    EXPECT_EQ(store(b), kGolden);
}

TEST(DiagramCommonRecord, MarkerBeforeTheInputTableIsSkipped)
{
    CQvRect plain, marked;
    Fields s;
    load(plain, record(s));
    s.marker = true;
    load(marked, record(s));
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(marked.m_inputLines[k], k + 1);
        EXPECT_EQ(marked.m_inputSources[k], 100 + k);
        EXPECT_EQ(marked.m_inputSourcePins[k], k % 3);
    }
    EXPECT_EQ(marked.m_inputLines, plain.m_inputLines);
    EXPECT_EQ(marked.m_inputSources, plain.m_inputSources);
    EXPECT_EQ(marked.m_inputSourcePins, plain.m_inputSourcePins);
    // The writer never writes the marker.
    EXPECT_EQ(store(marked), record(Fields{}));
}

TEST(DiagramCommonRecord, StationConnectorsAreWidenedTo80)
{
    struct Case {
        int type;
        CRect stored, loaded;
    } cases[] = {
        {27, {100, 0, 160, -20}, {80, 0, 160, -20}},   // grows left
        {29, {100, 0, 160, -20}, {80, 0, 160, -20}},
        {28, {100, 0, 160, -20}, {100, 0, 180, -20}},  // grows right
        {30, {100, 0, 160, -20}, {100, 0, 180, -20}},
        {27, {100, 0, 190, -20}, {100, 0, 190, -20}},  // wide enough
        {31, {100, 0, 160, -20}, {100, 0, 160, -20}},  // other kinds keep their width
    };
    for (const Case& c : cases) {
        Fields s;
        s.type = c.type;
        s.rect = c.stored;
        s.di = 0;
        s.dout = 0;
        CQvRect obj;
        load(obj, record(s));
        EXPECT_EQ(obj.m_rect, c.loaded) << "type " << c.type;
    }
}

TEST(DiagramCommonRecord, IntegersAreStoredAs16BitWords)
{
    CText text(CRect{0, 0, 20, -20});
    EXPECT_EQ(text.m_typeCode, -1);
    text.m_page = 70000; // only the low half is stored
    Bytes bytes = store(text);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    CText back;
    load(back, bytes);
    EXPECT_EQ(back.m_typeCode, 65535);
    EXPECT_EQ(back.m_page, 70000 - 65536);
}

TEST(DiagramCommonRecord, SavingClearsOutputStates)
{
    CTimeTotal b = goldenBlock();
    b.m_outputStates = {1, 2};
    EXPECT_EQ(store(b), kGolden);
    EXPECT_EQ(b.m_outputStates, (std::vector<int>{0, 0}));
}

TEST(DiagramCommonRecord, LinePointsAndJunctions)
{
    Fields s;
    s.type = 0;
    s.di = s.dout = 0;
    s.pointCount = 3;
    s.pointCapacity = 10;
    CQvLine line;
    load(line, record(s));
    EXPECT_EQ(line.m_pointCount, 3);
    EXPECT_EQ(line.m_pointCapacity, 10);
    ASSERT_EQ(line.m_points.size(), 10u);
    EXPECT_EQ(line.Point(2), (CPoint{20, -20}));
    EXPECT_TRUE(line.IsJunction(1));
    EXPECT_FALSE(line.IsJunction(2));
    EXPECT_EQ(store(line), record(s));
}

TEST(DiagramCommonRecord, DamagedRecordsAreRefused)
{
    struct Case {
        const char* what;
        Fields fields;
        ArchiveError::Kind kind;
    } cases[] = {
        {"capacity below count", [] { Fields s; s.pointCount = 3; s.pointCapacity = 2; return s; }(),
         ArchiveError::Kind::BadValue},
        {"21 inputs on an AND block", [] { Fields s; s.di = 21; return s; }(), ArchiveError::Kind::BadValue},
        {"input count not the pin sum", [] { Fields s; s.inputs = 3; return s; }(), ArchiveError::Kind::BadValue},
        {"output count not the pin sum", [] { Fields s; s.outputs = 2; return s; }(), ArchiveError::Kind::BadValue},
    };
    for (const Case& c : cases) {
        auto obj = CreateObjectOfClass("CLogicAnd", CRect{});
        const Bytes bytes = record(c.fields);
        CArchive ar(bytes, &CDovoDoc::Classes());
        try {
            obj->Serialize(ar);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
        }
    }
}

// A block's class fixes its type code and pins: a record that names another type or other pin
// counts would load into a block whose run record has another length, so it is refused where the
// word stands. The plain rectangle and the text keep their own rules.
TEST(DiagramCommonRecord, TypeAndPinsMustBeThoseOfTheClass)
{
    const std::size_t countsAt = 64 + 1 + 120; // empty label, 20 triples
    struct Case {
        const char* what;
        const char* className;
        Fields fields;
        std::optional<std::size_t> refusedAt;
    };
    auto pid = [](int ai, int di, int ao, int dout) {
        Fields s;
        s.type = 55, s.rect = {0, 0, 60, -100}, s.ai = ai, s.di = di, s.ao = ao, s.dout = dout;
        return s;
    };
    auto andBlock = [](int type, int di) {
        Fields s;
        s.type = type, s.di = di;
        return s;
    };
    const Case cases[] = {
        {"PID with one analog input less", "CControlPid", pid(7, 1, 1, 1), countsAt},
        {"PID with a digital output more", "CControlPid", pid(8, 1, 1, 2), countsAt},
        {"PID stored as another type", "CControlPid", [&] { Fields s = pid(8, 1, 1, 1); s.type = 99; return s; }(), 0},
        {"AND stored as OR", "CLogicAnd", andBlock(36, 4), 0},
        {"AND with 3 inputs", "CLogicAnd", andBlock(35, 3), countsAt},
        {"plain rectangle of any type and pins", "CQvRect", [] { Fields s; s.type = 77; s.inputs = 5; s.ai = 1; return s; }(), std::nullopt},
        {"text with its type word 65535", "CText", [] { Fields s; s.type = 0xFFFF; s.di = 0; s.dout = 0; return s; }(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto obj = CreateObjectOfClass(c.className, CRect{});
        ASSERT_NE(obj, nullptr);
        const Bytes bytes = record(c.fields);
        CArchive ar(bytes, &CDovoDoc::Classes());
        try {
            obj->CQvObj::Serialize(ar);
            EXPECT_FALSE(c.refusedAt) << "loaded";
        } catch (const ArchiveError& e) {
            ASSERT_TRUE(c.refusedAt) << e.what();
            EXPECT_EQ(e.kind(), ArchiveError::Kind::BadValue);
            EXPECT_EQ(e.offset(), *c.refusedAt) << e.what();
        }
    }
}

TEST(DiagramCommonRecord, CountsBeyondTheDataAreRefused)
{
    // 60000 analog values announced in a record of a few hundred bytes.
    Bytes bytes = record(Fields{});
    std::size_t countsAt = 64 + 1 + 120;
    storeLE<std::uint16_t>(&bytes[countsAt], 60000);     // inputs
    storeLE<std::uint16_t>(&bytes[countsAt + 4], 60000); // AI
    storeLE<std::uint16_t>(&bytes[countsAt + 6], 0);     // DI
    auto obj = CreateObjectOfClass("CLogicAnd", CRect{});
    CArchive ar(bytes, &CDovoDoc::Classes());
    EXPECT_THROW(obj->Serialize(ar), ArchiveError);

    // Within the input limit but more values than bytes left (a plain rectangle, which takes any
    // pins).
    bytes = record(Fields{});
    storeLE<std::uint16_t>(&bytes[countsAt + 8], 5000); // AO
    storeLE<std::uint16_t>(&bytes[countsAt + 2], 5001); // outputs
    auto obj2 = CreateObjectOfClass("CQvRect", CRect{});
    CArchive ar2(bytes, &CDovoDoc::Classes());
    try {
        obj2->Serialize(ar2);
        ADD_FAILURE() << "loaded";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::BadCount);
    }
    // Cut short anywhere: an error, never a crash.
    Bytes full = record(Fields{});
    for (std::size_t n = 0; n < full.size(); ++n) {
        CQvRect r;
        CArchive cut(ByteView(full.data(), n), &CDovoDoc::Classes());
        EXPECT_THROW(r.Serialize(cut), ArchiveError) << n;
    }
}

TEST(DiagramCommonRecord, ExtendedDeviceDriveKeepsAll22Inputs)
{
    CControlDeviceEx dev(CRect{0, 0, 70, -230});
    EXPECT_EQ(dev.m_inputCount, 22);
    ASSERT_EQ(dev.m_inputLines.size(), 22u);
    dev.m_inputLines[19] = 7;
    dev.m_inputLines[21] = 8; // beyond the stored slots: kept in memory only
    dev.m_points.numbers[30] = 4242;
    Bytes bytes = store(dev);
    CControlDeviceEx back;
    load(back, bytes);
    EXPECT_EQ(back.m_inputCount, 22);
    ASSERT_EQ(back.m_inputLines.size(), 22u);
    EXPECT_EQ(back.m_inputLines[19], 7);
    EXPECT_EQ(back.m_inputLines[21], 0);
    EXPECT_EQ(back.m_inputKinds.size(), 22u);
    EXPECT_EQ(back.m_points.numbers[30], 4242);
    EXPECT_EQ(store(back), bytes);
}
