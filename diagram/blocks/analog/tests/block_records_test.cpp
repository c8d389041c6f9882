// Records of the analog blocks against bytes written out here: stored tails (also the faceplate
// records of the PID blocks), run records and online-change frames.
#include "diagram/blocks/analog/choice_insel.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_pid_ex.h"
#include "diagram/blocks/analog/control_snc.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/analog/ctf2.h"
#include "diagram/blocks/common/analog_block.h"
#include "diagram/testing/analog_test_util.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// Serializes the block twice, once through its virtual Serialize and once through the base version
// alone, and cuts the shorter result off the front of the longer. This relies on a class writing
// the common record first and its own members after it; a class that wrote anything ahead of the
// common part would give a shifted tail here.
Bytes storedTail(CQvObj& b)
{
    Bytes all = storedRecord(b);
    std::size_t common = commonRecord(b).size();
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(common), all.end());
}

// Builds the 19 bytes that open a frame: 4 for the length, 3 for the letters, 12 for three
// integers. The length counts the whole frame, itself included, so a block with two doubles after
// the head passes 19 + 16 = 35.
Bytes frameHead(std::int32_t length, std::int32_t station, std::int32_t type, std::int32_t seq)
{
    RecordBytes f;
    f.i({length}).raw("MSF").i({station, type, seq});
    return f.b;
}

} // namespace

// Whole diagram records written out here load into the block and store back byte for byte.
TEST(DiagramRecords, PidInselAndCtf1RoundTripAgainstWrittenBytes)
{
    // The eight analog values and the one digital value are those the rectangle constructor sets;
    // the comparison with a fresh block further down depends on that.
    RecordBytes pid = commonStored(55, 3, 40, 2, 8, 1, 1, 1, {0, 0, 0, 0, 1, 1, 1, 0}, {1});
    pid.d({2.5, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 100.0, 0.0, 100.0, 0.0, 20.0, 5.0});
    pid.w({0, 1}).i({7, 0, 9, 11}).str("FT1").str("").str("AO9").str("DM11");
    CControlPid p;
    loadStored(p, pid.b);
    EXPECT_EQ(p.m_blockNumber, 3);
    // The member rectCount holds the sequence number of the record, the third argument of
    // commonStored after the type.
    EXPECT_EQ(p.rectCount, 40);
    EXPECT_EQ(p.m_k1, 2.5);
    EXPECT_EQ(p.m_action, 0);
    EXPECT_EQ(p.m_outputMode, 1);
    EXPECT_EQ(p.Points(), (BoundPoints{7, 0, 9, 11}));
    EXPECT_EQ(p.m_doTag, "DM11");
    EXPECT_EQ(storedRecord(p), pid.b);
    // A new block with the same common members stores the same common record.
    CControlPid fresh(CRect{0, 0, 60, -100});
    // Only these three members need setting: page, period, pen, brush and pin values in the
    // written bytes equal what the constructor gives. A changed constructor default shows up here.
    fresh.m_blockNumber = 3, fresh.rectCount = 40, fresh.m_label = "L";
    EXPECT_EQ(commonRecord(fresh), commonRecord(p));

    RecordBytes insel = commonStored(45, 1, 2, 1, 2, 1, 1, 0, {1.5, 0.0}, {0});
    insel.d({0.25, -4.0});
    CChoiceInsel i;
    loadStored(i, insel.b);
    EXPECT_EQ(i.m_rateAi1ToAi2, 0.25);
    EXPECT_EQ(i.m_rateAi2ToAi1, -4.0);
    EXPECT_EQ(i.m_diValues, std::vector<int>{0});
    EXPECT_EQ(storedRecord(i), insel.b);

    // The own part runs initial output, order as a word, 20 denominator slots, 20 numerator slots,
    // gain, feedthrough, then the two texts. The gain therefore comes late in the stored form,
    // while the run record puts it first.
    RecordBytes ctf = commonStored(78, 5, 6, 2, 1, 0, 1, 0, {0.0}, {});
    ctf.d({0.5}).w({2}).d({2.0, 3.0}).zeros(18 * 8).d({0.5, 1.5, 3.0}).zeros(17 * 8).d({2.0, 0.0});
    ctf.str("2,4,6").str("1,3");
    CCtf1 c;
    loadStored(c, ctf.b);
    EXPECT_EQ(c.m_order, 2);
    // This entry lies past the order of 2 but is still stored and loaded, because the arrays
    // travel with their full 20 slots.
    EXPECT_EQ(c.m_numerator[2], 3.0);
    EXPECT_EQ(c.m_gain, 2.0);
    EXPECT_EQ(c.m_numeratorText, "1,3");
    EXPECT_TRUE(c.m_kindName.empty()); // the kind name is not stored
    EXPECT_EQ(storedRecord(c), ctf.b);
}

// Fixes the 136 own bytes of a new block: 14 doubles (112), two words (4), four integers (16) and
// four empty strings of one length byte each (4).
TEST(PidRecords, NewBlockStoredTailIsTheFaceplateLayout)
{
    CControlPid b(CRect{0, 0, 60, -100});
    RecordBytes f;
    f.d({1.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 100.0, 0.0, 100.0, 0.0, 20.0, 5.0});
    f.w({1, 0});          // action, output mode as words
    f.i({0, 0, 0, 0});    // four point numbers
    // The explicit length is needed, since a view made from the literal alone would end at its
    // first zero byte and append nothing.
    f.raw({"\0\0\0\0", 4}); // four empty tags
    EXPECT_EQ(storedTail(b), f.b);
}

// Gives each point a different number and the tags different lengths, so that any swap of fields
// changes the bytes. PID writes 1, 2, 3, 4 and then the four tags; SNC writes each number directly
// followed by its tag.
TEST(PidRecords, StoredOrderIsNumbersThenTagsUnlikeSnc)
{
    CControlPid pid(CRect{0, 0, 60, -100});
    pid.m_pvPoint = 1, pid.m_spPoint = 2, pid.m_aoPoint = 3, pid.m_doPoint = 4;
    pid.m_pvTag = "A", pid.m_spTag = "BB", pid.m_aoTag = "", pid.m_doTag = "D";
    pid.m_action = 0xFFFF; // the low word is stored and read back unsigned
    RecordBytes p;
    p.d({1.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 100.0, 0.0, 100.0, 0.0, 20.0, 5.0});
    p.w({0xFFFF, 0}).i({1, 2, 3, 4}).str("A").str("BB").str("").str("D");
    EXPECT_EQ(storedTail(pid), p.b);

    CControlSnc snc(CRect{0, 0, 60, -75});
    snc.m_pvPoint = 1, snc.m_spPoint = 2, snc.m_aoPoint = 3, snc.m_doPoint = 4;
    snc.m_pvTag = "A", snc.m_spTag = "BB", snc.m_doTag = "D";
    RecordBytes s;
    s.d({1.0, 1.0, 1.0, 0.0, 100.0, 0.0, 20.0, 5.0});
    s.i({1}).str("A").i({2}).str("BB").i({3}).str("").i({4}).str("D");
    EXPECT_EQ(storedTail(snc), s.b);

    // Loading the PID record reads the word without sign extension.
    Bytes record = storedRecord(pid);
    CControlPid loaded;
    loadStored(loaded, record);
    // A signed 16-bit read would give -1 here instead of 65535.
    EXPECT_EQ(loaded.m_action, 65535);
    EXPECT_EQ(loaded.m_spTag, "BB");
    EXPECT_EQ(loaded.m_doPoint, 4);
}

// In the run record action and output mode widen to four bytes and the tags are left out, so the
// tail is 14 doubles and six integers: 112 + 24 = 136 bytes.
TEST(PidRecords, RunRecordAndFrameOfANewBlock)
{
    CControlPid b(CRect{0, 0, 60, -100});
    b.rectCount = 17;
    RecordBytes tail;
    tail.d({1.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 100.0, 0.0, 100.0, 0.0, 20.0, 5.0});
    tail.i({1, 0, 0, 0, 0, 0});

    // Total size: 36 bytes of header, 160 of sources and source pins, 64 of analog values, 4 for
    // the digital value and 136 of tail make 400.
    RecordBytes run = runCommon(55, 17, 2, 8, 1, 1, 1, {0, 0, 0, 0, 1, 1, 1, 0}, {1});
    run.bytes(tail.b);
    ASSERT_EQ(run.b.size(), 400u);
    EXPECT_EQ(runRecord(b), run.b);

    RecordBytes frame;
    // The frame replaces the 196 bytes of header and sources by the 19-byte head and keeps the
    // rest in the same order: 19 + 64 + 4 + 136 = 223.
    frame.bytes(frameHead(223, 6, 55, 17)).d({0, 0, 0, 0, 1, 1, 1, 0}).i({1}).bytes(tail.b);
    EXPECT_EQ(BuildOnlineChangeFrame(b, 6), frame.b);
}

// This block has no point numbers or tags, so its stored and run tails differ just in the width of
// action and output mode: 96 + 4 = 100 bytes against 96 + 8 = 104.
TEST(PidExRecords, StoredRunAndFrame)
{
    CControlPidEx b(CRect{0, 0, 60, -130});
    b.rectCount = 3;
    RecordBytes stored;
    stored.d({1.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 100.0, 0.0, 20.0, 5.0}).w({1, 0});
    EXPECT_EQ(storedTail(b), stored.b);

    RecordBytes tail;
    tail.d({1.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 100.0, 0.0, 20.0, 5.0}).i({1, 0});
    RecordBytes run = runCommon(99, 3, 2, 9, 3, 1, 1, {0, 0, 0, 0, 1, 1, 1, 1, 0}, {1, 1, 1});
    run.bytes(tail.b);
    EXPECT_EQ(runRecord(b), run.b);

    RecordBytes frame;
    frame.bytes(frameHead(207, 1, 99, 3)).d({0, 0, 0, 0, 1, 1, 1, 1, 0}).i({1, 1, 1}).bytes(tail.b);
    EXPECT_EQ(BuildOnlineChangeFrame(b, 1), frame.b);
}

// The four integers at the end are the point numbers; the tags of the stored form do not go into
// the frame. Length: 19 + 24 + 4 + 64 + 16 = 127.
TEST(SncRecords, NewBlockFrameTail)
{
    CControlSnc b(CRect{0, 0, 60, -75});
    b.rectCount = 40;
    RecordBytes frame;
    frame.bytes(frameHead(127, 2, 92, 40)).d({0, 0, 0}).i({1});
    frame.d({1.0, 1.0, 1.0, 0.0, 100.0, 0.0, 20.0, 5.0}).i({0, 0, 0, 0});
    EXPECT_EQ(BuildOnlineChangeFrame(b, 2), frame.b);
}

TEST(SelectionRecords, InselRunRecordAndFrame)
{
    CChoiceInsel b(CRect{0, 0, 60, -40});
    b.rectCount = 8;
    b.m_page = 2;
    b.m_aiValues = {1.5, -2.0};
    b.m_diValues = {0};
    // Inputs are indexed with the analog ones first, so index 2 is the digital input behind the
    // two analog inputs. The line number 4 set here appears nowhere in the run record; the source
    // 21 and its pin 2 do.
    b.m_inputLines[2] = 4;
    b.m_inputSources[2] = 21;
    b.m_inputSourcePins[2] = 2;
    b.m_rateAi1ToAi2 = 0.25;
    b.m_rateAi2ToAi1 = 8.0;

    RecordBytes run;
    run.i({45, 8, 2, 1, 1, 2, 1, 1, 0});
    run.i({0, 0, 21}).zeros(17 * 4); // sources
    run.i({0, 0, 2}).zeros(17 * 4);  // source pins
    run.d({1.5, -2.0}).i({0}).d({0.25, 8.0});
    ASSERT_EQ(run.b.size(), 232u);
    EXPECT_EQ(runRecord(b), run.b);

    RecordBytes frame;
    // Connections are absent from the frame, so the source set above leaves no trace in it: 19 +
    // 16 + 4 + 16 = 55 bytes.
    frame.bytes(frameHead(55, 9, 45, 8)).d({1.5, -2.0}).i({0}).d({0.25, 8.0});
    EXPECT_EQ(BuildOnlineChangeFrame(b, 9), frame.b);

    RecordBytes stored;
    stored.d({0.25, 8.0});
    EXPECT_EQ(storedTail(b), stored.b);
}

// With no own members the frame ends after the two digital values: 19 + 8 = 27 bytes.
TEST(SelectionRecords, ParameterlessBlockFrameCarriesTheInputsOnly)
{
    auto b = makeBlock("CChoiceDosel");
    b->rectCount = 5;
    b->m_diValues = {0, 1};
    RecordBytes frame;
    frame.bytes(frameHead(27, 4, 48, 5)).i({0, 1});
    EXPECT_EQ(BuildOnlineChangeFrame(*b, 4), frame.b);
}

TEST(ConstRecords, FrameOf35Bytes)
{
    CConst b(CRect{0, 0, 50, -40});
    b.rectCount = 12;
    b.m_aiValues[0] = 2.5;
    b.m_k = -2;
    RecordBytes frame;
    frame.bytes(frameHead(35, 1, 74, 12)).d({2.5, -2.0});
    EXPECT_EQ(BuildOnlineChangeFrame(b, 1), frame.b);

    CConst loaded; // K is 1.0 before a stored value is read
    EXPECT_EQ(loaded.m_k, 1.0);
}

namespace {

// The transfer function 1 s + 3 over 2 s^2 + 4 s + 6 with gain 2 and initial output 0.5.
CCtf1 example()
{
    CCtf1 b(CRect{0, 0, 50, -40});
    b.rectCount = 30;
    b.m_aiValues[0] = 4.0;
    b.m_gain = 2.0;
    b.m_initialOutput = 0.5;
    b.m_denominatorText = "2, 4, 6";
    b.m_numeratorText = "1, 3";
    // Setting the texts does not fill the arrays; this call does. It divides by the leading
    // denominator number 2, so 4 and 6 become 2 and 3, and 1 and 3 become 0.5 and 1.5, with order
    // 2.
    b.ApplyCoefficientLists({{2, 4, 6}, {1, 3}});
    return b;
}

// Writes a count and then 20 slots padded with zeros, 164 bytes for any count. Pass at most 20
// numbers: the subtraction is unsigned and would wrap.
void list(RecordBytes& f, std::int32_t count, std::initializer_list<double> numbers)
{
    f.i({count}).d(numbers).zeros((20 - numbers.size()) * 8);
}

} // namespace

TEST(Ctf1Records, NewBlockDefaults)
{
    CCtf1 b(CRect{0, 0, 50, -40});
    EXPECT_EQ(b.m_kindName, "连续传递函数(一)");
    RecordBytes stored;
    stored.d({0.0}).w({1}).d({1.0}).zeros(19 * 8).d({0.0, 1.0}).zeros(18 * 8).d({1.0, 0.0});
    stored.str("1., 1., ").str("1., ");
    EXPECT_EQ(storedTail(b), stored.b);
}

// Both forms carry the same 676-byte tail except for the arrays: the run record writes one whole
// array after the other, the frame alternates their entries.
TEST(Ctf1Records, RunRecordAndInterleavedFrame)
{
    CCtf1 b = example();
    ASSERT_EQ(b.m_order, 2);

    RecordBytes tail;
    tail.d({2.0});                                  // gain
    tail.d({2.0, 3.0}).zeros(18 * 8);               // denominator
    tail.d({0.5, 1.5, 3.0}).zeros(17 * 8);          // numerator, with the left-over entry
    tail.d({0.5, 0.0}).i({2});                      // initial output, feedthrough, order
    list(tail, 3, {2, 4, 6});
    list(tail, 2, {1, 3});
    RecordBytes run = runCommon(78, 30, 2, 1, 0, 1, 0, {4.0}, {});
    run.bytes(tail.b);
    ASSERT_EQ(run.b.size(), 880u);
    EXPECT_EQ(runRecord(b), run.b);

    RecordBytes frame;
    frame.bytes(frameHead(703, 5, 78, 30)).d({4.0});
    frame.d({2.0});
    // Three pairs are spelled out, (2, 0.5), (3, 1.5) and (0, 3), and 17 zero pairs of 16 bytes
    // fill the 20 slots.
    frame.d({2.0, 0.5, 3.0, 1.5, 0.0, 3.0}).zeros(17 * 16); // pairs of denominator and numerator entries
    frame.d({0.5, 0.0}).i({2});
    list(frame, 3, {2, 4, 6});
    list(frame, 2, {1, 3});
    EXPECT_EQ(BuildOnlineChangeFrame(b, 5), frame.b);
}

// The run record holds the coefficient lists as numbers, so an upload has to format new texts from
// them. Spacing and number style change, "1., 1., " to "1.000000,1.000000,", while the values and
// thus the next run record stay the same.
TEST(Ctf1Records, UploadRebuildsTheTexts)
{
    CCtf1 b(CRect{0, 0, 50, -40});
    ASSERT_EQ(b.m_denominatorText, "1., 1., ");
    Bytes record = runRecord(b);
    CCtf1 uploaded(CRect{0, 0, 50, -40});
    // A stale text that differs from the record proves that the upload overwrites it.
    uploaded.m_denominatorText = "9";
    loadRun(uploaded, record);
    EXPECT_EQ(uploaded.m_denominatorText, "1.000000,1.000000,");
    EXPECT_EQ(uploaded.m_numeratorText, "1.000000,");
    EXPECT_EQ(runRecord(uploaded), record);

    CCtf1 ex = example();
    CCtf1 up2(CRect{0, 0, 50, -40});
    loadRun(up2, runRecord(ex));
    EXPECT_EQ(up2.m_denominatorText, "2.000000,4.000000,6.000000,");
    EXPECT_EQ(up2.m_numeratorText, "1.000000,3.000000,");
    EXPECT_EQ(up2.m_order, 2);
    EXPECT_EQ(up2.m_numerator[2], 3.0);
}

// The lists in the record are taken from the text when it is written, as no coefficients are
// applied here. Of the numbers 1 to 23 the first 20 are kept, so the record stays at 880 bytes.
TEST(Ctf1Records, MoreThanTwentyNumbersKeepTwentyInTheRecord)
{
    CCtf1 b(CRect{0, 0, 50, -40});
    std::string many;
    for (int i = 1; i <= 23; ++i)
        many += std::to_string(i) + " ";
    b.m_denominatorText = many;
    Bytes record = runRecord(b);
    ASSERT_EQ(record.size(), 880u);
    // The denominator list starts after the common part (204) and gain, arrays, two doubles, order.
    const std::size_t at = 204 + 8 + 320 + 16 + 4;
    EXPECT_EQ(loadLE<std::int32_t>(record.data() + at), 20);
    // Skips the 4-byte count and 19 doubles to reach the last slot, which must hold the twentieth
    // number.
    EXPECT_EQ(loadLE<double>(record.data() + at + 4 + 19 * 8), 20.0);
}

// The order is a word in the stored tail (26 bytes) and an integer in the run record and frame (28
// bytes); 3 differs from the neighbouring values, so its place is visible.
TEST(Ctf2Records, StoredRunAndFrame)
{
    CCtf2 b(CRect{0, 0, 50, -40});
    b.rectCount = 2;
    b.m_order = 3;
    RecordBytes stored;
    stored.d({1.0, 1.0}).w({3}).d({0.0});
    EXPECT_EQ(storedTail(b), stored.b);

    RecordBytes tail;
    tail.d({1.0, 1.0}).i({3}).d({0.0});
    RecordBytes run = runCommon(79, 2, 2, 1, 0, 1, 0, {0.0}, {});
    run.bytes(tail.b);
    EXPECT_EQ(runRecord(b), run.b);
    RecordBytes frame;
    frame.bytes(frameHead(55, 1, 79, 2)).d({0.0}).bytes(tail.b);
    EXPECT_EQ(BuildOnlineChangeFrame(b, 1), frame.b);
}
