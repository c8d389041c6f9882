// Every source and time block class in one table: kind, pins, record sizes (the run record also
// against the block-kind catalogue), a new block's own fields as hand-built bytes, and the field
// order of the stored record, the run record and the online tail with a distinct value per field.
#include "diagram/blocks/sources/source_classes.h"
#include "diagram/blocks/sources/source_hackle.h"
#include "diagram/blocks/sources/source_ramp.h"
#include "diagram/blocks/sources/source_random.h"
#include "diagram/blocks/sources/source_rect.h"
#include "diagram/blocks/sources/source_refract.h"
#include "diagram/blocks/sources/source_sin.h"
#include "diagram/blocks/sources/source_squeware.h"
#include "diagram/blocks/sources/source_step.h"
#include "diagram/blocks/sources/time_cond.h"
#include "diagram/blocks/sources/time_delay_block.h"
#include "diagram/blocks/sources/time_math.h"
#include "diagram/blocks/sources/time_total.h"
#include "diagram/blocks/sources/timer.h"
#include "diagram/blocks/sources/timer_ex.h"
#include "diagram/testing/analog_test_util.h"
#include "diagram/testing/template_block_table.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// Turns a setter for one block class into the setter on the base class that the table holds. T
// must be named at the call, since it cannot be deduced from a lambda. The reference cast throws
// std::bad_cast when the block is of another class, so a wrong class name in a row cannot pass
// unnoticed.
template <class T>
std::function<void(CQvRect&)> with(std::function<void(T&)> f)
{
    return [f](CQvRect& b) { f(dynamic_cast<T&>(b)); };
}

// Expected bytes of a run of doubles, 8 bytes each, so d({0, 1, 0}) is 24 bytes; the helper below
// does the same for int32 fields of 4 bytes.
Bytes d(std::initializer_list<double> v) { return RecordBytes{}.d(v).b; }
Bytes i(std::initializer_list<std::int32_t> v) { return RecordBytes{}.i(v).b; }

// The four delay and pulse blocks differ in class name and type code only. The negative delay
// shows that the records carry the value unchanged, without clamping it to zero.
TemplateBlockCase delayCase(const char* className, int type)
{
    return {className, type, 0, 1, 0, 1, 208, 31, d({0}), d({0}),
            with<CTimeDelayBlock>([](auto& b) { b.m_dDelayTime = -5; }), d({-5}), d({-5})};
}

// The rows are built on the first call and shared by both uses in the test. Columns: class, type,
// analog inputs, digital inputs, analog outputs, digital outputs, run record size, online frame
// size, a new block's stored and run fields, the setter, then the stored and run fields after it.
// The sizes add up as 196 (run) or 19 (online) bytes, plus 8 per analog input, 4 per digital input
// and the run fields: the step gives 196 + 4 + 24 = 224 and 19 + 4 + 24 = 47.
const std::vector<TemplateBlockCase>& cases()
{
    // Static, so that the captureless setters below can name it. The texts list two points while
    // the arrays hold ten other numbers, so a stored record whose texts were rebuilt from the
    // arrays would not match.
    static const BreakpointTable table{"0 1", "2 3", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                       {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}};
    static const Bytes tableStored = RecordBytes{}
                                         .str("0 1")
                                         .str("2 3")
                                         .d({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
                                         .d({10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
                                         .b;
    // The run record leaves the texts out: twenty doubles, 160 bytes, the same length as the zeros
    // of a new block.
    static const Bytes tableRun =
        RecordBytes{}.d({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}).d({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}).b;
    static const std::vector<TemplateBlockCase> rows = {
        {"CSourceStep", 0, 0, 1, 1, 0, 224, 47, d({0, 1, 0}), d({0, 1, 0}),
         with<CSourceStep>([](auto& b) { b.m_startTime = 2, b.m_stepValue = 3, b.m_initialValue = 4; }), d({2, 3, 4}),
         d({2, 3, 4})},
        // The slope is declared first but stored and written after the start time.
        {"CSourceRamp", 1, 0, 1, 1, 0, 224, 47, d({0, 1, 0}), d({0, 1, 0}),
         with<CSourceRamp>([](auto& b) { b.m_slope = 2, b.m_startTime = 3, b.m_initialValue = 4; }), d({3, 2, 4}),
         d({3, 2, 4})},
        // Stored start time first; written and sent with the start time last.
        {"CSourceSin", 2, 0, 1, 1, 0, 232, 55, d({0, 1, 1, 0}), d({1, 1, 0, 0}),
         with<CSourceSin>([](auto& b) { b.m_amplitude = 2, b.m_frequency = 3, b.m_phase = 4, b.m_startTime = 5; }),
         d({5, 2, 3, 4}), d({2, 3, 4, 5})},
        {"CSourceSqueware", 3, 0, 1, 1, 0, 224, 47, d({1, 0, 1}), d({1, 0, 1}),
         with<CSourceSqueware>([](auto& b) { b.m_peak = 2, b.m_trough = 3, b.m_width = 0; }), d({2, 3, 0}),
         d({2, 3, 0})},
        {"CSourceHackle", 4, 0, 1, 1, 0, 224, 47, d({1, 0, 1}), d({1, 0, 1}),
         with<CSourceHackle>([](auto& b) { b.m_peak = 2, b.m_trough = 3, b.m_width = 4; }), d({2, 3, 4}),
         d({2, 3, 4})},
        {"CSourceRefract", 5, 0, 1, 1, 0, 360, 183, RecordBytes{}.str("").str("").zeros(160).b,
         RecordBytes{}.zeros(160).b, with<CSourceRefract>([](auto& b) { b.m_table = table; }), tableStored, tableRun},
        {"CSourceRect", 6, 0, 1, 1, 0, 360, 183, RecordBytes{}.str("").str("").zeros(160).b,
         RecordBytes{}.zeros(160).b, with<CSourceRect>([](auto& b) { b.m_table = table; }), tableStored, tableRun},
        {"CSourceRandom", 7, 0, 1, 1, 0, 216, 39, d({1, -1}), d({1, -1}),
         with<CSourceRandom>([](auto& b) { b.m_upperLimit = -5, b.m_lowerLimit = 5; }), d({-5, 5}), d({-5, 5})},
        // The operation: a 16-bit word stored, an int32 written.
        {"CTimeMath", 65, 2, 0, 1, 0, 216, 39, RecordBytes{}.w({0}).b, i({0}),
         with<CTimeMath>([](auto& b) { b.m_nOperation = 4; }), RecordBytes{}.w({4}).b, i({4})},
        {"CTimeCond", 66, 1, 0, 0, 1, 236, 59, RecordBytes{}.w({2000, 5, 15, 0, 0, 0, 0, 0}).b,
         i({2000, 5, 15, 0, 0, 0, 0, 0}), with<CTimeCond>([](auto& b) {
             // All eight values differ, so two swapped fields show up. They take 16 bytes as
             // stored words and 32 as int32 in the run record.
             b.m_nYear = 2024, b.m_nMonth = 2, b.m_nDay = 29, b.m_nHour = 23, b.m_nMinute = 59, b.m_nSecond = 58;
             b.m_nValueType = 1, b.m_nCompare = 5;
         }),
         RecordBytes{}.w({2024, 2, 29, 23, 59, 58, 1, 5}).b, i({2024, 2, 29, 23, 59, 58, 1, 5})},
        // The time before the mode, although the mode is declared first.
        {"CTimer", 67, 0, 2, 1, 1, 212, 35, i({1, 0}), i({1, 0}),
         with<CTimer>([](auto& b) { b.m_mode = 2, b.m_time = 5000; }), i({5000, 2}), i({5000, 2})},
        {"CTimeTotal", 69, 1, 1, 2, 0, 228, 51, RecordBytes{}.d({0, 1}).i({0}).b, RecordBytes{}.d({0, 1}).i({0}).b,
         with<CTimeTotal>([](auto& b) { b.m_initialTotal = 2.5, b.m_coefficient = -3.5, b.m_mode = 4; }),
         RecordBytes{}.d({2.5, -3.5}).i({4}).b, RecordBytes{}.d({2.5, -3.5}).i({4}).b},
        delayCase("CTimeDelayOn", 70),
        delayCase("CTimeDelayOff", 71),
        delayCase("CTimePcm", 72),
        delayCase("CTimePulse", 73),
        {"CTimerEx", 101, 1, 2, 1, 1, 220, 43, i({1, 0}), i({1, 0}),
         with<CTimerEx>([](auto& b) { b.m_mode = 3, b.m_time = 60; }), i({60, 3}), i({60, 3})},
        {"CTimeSysCur", 104, 0, 0, 6, 0, 196, 19, {}, {}, {}, {}, {}},
        {"CTimeSysCurSec", 105, 0, 0, 1, 0, 196, 19, {}, {}, {}, {}, {}},
    };
    return rows;
}

} // namespace

// Runs each row through the shared checks, then compares the number of rows with the list of
// classes, so a class added to the family without a row here fails the test: 19 rows and the text
// object make 20.
TEST(SourceBlockTable, EveryClassRecordsItsFieldsInItsOrder)
{
    for (const auto& c : cases())
        ExpectTemplateBlock(c);
    // Every class of the family but the text object, which has no run record (tested apart).
    EXPECT_EQ(cases().size() + 1, SourceBlockClasses().size());
}

// The rows of the two tabulated sources differ only in class and type code, so the output value a
// new block starts with is checked here. Comparing whole vectors also fixes the number of outputs
// at one.
TEST(SourceBlockTable, TheMultiStepSourceShowsOneOnItsOutput)
{
    EXPECT_EQ(makeBlock("CSourceRect")->m_aoValues, std::vector<double>{1.0});
    EXPECT_EQ(makeBlock("CSourceRefract")->m_aoValues, std::vector<double>{0.0});
}
