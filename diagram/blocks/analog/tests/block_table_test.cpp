// Every analog block class: its record sizes, its pins and defaults, and round trips of its
// stored record, run record and online-change frame; and agreement with the controller's table
// of run-record lengths.
#include "diagram/blocks/analog/analog_classes.h"
#include "diagram/blocks/analog/choice_insel.h"
#include "diagram/blocks/analog/choice_opsel.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control2_senint.h"
#include "diagram/blocks/analog/control3_senint.h"
#include "diagram/blocks/analog/control_leadlag.h"
#include "diagram/blocks/analog/control_ma_balance.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_pid_ex.h"
#include "diagram/blocks/analog/control_snc.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/analog/ctf2.h"
#include "diagram/blocks/common/analog_block.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/testing/analog_test_util.h"
#include "runfile/run_record_table.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// One row of expectations per class, shared by the tests below. The sizes are tied together: a run
// record is 196 bytes plus 8 per analog input, 4 per digital input and the own members, and a
// frame is 177 bytes shorter, since its 19-byte head stands in for those 196. For CChoiceInsel
// that gives 196 + 16 + 4 + 16 = 232 and 232 - 177 = 55.
struct ClassCase {
    const char* className;
    int typeCode;
    int ai, di, ao, dout;
    int executionClass;
    std::size_t runSize;
    std::size_t msfLength;
    // Holds for a new block: tags and coefficient texts add their length, so customised PID, SNC
    // and CCtf1 blocks may store more.
    std::size_t storedTail; // a new block's own stored bytes after the common record
    // Left empty for classes without members of their own; test it before calling, because calling
    // an empty std::function throws.
    std::function<void(CQvRect&)> customise; // own members set to values other than the defaults
};

// Wraps a setter for one class so that rows of different classes fit the same field. T has to be
// named at the call, as it cannot be deduced from a lambda.
template <class T>
std::function<void(CQvRect&)> with(std::function<void(T&)> f)
{
    // The cast to a reference throws std::bad_cast if a row names one class and customises
    // another, so a mismatch fails the test instead of passing unnoticed.
    return [f](CQvRect& b) { f(dynamic_cast<T&>(b)); };
}

const std::vector<ClassCase>& classCases()
{
    // Being static, the table is built once and each call returns the same vector. The clone test
    // needs this, as it takes begin and end from separate calls.
    static const std::vector<ClassCase> cases = {
        {"CChoiceInsel", 45, 2, 1, 1, 0, 1, 232, 55, 16,
         with<CChoiceInsel>([](auto& b) { b.m_rateAi1ToAi2 = 0.25, b.m_rateAi2ToAi1 = -3.5; })},
        {"CChoiceOpsel", 46, 1, 1, 2, 0, 1, 216, 39, 8, with<CChoiceOpsel>([](auto& b) { b.m_switchRate = 7.75; })},
        {"CChoiceMed", 49, 3, 0, 1, 0, 1, 220, 43, 0, {}},
        {"CChoiceMax", 50, 4, 0, 1, 0, 1, 228, 51, 0, {}},
        {"CChoiceMin", 51, 4, 0, 1, 0, 1, 228, 51, 0, {}},
        {"CChoiceHi", 52, 2, 0, 1, 1, 1, 212, 35, 0, {}},
        {"CChoiceLow", 53, 2, 0, 1, 1, 1, 212, 35, 0, {}},
        {"CChoiceDisel", 47, 0, 3, 0, 1, 1, 208, 31, 0, {}},
        {"CChoiceDosel", 48, 0, 2, 0, 2, 1, 204, 27, 0, {}},
        {"CChoiceDg2of3", 54, 0, 3, 0, 1, 1, 208, 31, 0, {}},
        {"CConst", 74, 1, 0, 1, 0, 1, 212, 35, 8, with<CConst>([](auto& b) { b.m_k = -2.0; })},
        {"CControl2Senint", 63, 2, 0, 1, 2, 2, 244, 67, 32, with<CControl2Senint>([](auto& b) {
             b.m_workMode = 2, b.m_autoOutputMode = 1, b.m_alarmDeviation = 3.5, b.m_alarmDeadband = -0.5,
             b.m_safeOutput = -7;
         })},
        {"CControl3Senint", 64, 3, 0, 1, 2, 2, 252, 75, 32, with<CControl3Senint>([](auto& b) {
             b.m_workMode = 3, b.m_autoOutputMode = 6, b.m_alarmDeviation = 1, b.m_alarmDeadband = 2,
             b.m_safeOutput = 4;
         })},
        {"CControl2IB", 98, 6, 2, 2, 0, 2, 252, 75, 0, {}},
        {"CControlMABalance", 62, 9, 8, 1, 1, 2, 320, 143, 20, with<CControlMABalance>([](auto& b) {
             b.m_outputHigh = 5, b.m_outputLow = 50, b.m_outputSelect = 2; // low above high is accepted
         })},
        {"CControlLeadlag", 60, 1, 0, 1, 0, 2, 220, 43, 16,
         with<CControlLeadlag>([](auto& b) { b.m_t1 = -1.5, b.m_t2 = 30; })},
        {"CControlPid", 55, 8, 1, 1, 1, 2, 400, 223, 136, with<CControlPid>([](auto& b) {
             b.m_k1 = 2, b.m_k3 = 0.5, b.m_outputRangeHigh = 250, b.m_outputRate = 9, b.m_action = 0,
             b.m_outputMode = 1, b.m_pvPoint = 11, b.m_spPoint = 12, b.m_aoPoint = 13, b.m_doPoint = 14,
             b.m_pvTag = "FT101", b.m_doTag = "给水泵";
         })},
        {"CControlPidEx", 99, 9, 3, 1, 1, 2, 384, 207, 100, with<CControlPidEx>([](auto& b) {
             b.m_k2 = 4, b.m_spBias = -1, b.m_outputLow = -20, b.m_action = 0, b.m_outputMode = 1;
         })},
        {"CControlSnc", 92, 3, 1, 1, 1, 2, 304, 127, 84, with<CControlSnc>([](auto& b) {
             b.m_learningRate = 0.2, b.m_gainCorrection = 3, b.m_spPoint = 7, b.m_spTag = "PT7", b.m_doPoint = 8;
         })},
        {"CCtf1", 78, 1, 0, 1, 0, 2, 880, 703, 360, with<CCtf1>([](auto& b) {
             b.m_gain = 2, b.m_initialOutput = 1, b.m_denominatorText = "2,4,6", b.m_numeratorText = "1,3";
             b.ApplyCoefficientLists({{2, 4, 6}, {1, 3}});
         })},
        {"CCtf2", 79, 1, 0, 1, 0, 2, 232, 55, 26, with<CCtf2>([](auto& b) {
             b.m_gain = 3, b.m_timeConstant = 12, b.m_order = 4, b.m_initialOutput = -1;
         })},
    };
    return cases;
}

// Common members set to values that show in every record.
void customiseCommon(CQvRect& b)
{
    // Page 4 and period 2 differ from the 1 and 1 of a new block, so a record that fell back to
    // defaults would not compare equal.
    b.m_page = 4;
    b.m_blockNumber = 9;
    // The sequence number 321 needs more than one byte, which exposes a field written or read too
    // narrow.
    b.rectCount = 321;
    b.m_period = 2;
    b.m_label = "L1";
    // Gives each analog input its own value, 1.5, 3.0, 4.5 and so on, so exchanged inputs are
    // noticed.
    for (std::size_t i = 0; i < b.m_aiValues.size(); ++i)
        b.m_aiValues[i] = 1.5 * static_cast<double>(i + 1);
    // Alternates 0, 1, 0; the first input thus differs from the default of 1.
    for (std::size_t i = 0; i < b.m_diValues.size(); ++i)
        b.m_diValues[i] = static_cast<int>(i % 2);
    // Connects the first input. Source and pin are part of the run record, while the line number
    // is kept in the stored record.
    b.m_inputLines[0] = 17;
    b.m_inputSources[0] = 55;
    b.m_inputSourcePins[0] = 2;
}

// A block of the case's class with the common and the class's own members set.
std::shared_ptr<CQvRect> customisedBlock(const ClassCase& c)
{
    auto b = makeBlock(c.className);
    customiseCommon(*b);
    if (c.customise)
        c.customise(*b);
    return b;
}

} // namespace

// Checks a freshly constructed block of each class against its row. An ASSERT that fails ends the
// whole test, so the classes after it are not looked at; an EXPECT lets the loop go on.
TEST(AnalogBlockTable, PinsDefaultsAndSizes)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = makeBlock(c.className);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_typeCode, c.typeCode);
        EXPECT_EQ(b->m_aiCount, c.ai);
        EXPECT_EQ(b->m_diCount, c.di);
        EXPECT_EQ(b->m_aoCount, c.ao);
        EXPECT_EQ(b->m_doCount, c.dout);
        EXPECT_EQ(b->m_inputCount, c.ai + c.di);
        EXPECT_EQ(b->m_outputCount, c.ao + c.dout);
        EXPECT_EQ(b->m_executionClass, c.executionClass);
        // Digital inputs of a new block start at 1, unlike the analog ones, whose defaults vary by
        // class.
        for (int v : b->m_diValues)
            EXPECT_EQ(v, 1);

        EXPECT_EQ(runRecord(*b).size(), c.runSize);
        Bytes frame = BuildOnlineChangeFrame(*b, 3);
        EXPECT_EQ(frame.size(), c.msfLength);
        // Guards the reads below, which take the first seven bytes of the frame directly; 19 is
        // the size of the head.
        ASSERT_GE(frame.size(), 19u);
        EXPECT_EQ(loadLE<std::int32_t>(frame.data()), static_cast<std::int32_t>(c.msfLength));
        EXPECT_EQ(std::string(frame.begin() + 4, frame.begin() + 7), "MSF");
        EXPECT_EQ(storedRecord(*b).size() - commonRecord(*b).size(), c.storedTail);
        // RunRecordSize belongs to CAnalogBlock, so a block that is not of that type skips the
        // check. Where it applies, the announced size must equal the bytes really written.
        if (auto* a = dynamic_cast<CAnalogBlock*>(b.get())) {
            EXPECT_EQ(a->RunRecordSize(), c.runSize);
        }
    }
}

TEST(AnalogBlockTable, ClassesAreRegisteredByTheirStoredNames)
{
    // A registry of its own keeps the result independent of what other tests have registered.
    ClassRegistry registry;
    registerAnalogBlockClasses(registry);
    for (const auto& c : classCases()) {
        const CRuntimeClass* cls = registry.find(c.className);
        ASSERT_TRUE(cls) << c.className;
        EXPECT_EQ(cls->m_wSchema, 0);
        // The runtime class names CQvRect as the direct base, even for blocks that can be cast to
        // CAnalogBlock.
        EXPECT_EQ(cls->m_pBaseClass, DCS_RUNTIME_CLASS(CQvRect)) << c.className;
    }
    // Equals the number of rows in classCases. A class added to the library without a row here
    // breaks this count and so asks for one.
    EXPECT_EQ(AnalogBlockClasses().size(), 21u);
}

// Loads each customised record into an empty object and stores it again. The run record and frame
// are compared as well, which catches a member that is stored correctly but leaves the loaded
// block in a different state.
TEST(AnalogBlockTable, StoredRecordRoundTripsByteForByte)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = customisedBlock(c);
        Bytes first = storedRecord(*b);
        // Created through the runtime class and not from a rectangle, so pins, counts and geometry
        // have to come from the bytes.
        auto loaded = makeEmpty(c.className);
        ASSERT_TRUE(loaded);
        loadStored(*loaded, first);
        EXPECT_EQ(storedRecord(*loaded), first);
        EXPECT_EQ(runRecord(*loaded), runRecord(*b));
        EXPECT_EQ(BuildOnlineChangeFrame(*loaded, 2), BuildOnlineChangeFrame(*b, 2));
    }
}

// Passes each customised block through its run record, as an upload does. Only what that record
// carries can be compared, so label, block number and rectangle are left out.
TEST(AnalogBlockTable, RunRecordRoundTripsByteForByte)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = customisedBlock(c);
        Bytes record = runRecord(*b);
        // Built by the rectangle constructor, because a run record holds neither rectangle nor
        // drawing attributes.
        auto uploaded = makeBlock(c.className);
        loadRun(*uploaded, record);
        EXPECT_EQ(runRecord(*uploaded), record);
        EXPECT_EQ(uploaded->rectCount, 321);
        EXPECT_EQ(uploaded->m_page, 4);
        EXPECT_EQ(uploaded->m_aiValues, b->m_aiValues);
        EXPECT_EQ(uploaded->m_diValues, b->m_diValues);
        EXPECT_EQ(BuildOnlineChangeFrame(*uploaded, 2), BuildOnlineChangeFrame(*b, 2));
    }
}

// The controller finds each record's length from its type code alone; its table counts the bytes
// after the type code.
TEST(AnalogBlockTable, AgreesWithTheControllersRunRecordLengths)
{
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.className);
        auto b = makeBlock(c.className);
        // Looks the record up by type code alone; a class whose code is absent from the table
        // stops the test here.
        const runfile::RunRecordKind* kind = runfile::findKind(c.typeCode);
        ASSERT_TRUE(kind);
        // The 4 adds the type code back: CConst has 212 bytes, so its table entry must say 208.
        EXPECT_EQ(kind->recordLength + 4, static_cast<std::int32_t>(runRecord(*b).size()));
        EXPECT_EQ(kind->analogInputs, b->m_aiCount);
        EXPECT_EQ(kind->digitalInputs, b->m_diCount);
        EXPECT_EQ(kind->analogOutputs, b->m_aoCount);
        EXPECT_EQ(kind->digitalOutputs, b->m_doCount);
    }
}

TEST(AnalogBlockTable, CloneRules)
{
    CDovoDoc doc;
    // Classes whose copy takes nothing over: the constructor values.
    for (const char* name : {"CChoiceInsel", "CChoiceOpsel", "CControl2Senint", "CControlMABalance",
                             "CControlLeadlag", "CControlPid", "CControlPidEx", "CControlSnc"}) {
        SCOPED_TRACE(name);
        // The result is dereferenced without comparing it to end, so each name in the list above
        // must have a row in the table.
        const auto& c = *std::find_if(classCases().begin(), classCases().end(),
                                      [&](const ClassCase& k) { return std::string_view(k.className) == name; });
        auto b = makeBlock(name, {10, -10, 70, -110});
        customiseCommon(*b);
        // Called without a check because the rows of these eight classes all have a setter; keep
        // that in mind when adding a name.
        c.customise(*b);
        // Uses the same rectangle as the original. The clone keeps that rectangle and the stored
        // record contains it, so any other one would make the last comparison fail.
        auto fresh = makeBlock(name, {10, -10, 70, -110});
        auto copy = std::dynamic_pointer_cast<CQvRect>(b->Clone(&doc));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetRuntimeClass(), b->GetRuntimeClass());
        EXPECT_EQ(copy->m_rect, b->m_rect);
        EXPECT_EQ(runRecord(*copy), runRecord(*fresh));
        EXPECT_EQ(storedRecord(*copy), storedRecord(*fresh));
    }
    // One object for each of the eight clones: a clone made with a document is entered in it, and
    // neither the originals nor the fresh blocks are.
    EXPECT_EQ(doc.Objects().size(), 8u);

    CConst k(CRect{0, 0, 50, -40});
    k.m_k = 4.5;
    k.m_aiValues[0] = 3;
    // Cloning also works without a document. For this class K is taken over but the input value is
    // not: 4.5 stays and the 3 returns to 0.
    auto kc = std::dynamic_pointer_cast<CConst>(k.Clone(nullptr));
    EXPECT_EQ(kc->m_k, 4.5);
    EXPECT_EQ(kc->m_aiValues[0], 0.0);
    EXPECT_EQ(kc->m_kindName, "常系数模块");

    CCtf2 t(CRect{0, 0, 50, -40});
    t.m_gain = 3, t.m_timeConstant = 12, t.m_order = 4, t.m_initialOutput = -1;
    auto tc = std::dynamic_pointer_cast<CCtf2>(t.Clone(nullptr));
    // Here the clone takes over the members set above, so whole run records can be compared.
    EXPECT_EQ(runRecord(*tc), runRecord(t));
}

TEST(AnalogBlockTable, Ctf1CloneCopiesTheEntriesBelowTheOrder)
{
    CCtf1 b(CRect{0, 0, 50, -40});
    b.m_gain = 2;
    b.m_initialOutput = 1;
    b.m_denominatorText = "2,4,6";
    b.m_numeratorText = "1,3";
    // Leaves order 2, denominator 2, 3 and numerator 0.5, 1.5 with a further 3.0 at index 2, the
    // state the checks below start from.
    b.ApplyCoefficientLists({{2, 4, 6}, {1, 3}});
    // A marker beyond the order: with order 2 the clone copies indexes 0 and 1, so 99 must not
    // reach it.
    b.m_denominator[5] = 99;
    auto c = std::dynamic_pointer_cast<CCtf1>(b.Clone(nullptr));
    EXPECT_EQ(c->m_order, 2);
    EXPECT_EQ(c->m_gain, 2);
    EXPECT_EQ(c->m_initialOutput, 1);
    EXPECT_EQ(c->m_denominatorText, "2,4,6");
    EXPECT_EQ(c->m_numeratorText, "1,3");
    EXPECT_EQ(c->m_denominator[0], 2.0);
    EXPECT_EQ(c->m_denominator[1], 3.0);
    EXPECT_EQ(c->m_denominator[5], 0.0);
    EXPECT_EQ(c->m_numerator[0], 0.5);
    EXPECT_EQ(c->m_numerator[1], 1.5);
    EXPECT_EQ(c->m_numerator[2], 0.0); // the left-over entry is not copied

    // An order from a damaged file stays within the arrays.
    b.m_order = 65535;
    // The copy loop has to stop at the array size, while the order itself is handed on unchanged.
    auto d = std::dynamic_pointer_cast<CCtf1>(b.Clone(nullptr));
    EXPECT_EQ(d->m_order, 65535);
    // Index 5 is now below the order, so the marker that the first clone left out is copied this
    // time.
    EXPECT_EQ(d->m_denominator[5], 99.0);
}
