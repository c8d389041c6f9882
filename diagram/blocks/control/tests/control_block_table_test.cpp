// Every operator control block class in one table: pins, input defaults, execution class, the
// sizes of its stored (faceplate), run and online records, and each record's own fields against
// bytes written out here, every field set to a value of its own so that a swap shows.
#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_anms_ex.h"
#include "diagram/blocks/control/control_d_setpoint.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/control/control_edevice.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/blocks/control/control_step.h"
#include "diagram/testing/analog_test_util.h"
#include "runfile/kind_catalogue.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// One row per block class, with expected sizes written as plain numbers. runSize and msfLength are
// whole lengths; storedTail counts just the own bytes of a new block, whose empty tags take one
// byte each. With A analog and D digital inputs, runSize is 196 + 8A + 4D plus the own run bytes:
// CControlAnms gives 196 + 32 + 16 + 116 = 360. The digital output count is dout because do is a
// keyword.
struct ClassCase {
    const char* className;
    int typeCode;
    int ai, di, ao, dout;
    int executionClass;
    std::vector<int> diDefaults;
    std::size_t runSize, msfLength, storedTail;
    std::function<void(CQvRect&)> fill;        // every own field a value of its own
    std::function<RecordBytes()> storedFields; // the own stored fields after `fill`
    std::function<RecordBytes()> runFields;    // the own run fields after `fill`
    std::function<RecordBytes()> onlineFields; // the online tail after `fill` (empty: the run fields)
};

// Lets a row fill its block through the concrete class although the table stores callbacks on the
// base. The cast is to a reference, so a row naming the wrong class throws std::bad_cast instead
// of filling a wrong object.
template <class T>
std::function<void(CQvRect&)> with(std::function<void(T&)> f)
{
    return [f](CQvRect& b) { f(dynamic_cast<T&>(b)); };
}

void fillStation(StationParams& p)
{
    // The values follow the member order of StationParams and stationBytes() repeats them in
    // record order, so the two must change together. Integers are whole and doubles end in .5.
    p = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7, 8, 9, 10.5, 11, 12.5, 13, 14.5, 15.5};
}
RecordBytes stationBytes()
{
    RecordBytes f;
    // Ten doubles and five 32-bit integers, 100 bytes in all.
    f.d({1.5, 2.5, 3.5, 4.5, 5.5, 6.5}).i({7, 8, 9}).d({10.5}).i({11}).d({12.5}).i({13}).d({14.5, 15.5});
    return f;
}

// Number and tag of a point agree, 16 going with "t16", so a tag stored out of step with its
// number shows in the bytes that numbers() and tags() spell out.
template <std::size_t N>
void fillPoints(BoundPointSet<N>& p, int first)
{
    for (std::size_t i = 0; i < N; ++i) {
        p.numbers[i] = first + static_cast<int>(i);
        p.tags[i] = "t" + std::to_string(first + static_cast<int>(i));
    }
}
// Returns its argument so that a row's lambda can end with the call. The lambda still hands back a
// copy, because its deduced return type drops the reference to the local record.
RecordBytes& numbers(RecordBytes& f, int first, int n)
{
    for (int i = 0; i < n; ++i)
        f.i({first + i});
    return f;
}
RecordBytes& tags(RecordBytes& f, int first, int n)
{
    for (int i = 0; i < n; ++i)
        f.str("t" + std::to_string(first + i));
    return f;
}

// The nine values are those of numbers(f, 1, 9), by which the rows spell the drive parameters'
// bytes.
void fillDrive(DriveParams& p) { p = {1, 2, 3, 4, 5, 6, 7, 8, 9}; }

// Input defaults of the drives: 1 on the third and fourth inputs, 0 on the others. The two places
// are set without a range check, so n must be at least 4.
std::vector<int> devicePair(int n)
{
    std::vector<int> v(static_cast<std::size_t>(n), 0);
    v[2] = v[3] = 1;
    return v;
}

const std::vector<ClassCase>& classCases()
{
    // Built on first use and then shared; the rows hold functions rather than blocks, so a test
    // that fills its block leaves nothing behind for the next. Field widths may differ between
    // records: the CControlDgms mode is a 16-bit word when stored (4 + 2 + 16 + 4 = 26 bytes) but
    // 32 bits wide in the run record (24 bytes). CControlDeviceEx alone gives its own online
    // fields, since its frame carries the nine parameters without the point numbers.
    static const std::vector<ClassCase> cases = {
        {"CControlAnms", 56, 4, 4, 2, 3, 2, {1, 0, 0, 0}, 360, 183, 120,
         with<CControlAnms>([](auto& b) { fillStation(b.m_params), fillPoints(b.m_points, 16); }),
         [] { auto f = stationBytes(); numbers(f, 16, 4); return tags(f, 16, 4); },
         [] { auto f = stationBytes(); return numbers(f, 16, 4); }, {}},
        {"CControlAnmsEx", 100, 5, 5, 2, 3, 2, {1, 0, 0, 0, 0}, 356, 179, 100,
         with<CControlAnmsEx>([](auto& b) { fillStation(b.m_params); }), stationBytes, stationBytes, {}},
        {"CControlDgms", 57, 0, 2, 0, 2, 2, {1, 1}, 228, 51, 26,
         with<CControlDgms>([](auto& b) { b.m_manualOutput = 3, b.m_mode = 1, fillPoints(b.m_points, 21); }),
         [] { RecordBytes f; f.i({3}).w({1}); numbers(f, 21, 4); return tags(f, 21, 4); },
         [] { RecordBytes f; f.i({3, 1}); return numbers(f, 21, 4); }, {}},
        {"CControlSetpoint", 58, 0, 1, 1, 0, 1, {1}, 212, 35, 13,
         with<CControlSetpoint>([](auto& b) { b.m_initialOutput = 7.25, b.m_point = {31, "t31"}; }),
         [] { RecordBytes f; f.d({7.25}).i({31}).str("t31"); return f; },
         [] { RecordBytes f; f.d({7.25}).i({31}); return f; }, {}},
        {"CControlDSetpoint", 59, 0, 1, 0, 1, 1, {1}, 208, 31, 9,
         with<CControlDSetpoint>([](auto& b) { b.m_point = {41, "t41"}, b.m_workingMode = -1500; }),
         [] { RecordBytes f; f.i({41}).str("t41").i({-1500}); return f; },
         [] { RecordBytes f; f.i({41, -1500}); return f; }, {}},
        {"CControlStep", 61, 2, 14, 3, 11, 2, std::vector<int>(14, 0), 336, 159, 68,
         with<CControlStep>([](auto& b) {
             // The count is 5, the set times 11 to 18 and the limit times 21 to 28: the ranges do
             // not overlap, so exchanged arrays or a shifted index change the bytes.
             b.m_maxSteps = 5;
             for (int i = 0; i < 8; ++i)
                 b.m_setTimes[static_cast<std::size_t>(i)] = 11 + i, b.m_limitTimes[static_cast<std::size_t>(i)] = 21 + i;
         }),
         [] { RecordBytes f; f.i({5}); numbers(f, 11, 8); return numbers(f, 21, 8); },
         [] { RecordBytes f; f.i({5}); numbers(f, 11, 8); return numbers(f, 21, 8); }, {}},
        {"CControlDevice", 93, 0, 13, 0, 9, 2, devicePair(13), 360, 183, 131,
         with<CControlDevice>([](auto& b) { fillDrive(b.m_params), fillPoints(b.m_points, 101); }),
         [] { RecordBytes f; numbers(f, 1, 9); numbers(f, 101, 19); return tags(f, 101, 19); },
         [] { RecordBytes f; numbers(f, 1, 9); return numbers(f, 101, 19); }, {}},
        {"CControlDeviceEx", 106, 0, 22, 0, 9, 2, devicePair(22), 444, 143, 191,
         with<CControlDeviceEx>([](auto& b) { fillDrive(b.m_params), fillPoints(b.m_points, 201); }),
         [] { RecordBytes f; numbers(f, 1, 9); numbers(f, 201, 31); return tags(f, 201, 31); },
         [] { RecordBytes f; numbers(f, 1, 9); return numbers(f, 201, 31); },
         [] { RecordBytes f; return numbers(f, 1, 9); }},
        {"CControlEdevice", 94, 0, 12, 0, 9, 2, devicePair(12), 388, 211, 165,
         with<CControlEdevice>([](auto& b) {
             // The ten parameters take 60 bytes, five doubles and five integers interleaved, ahead
             // of the 21 point numbers. With twelve digital inputs the frame comes to 19 + 48 + 60
             // + 84 = 211 bytes.
             b.m_SetT1 = 1.5, b.m_SetT2 = 2.5, b.m_Mod0 = 3, b.m_ResetM = 4, b.m_ResetTout = 5.5, b.m_LockM = 6;
             b.m_FLL = 7, b.m_StM = 8, b.m_Tover1 = 9.5, b.m_Tover2 = 10.5;
             fillPoints(b.m_points, 301);
         }),
         [] { RecordBytes f; f.d({1.5, 2.5}).i({3, 4}).d({5.5}).i({6, 7, 8}).d({9.5, 10.5}); numbers(f, 301, 21); return tags(f, 301, 21); },
         [] { RecordBytes f; f.d({1.5, 2.5}).i({3, 4}).d({5.5}).i({6, 7, 8}).d({9.5, 10.5}); return numbers(f, 301, 21); },
         {}},
    };
    return cases;
}

// Cuts off the common part so that own fields compare alone. The offset must not exceed the size,
// as the iterator range would then be invalid; an offset equal to the size gives an empty result.
Bytes tail(const Bytes& all, std::size_t from) { return Bytes(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()); }

} // namespace

TEST(ControlBlockTable, PinsDefaultsAndRecordSizes)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = makeBlock(c.className);
        // A fatal check, because the lines below dereference the block; it ends the whole test, so
        // the remaining classes are not looked at.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_typeCode, c.typeCode);
        EXPECT_EQ((std::vector<int>{b->m_aiCount, b->m_diCount, b->m_aoCount, b->m_doCount}),
                  (std::vector<int>{c.ai, c.di, c.ao, c.dout}));
        EXPECT_EQ(b->m_executionClass, c.executionClass);
        EXPECT_EQ(b->m_diValues, c.diDefaults);
        EXPECT_EQ(b->m_aiValues, std::vector<double>(static_cast<std::size_t>(c.ai), 0.0));
        EXPECT_EQ(runRecord(*b).size(), c.runSize);
        // The catalogue's length is four bytes short of the run record: 356 there goes with 360
        // here.
        EXPECT_EQ(static_cast<std::size_t>(runfile::findKind(c.typeCode)->recordLength) + 4, c.runSize);
        EXPECT_TRUE(runfile::findKind(c.typeCode)->faceplate);
        const Bytes frame = BuildOnlineChangeFrame(*b, 3);
        EXPECT_EQ(frame.size(), c.msfLength);
        // The frame opens with its own total length, these four bytes included, stored
        // little-endian.
        EXPECT_EQ(loadLE<std::int32_t>(frame.data()), static_cast<std::int32_t>(c.msfLength));
        // Taken as a difference, so this figure covers the own fields alone; the block is new and
        // its tags are empty.
        EXPECT_EQ(storedRecord(*b).size() - commonRecord(*b).size(), c.storedTail);
    }
}

TEST(ControlBlockTable, OwnFieldsStandWhereTheRecordsKeepThem)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = makeBlock(c.className);
        c.fill(*b);
        // Measured on the filled block itself, so the cut falls where the own fields of this very
        // record begin.
        const std::size_t common = commonRecord(*b).size();
        EXPECT_EQ(tail(storedRecord(*b), common), c.storedFields().b);
        const std::size_t runCommonSize = b->RunCommonSize();
        EXPECT_EQ(tail(runRecord(*b), runCommonSize), c.runFields().b);
        // The head is 19 bytes, a 4-byte length, the three letters "MSF" and three 32-bit
        // integers, followed by the input values: 8 bytes for an analog and 4 for a digital one.
        const std::size_t frameHead = 19 + 8u * static_cast<std::size_t>(c.ai) + 4u * static_cast<std::size_t>(c.di);
        // An empty std::function converts to false, so rows that leave onlineFields out are
        // compared with their run fields.
        EXPECT_EQ(tail(BuildOnlineChangeFrame(*b, 3), frameHead), (c.onlineFields ? c.onlineFields() : c.runFields()).b);
    }
}

TEST(ControlBlockTable, RecordsReadBackIntoTheSameFields)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = makeBlock(c.className);
        c.fill(*b);
        // Differs from the defaults wherever a class starts with a 0, so values left over from the
        // constructor cannot pass for values read from the record.
        b->m_diValues.assign(b->m_diValues.size(), 1);
        b->rectCount = 77;
        const Bytes stored = storedRecord(*b);
        // The stored record goes into an empty block, while the run record below needs one built
        // with its pins: the upload refuses a block whose pins are not the class's.
        auto loaded = makeEmpty(c.className);
        loadStored(*loaded, stored);
        EXPECT_EQ(storedRecord(*loaded), stored);
        const Bytes run = runRecord(*b);
        auto uploaded = makeBlock(c.className);
        loadRun(*uploaded, run);
        EXPECT_EQ(runRecord(*uploaded), run);
        // Compared directly as well, since matching records alone would not tell that the inputs
        // reached the member the block works with.
        EXPECT_EQ(uploaded->m_diValues, b->m_diValues);
        // A copy gets the constructor's defaults, not the block's values.
        auto copy = b->Clone(nullptr);
        // The new block gets the same rectangle, so its position cannot be the difference; the
        // filled fields and the inputs set to 1 must not appear in the copy.
        EXPECT_EQ(storedRecord(*copy), storedRecord(*makeBlock(c.className, b->m_rect)));
    }
}

// A new block's own stored fields: the defaults of each kind, bound to nothing.
TEST(ControlBlockDefaults, NewBlocksStoreTheirDefaults)
{
    auto tailOf = [](std::string_view cls) {
        auto b = makeBlock(cls);
        return tail(storedRecord(*b), commonRecord(*b).size());
    };
    RecordBytes anms;
    // The parameters take 100 bytes; with four numbers and four empty tags of one byte each the
    // tail is the 120 bytes given in the table.
    anms.d({1.0, 0.0, 100.0, 0.0, 100.0, 0.0}).i({0, 0, 0}).d({0.0}).i({0}).d({0.0}).i({1}).d({1.0, 1.0});
    anms.i({0, 0, 0, 0}).zeros(4);
    EXPECT_EQ(tailOf("CControlAnms"), anms.b);
    RecordBytes device;
    // Nine parameters, 19 numbers and 19 empty tags: 36 + 76 + 19 = 131 bytes, all zero.
    device.zeros(9 * 4 + 19 * 4 + 19);
    EXPECT_EQ(tailOf("CControlDevice"), device.b);
    RecordBytes step;
    // A new sequencer allows all eight steps, with the sixteen times at 0.
    step.i({8}).zeros(16 * 4);
    EXPECT_EQ(tailOf("CControlStep"), step.b);
    RecordBytes edevice;
    // Non-zero defaults sit among the parameters; the lone 1 is m_FLL, between m_LockM and m_StM.
    edevice.d({0.3, 0.3}).i({0, 0}).d({0.5}).i({0, 1, 0}).d({0.5, 0.5}).zeros(21 * 4 + 21);
    EXPECT_EQ(tailOf("CControlEdevice"), edevice.b);
    RecordBytes dsetpoint;
    dsetpoint.i({0}).str("").i({0});
    EXPECT_EQ(tailOf("CControlDSetpoint"), dsetpoint.b);
}

// Whole records written out here: the common part field by field, then the kind's own fields.
TEST(ControlBlockFixtures, AnmsDeviceAndStepRecordsFromWrittenBytes)
{
    // Manual/auto station, stored: tags are read with the numbers they belong to.
    RecordBytes anms = commonStored(56, 3, 40, 2, 4, 4, 2, 3, {0.5, 0.0, 0.0, 0.0}, {1, 0, 1, 0});
    anms.d({2.0, -1.0, 80.0, 10.0, 90.0, 5.0}).i({1, 1, 0}).d({0.25}).i({1}).d({0.75}).i({0}).d({2.5, 3.5});
    // The second tag is left empty although its point is 12: an empty tag must still take its
    // place, or "DM13" and "DM14" would move to the wrong points.
    anms.i({11, 12, 13, 14}).str("AM11").str("").str("DM13").str("DM14");
    CControlAnms a;
    loadStored(a, anms.b);
    EXPECT_EQ(a.m_params.outputGain, 2.0);
    EXPECT_EQ(a.m_params.outputLow, 10.0);
    EXPECT_EQ(a.m_params.initMode, 1);
    EXPECT_EQ(a.m_params.deadBand, 0.75);
    EXPECT_EQ(a.m_params.electricMode, 0);
    EXPECT_EQ(a.m_params.lowWidth, 3.5);
    EXPECT_EQ(a.m_points.numbers[2], 13);
    EXPECT_EQ(a.m_points.tags[3], "DM14");
    EXPECT_EQ(storedRecord(a), anms.b);
    // Its run record: the common part, the parameters, the four numbers; no tags.
    RecordBytes anmsRun = runCommon(56, 40, 2, 4, 4, 2, 3, {0.5, 0.0, 0.0, 0.0}, {1, 0, 1, 0});
    anmsRun.d({2.0, -1.0, 80.0, 10.0, 90.0, 5.0}).i({1, 1, 0}).d({0.25}).i({1}).d({0.75}).i({0}).d({2.5, 3.5});
    anmsRun.i({11, 12, 13, 14});
    EXPECT_EQ(runRecord(a), anmsRun.b);

    // Device drive: parameters first, then the 19 numbers, then the 19 tags.
    RecordBytes dev = commonStored(93, 1, 7, 2, 0, 13, 0, 9, {}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    dev.i({2, 3, 4, 1, 5, 1, 0, 2, 30});
    // Only the eleventh point is bound, which is index 10 in the arrays; a reader off by one place
    // would find 0 and an empty tag there.
    for (int i = 1; i <= 19; ++i)
        dev.i({i == 11 ? 81 : 0});
    for (int i = 1; i <= 19; ++i)
        dev.str(i == 11 ? "OUT1" : "");
    CControlDevice d;
    loadStored(d, dev.b);
    EXPECT_EQ(d.m_params, (DriveParams{2, 3, 4, 1, 5, 1, 0, 2, 30}));
    EXPECT_EQ(d.m_points.numbers[10], 81);
    EXPECT_EQ(d.m_points.tags[10], "OUT1");
    EXPECT_EQ(storedRecord(d), dev.b);
    RecordBytes devRun = runCommon(93, 7, 2, 0, 13, 0, 9, {}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    devRun.i({2, 3, 4, 1, 5, 1, 0, 2, 30});
    for (int i = 1; i <= 19; ++i)
        devRun.i({i == 11 ? 81 : 0});
    EXPECT_EQ(runRecord(d), devRun.b);
    // The online frame carries the same 112 bytes after the thirteen input values.
    RecordBytes devFrame;
    devFrame.i({183}).raw("MSF").i({4, 93, 7, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 112 bytes are the nine parameters and 19 numbers, 28 words of 4 bytes. With the 19-byte head
    // and thirteen inputs the length is 19 + 52 + 112 = 183.
    devFrame.bytes(Bytes(devRun.b.end() - 112, devRun.b.end()));
    EXPECT_EQ(BuildOnlineChangeFrame(d, 4), devFrame.b);

    // Step sequencer: seventeen words in every record.
    RecordBytes step = commonStored(61, 2, 9, 2, 2, 14, 3, 11, {2.0, 5.0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Word 0 is the step count, words 1 to 8 the set times and words 9 to 16 the limit times, so
    // 30 is the set time of step 3 and 15 the limit time of step 1.
    step.i({3, 10, 20, 30, 0, 0, 0, 0, 0, 15, 25, 35, 0, 0, 0, 0, 0});
    CControlStep s;
    loadStored(s, step.b);
    EXPECT_EQ(s.m_maxSteps, 3);
    EXPECT_EQ(s.m_setTimes[2], 30);
    EXPECT_EQ(s.m_limitTimes[0], 15);
    EXPECT_EQ(storedRecord(s), step.b);
    RecordBytes stepFrame;
    // The length is 19 for the head, 16 for two analog inputs, 56 for fourteen digital ones and 68
    // for the own words: 159.
    stepFrame.i({159}).raw("MSF").i({1, 61, 9}).d({2.0, 5.0}).zeros(14 * 4);
    stepFrame.i({3, 10, 20, 30, 0, 0, 0, 0, 0, 15, 25, 35, 0, 0, 0, 0, 0});
    EXPECT_EQ(BuildOnlineChangeFrame(s, 1), stepFrame.b);
}

// The upload reads a record only when its pins are the class's; otherwise the block stays as it was.
TEST(ControlBlockUpload, ARecordWithOtherPinsThanTheClassIsRefusedWhole)
{
    CControlDevice d(CRect{0, 0, 70, -140});
    d.m_params.Tover = 5;
    RecordBytes wrong = runCommon(93, 7, 2, 0, 12, 0, 9, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The four extra bytes make up for the missing thirteenth input, so the length is that of a
    // proper record and the pin counts are what gives it away.
    wrong.zeros(112 + 4);
    CArchive ar(wrong.b, nullptr);
    EXPECT_THROW(d.ReadRunRecord(ar), ArchiveError);
    // The record holds zeros for the parameters and ones for the inputs, so both old values
    // surviving shows that nothing was taken over before the throw.
    EXPECT_EQ(d.m_params.Tover, 5);
    EXPECT_EQ(d.m_diValues[0], 0);

    // A block whose pins (from a damaged diagram) differ from its class takes no record at all.
    CControlDevice odd(CRect{0, 0, 70, -140});
    odd.m_diCount = 12;
    odd.m_diValues.resize(12);
    // Record and block agree on twelve inputs here, yet the read must fail: agreement between the
    // two is not enough when the class has thirteen.
    RecordBytes same = runCommon(93, 7, 2, 0, 12, 0, 9, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    same.zeros(112);
    CArchive ar2(same.b, nullptr);
    EXPECT_THROW(odd.ReadRunRecord(ar2), ArchiveError);
    EXPECT_EQ(odd.m_diValues[0], 0);
}
