// Every logic and dynamic block class in one table: pins, input defaults, execution class, record
// sizes, and each record's own fields against bytes written out here, every field set to a value
// of its own; hand-built whole records of a gate and of the discrete transfer function.
#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/logic/cyc_timer.h"
#include "diagram/blocks/logic/delay.h"
#include "diagram/blocks/logic/diff.h"
#include "diagram/blocks/logic/dtf.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/blocks/logic/linearity_dgsum.h"
#include "diagram/blocks/logic/logic_alm.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_comp.h"
#include "diagram/blocks/logic/logic_count.h"
#include "diagram/blocks/logic/logic_dtrig.h"
#include "diagram/testing/analog_test_util.h"
#include "runfile/kind_catalogue.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// One row holds a class's expected pins and sizes, with closures for its fields. storedTail counts
// the bytes after the common stored part. The run size is 196, plus 8 per analog input, 4 per
// digital input and the block's own fields, so CLogicComp gives 196 + 16 + 12 = 224.
struct ClassCase {
    const char* className;
    int typeCode;
    int ai, di, ao, dout;
    int executionClass;
    std::vector<int> diDefaults;
    std::size_t runSize, msfLength, storedTail;
    std::function<void(CQvRect&)> fill;
    std::function<RecordBytes()> storedFields;
    std::function<RecordBytes()> runFields; // also the online tail
};

// T is named by the caller because it cannot be deduced from a lambda through std::function. The
// reference cast throws std::bad_cast if a row's class name and T disagree.
template <class T>
std::function<void(CQvRect&)> with(std::function<void(T&)> f)
{
    return [f](CQvRect& b) { f(dynamic_cast<T&>(b)); };
}

// Blocks without fields expect no bytes; a callable rather than an empty function lets the test
// call both columns unchecked.
RecordBytes none() { return {}; }

// Blocks are made by name, so a row needs the class's header only where its fields are set. CDtf
// has no row and is covered by the fixtures below.
const std::vector<ClassCase>& classCases()
{
    static const std::vector<ClassCase> cases = {
        {"CLogicAnd", 35, 0, 4, 0, 1, 1, {1, 1, 1, 1}, 212, 35, 0, {}, none, none},
        {"CLogicOr", 36, 0, 4, 0, 1, 1, {0, 0, 0, 0}, 212, 35, 0, {}, none, none},
        {"CLogicNot", 37, 0, 1, 0, 1, 1, {1}, 200, 23, 0, {}, none, none},
        {"CLogicXor", 38, 0, 2, 0, 1, 1, {1, 1}, 204, 27, 0, {}, none, none},
        {"CLogicSign", 39, 1, 0, 0, 1, 1, {}, 204, 27, 0, {}, none, none},
        {"CLogicRstrig", 40, 0, 2, 0, 1, 1, {1, 1}, 204, 27, 0, {}, none, none},
        {"CLogicDtrig", 41, 0, 4, 0, 1, 1, {1, 1, 1, 1}, 216, 39, 2, with<CLogicDtrig>([](auto& b) { b.m_clockEdge = 2; }),
         [] { RecordBytes f; f.w({2}); return f; }, [] { RecordBytes f; f.i({2}); return f; }},
        {"CLogicCount", 42, 0, 2, 1, 1, 1, {1, 1}, 216, 39, 6,
         with<CLogicCount>([](auto& b) { b.m_clockEdge = 2, b.m_direction = 1, b.m_maxCount = 65535; }),
         [] { RecordBytes f; f.w({2, 1, 65535}); return f; }, [] { RecordBytes f; f.i({2, 1, 65535}); return f; }},
        {"CLogicComp", 43, 2, 0, 0, 1, 1, {}, 224, 47, 10,
         with<CLogicComp>([](auto& b) { b.m_comparison = 4, b.m_deadBand = 0.5; }),
         [] { RecordBytes f; f.w({4}).d({0.5}); return f; }, [] { RecordBytes f; f.i({4}).d({0.5}); return f; }},
        {"CLogicAlm", 44, 2, 0, 0, 1, 1, {}, 236, 59, 24,
         with<CLogicAlm>([](auto& b) { b.m_positiveLimit = -1.5, b.m_negativeLimit = 2.5, b.m_deadBand = 3.5; }),
         [] { RecordBytes f; f.d({-1.5, 2.5, 3.5}); return f; }, [] { RecordBytes f; f.d({-1.5, 2.5, 3.5}); return f; }},
        {"CLogicDpqc", 97, 1, 0, 0, 1, 1, {}, 204, 27, 0, {}, none, none},
        {"CLinearityDgsum", 81, 0, 4, 1, 0, 1, {1, 1, 1, 1}, 244, 67, 32,
         with<CLinearityDgsum>([](auto& b) { b.m_k1 = 1.5, b.m_k2 = 2.5, b.m_k3 = 3.5, b.m_k4 = 4.5; }),
         [] { RecordBytes f; f.d({1.5, 2.5, 3.5, 4.5}); return f; }, [] { RecordBytes f; f.d({1.5, 2.5, 3.5, 4.5}); return f; }},
        {"CCycTimer", 68, 0, 1, 0, 1, 1, {1}, 220, 43, 20,
         with<CCycTimer>([](auto& b) { b.m_month = 2, b.m_day = 28, b.m_hour = 23, b.m_minute = 59, b.m_second = 58; }),
         [] { RecordBytes f; f.i({2, 28, 23, 59, 58}); return f; }, [] { RecordBytes f; f.i({2, 28, 23, 59, 58}); return f; }},
        {"CDelay", 75, 1, 0, 1, 0, 2, {}, 220, 43, 16, with<CDelay>([](auto& b) { b.m_delayTime = 2.5, b.m_initialOutput = -1.5; }),
         [] { RecordBytes f; f.d({2.5, -1.5}); return f; }, [] { RecordBytes f; f.d({2.5, -1.5}); return f; }},
        {"CInteg", 76, 1, 0, 1, 0, 2, {}, 220, 43, 16, with<CInteg>([](auto& b) { b.m_k = 0.2, b.m_initialOutput = 3.5; }),
         [] { RecordBytes f; f.d({0.2, 3.5}); return f; }, [] { RecordBytes f; f.d({0.2, 3.5}); return f; }},
        {"CDiff", 77, 1, 0, 1, 0, 2, {}, 228, 51, 24,
         with<CDiff>([](auto& b) { b.m_timeConstant = 1.5, b.m_gain = 2.5, b.m_initialOutput = 3.5; }),
         [] { RecordBytes f; f.d({1.5, 2.5, 3.5}); return f; }, [] { RecordBytes f; f.d({1.5, 2.5, 3.5}); return f; }},
    };
    return cases;
}

// The offset must not exceed the size of the bytes; an equal value gives an empty tail, as for the
// gates.
Bytes tail(const Bytes& all, std::size_t from) { return Bytes(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()); }

} // namespace

TEST(LogicBlockTable, PinsDefaultsSizesAndFieldPlaces)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = makeBlock(c.className);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_typeCode, c.typeCode);
        EXPECT_EQ((std::vector<int>{b->m_aiCount, b->m_diCount, b->m_aoCount, b->m_doCount}),
                  (std::vector<int>{c.ai, c.di, c.ao, c.dout}));
        EXPECT_EQ(b->m_executionClass, c.executionClass);
        EXPECT_EQ(b->m_diValues, c.diDefaults);
        EXPECT_EQ(runRecord(*b).size(), c.runSize);
        // The catalogue's length leaves out 4 bytes of the run record, so 4 is added before the
        // two are compared.
        EXPECT_EQ(static_cast<std::size_t>(runfile::findKind(c.typeCode)->recordLength) + 4, c.runSize);
        EXPECT_EQ(BuildOnlineChangeFrame(*b, 3).size(), c.msfLength);
        EXPECT_EQ(storedRecord(*b).size() - commonRecord(*b).size(), c.storedTail);

        // Rows without fields hold an empty function here, and calling one would throw
        // std::bad_function_call.
        if (c.fill)
            c.fill(*b);
        EXPECT_EQ(tail(storedRecord(*b), commonRecord(*b).size()), c.storedFields().b);
        // RunCommonSize marks where the block's own fields begin, so a misplaced field shows here
        // even when the total size is right.
        EXPECT_EQ(tail(runRecord(*b), b->RunCommonSize()), c.runFields().b);
        // 19 covers a 4-byte length, the 3 characters MSF and three int32. For CLogicComp the head
        // is 19 + 16 = 35, which leaves 12 of the 47 bytes for its fields.
        const std::size_t head = 19 + 8u * static_cast<std::size_t>(c.ai) + 4u * static_cast<std::size_t>(c.di);
        EXPECT_EQ(tail(BuildOnlineChangeFrame(*b, 3), head), c.runFields().b);

        // Both records read back into the same fields.
        b->rectCount = 12;
        const Bytes stored = storedRecord(*b), run = runRecord(*b);
        // The stored record goes into makeEmpty's object and the run record into makeBlock's.
        // Comparing rewritten bytes instead of fields lets the same check serve every row.
        auto loaded = makeEmpty(c.className);
        loadStored(*loaded, stored);
        EXPECT_EQ(storedRecord(*loaded), stored);
        auto uploaded = makeBlock(c.className);
        loadRun(*uploaded, run);
        EXPECT_EQ(runRecord(*uploaded), run);
    }
}

TEST(LogicBlockFixtures, AndGateRecordsFromWrittenBytes)
{
    // The third input is 0 while a new AND gate starts with 1s, so the test shows that the values
    // come from the record.
    RecordBytes stored = commonStored(35, 2, 6, 1, 0, 4, 0, 1, {}, {1, 1, 0, 1});
    CLogicAnd a;
    loadStored(a, stored.b);
    EXPECT_EQ(a.m_diValues, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(storedRecord(a), stored.b);
    EXPECT_EQ(runRecord(a), runCommon(35, 6, 1, 0, 4, 0, 1, {}, {1, 1, 0, 1}).b);
    RecordBytes frame;
    // 35 appears twice with different meanings: the frame's whole length, 4 + 3 + 7 * 4, and then
    // the type code.
    frame.i({35}).raw("MSF").i({2, 35, 6, 1, 1, 0, 1});
    EXPECT_EQ(BuildOnlineChangeFrame(a, 2), frame.b);
}

TEST(LogicBlockFixtures, DtfRecordsFromWrittenBytes)
{
    // Stored: the orders as words, both normalised lists, gain, b0/a0, the texts, sampling time,
    // initial output.
    RecordBytes stored = commonStored(80, 1, 5, 2, 1, 0, 1, 0, {0.5}, {});
    // The lists agree with the texts on the next line, divided by a0 = 2: 4/2 = 2 and 6/2 = 3,
    // then 3/2 = 1.5, and 1/2 = 0.5 as b0/a0. Each list fills 20 doubles, hence the padding of 18
    // and 19.
    stored.w({2, 1}).d({2.0, 3.0}).zeros(18 * 8).d({1.5}).zeros(19 * 8).d({4.0, 0.5});
    stored.str("2, 4, 6").str("1, 3").d({0.25, -1.0});
    CDtf d;
    loadStored(d, stored.b);
    EXPECT_EQ(d.m_denominatorOrder, 2);
    EXPECT_EQ(d.m_numerator[0], 1.5);
    EXPECT_EQ(d.m_gain, 4.0);
    EXPECT_EQ(d.m_leadingRatio, 0.5);
    EXPECT_EQ(d.m_numeratorText, "1, 3");
    EXPECT_EQ(d.m_samplingTime, 0.25);
    EXPECT_EQ(d.m_initialOutput, -1.0);
    EXPECT_EQ(storedRecord(d), stored.b);

    // Run record: derived values one list after the other, then the texts' numbers.
    RecordBytes run = runCommon(80, 5, 2, 1, 0, 1, 0, {0.5}, {});
    run.d({-1.0, 0.5}).i({2, 1}).d({4.0, 0.25});
    run.d({2.0, 3.0}).zeros(18 * 8).d({1.5}).zeros(19 * 8);
    // These counts are 3 and 2, one above the orders 2 and 1, because they include a0 and b0.
    run.i({3}).d({2.0, 4.0, 6.0}).zeros(17 * 8).i({2}).d({1.0, 3.0}).zeros(18 * 8);
    // The sum is 204 common bytes, 40 of single values and orders, 320 for the normalised lists
    // and 328 for the counted ones.
    EXPECT_EQ(run.b.size(), 892u);
    EXPECT_EQ(runRecord(d), run.b);

    // Online frame: the two lists pair by pair.
    RecordBytes frame;
    frame.i({715}).raw("MSF").i({1, 80, 5}).d({0.5});
    frame.d({-1.0, 0.5}).i({2, 1}).d({4.0, 0.25});
    // The first pair is a1/a0 with b1/a0, the second a2/a0 with the 0 of the shorter numerator; 18
    // empty pairs of 16 bytes complete the 20.
    frame.d({2.0, 1.5, 3.0, 0.0}).zeros(18 * 16);
    frame.i({3}).d({2.0, 4.0, 6.0}).zeros(17 * 8).i({2}).d({1.0, 3.0}).zeros(18 * 8);
    EXPECT_EQ(BuildOnlineChangeFrame(d, 1), frame.b);

    // The upload rebuilds the texts from the numbers.
    CDtf up(CRect{0, 0, 60, -100});
    loadRun(up, run.b);
    // A run record holds numbers and not the typed text, so the text returns with six decimals and
    // a comma after the last number.
    EXPECT_EQ(up.m_denominatorText, "2.000000,4.000000,6.000000,");
    EXPECT_EQ(up.m_numeratorText, "1.000000,3.000000,");
    EXPECT_EQ(up.m_numerator[0], 1.5);

    // A list count beyond 20 or an order of -1 is refused and changes nothing.
    for (std::size_t at : {std::size_t{196 + 8 + 360}, std::size_t{196 + 8 + 20}}) {
        // A fresh copy in each pass leaves one bad value: 21 at offset 564, the denominator count,
        // or -1 at 224, the numerator order.
        Bytes bad = run.b;
        storeLE<std::int32_t>(bad.data() + at, at == 196 + 8 + 20 ? -1 : 21);
        CDtf keep(CRect{0, 0, 60, -100});
        CArchive ar(bad, nullptr);
        EXPECT_THROW(keep.ReadRunRecord(ar), ArchiveError);
        // The default text of a new block must survive, so the reader has to validate before it
        // assigns.
        EXPECT_EQ(keep.m_numeratorText, "1., ");
        EXPECT_EQ(keep.rectCount, 0);
    }
}

TEST(LogicBlockFixtures, NewDtfDefaultsAndDerivation)
{
    CDtf d(CRect{0, 0, 60, -100});
    EXPECT_EQ(d.m_denominatorText, "1., 1., ");
    EXPECT_EQ(d.m_numeratorText, "1., ");
    // The order is the number of coefficients less one: two give 1, and a lone b0 gives 0.
    EXPECT_EQ(d.m_denominatorOrder, 1);
    EXPECT_EQ(d.m_numeratorOrder, 0);
    EXPECT_EQ(d.m_denominator[0], 1.0);
    EXPECT_EQ(d.m_denominator[1], 0.0);
    EXPECT_EQ(runRecord(d).size(), 892u);
    // The new lists replace the defaults: 4, 6 and 3 are divided by a0 = 2, and the slots past
    // each order read 0.
    d.ApplyLists({{2, 4, 6}, {1, 3}});
    EXPECT_EQ(d.m_denominatorOrder, 2);
    EXPECT_EQ(d.m_numeratorOrder, 1);
    EXPECT_EQ(d.m_leadingRatio, 0.5);
    EXPECT_EQ(d.m_denominator[0], 2.0);
    EXPECT_EQ(d.m_denominator[1], 3.0);
    EXPECT_EQ(d.m_denominator[2], 0.0);
    EXPECT_EQ(d.m_numerator[0], 1.5);
    EXPECT_EQ(d.m_numerator[1], 0.0);
}

TEST(LogicBlockFixtures, CounterMaximumBeyondTheStoredWordIsNotUploaded)
{
    RecordBytes run = runCommon(42, 3, 1, 0, 2, 1, 1, {}, {1, 1});
    // 65536 is the first maximum that 16 bits cannot hold. The edge of 1 is valid and differs from
    // the default 0, so it would show if fields were assigned before the check.
    run.i({1, 0, 65536});
    CLogicCount c(CRect{0, 0, 50, -50});
    CArchive ar(run.b, nullptr);
    EXPECT_THROW(c.ReadRunRecord(ar), ArchiveError);
    EXPECT_EQ(c.m_clockEdge, 0);
    EXPECT_EQ(c.m_maxCount, 0);
}
