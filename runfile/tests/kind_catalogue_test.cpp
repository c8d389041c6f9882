// The catalogue against the lengths, pins and field layouts that the run files of the system
// have, and against the runtime facts that the controller's state files depend on.
#include "runfile/kind_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace dcs::runfile;

namespace {

// Every kind the compiler writes: code, name, pins (AI, DI, AO, DO), run-record length after the
// type code, and the fields after the common head in file order ('d' float64, 'i' int32).
struct Row {
    int code;
    const char* name;
    // The last pin count is called dout because do is a C++ keyword. The counts and the length are
    // all int so that they can go into one std::array for the comparison.
    int ai, di, ao, dout, length;
    // Leaves the head out. An empty string means that the record is the head alone, with length
    // 192.
    const char* layout;
};
// The codes run from 0 to 106 without a gap. Length and layout check each other: a length is 192
// plus 8 for each 'd' and 4 for each 'i'. TIMEREX, "diiii", gives 192 + 8 + 16 = 216. A changed
// record therefore needs both columns changed.
const Row kRows[] = {
        {0, "STEP", 0, 1, 1, 0, 220, "iddd"},
        {1, "RAMP", 0, 1, 1, 0, 220, "iddd"},
        {2, "SINSIG", 0, 1, 1, 0, 228, "idddd"},
        {3, "SQUEWAVE", 0, 1, 1, 0, 220, "iddd"},
        {4, "HACKLE", 0, 1, 1, 0, 220, "iddd"},
        {5, "REFRACT", 0, 1, 1, 0, 356, "idddddddddddddddddddd"},
        {6, "RECT", 0, 1, 1, 0, 356, "idddddddddddddddddddd"},
        {7, "RANDOM", 0, 1, 1, 0, 212, "idd"},
        {8, "ADD", 4, 0, 1, 0, 256, "dddddddd"},
        {9, "SUB", 2, 0, 1, 0, 224, "dddd"},
        {10, "MULT", 2, 0, 1, 0, 232, "ddddd"},
        {11, "DIV", 2, 0, 1, 0, 232, "ddddd"},
        {12, "SQRT", 1, 0, 1, 0, 224, "dddd"},
        {13, "ABS", 1, 0, 1, 0, 216, "ddd"},
        {14, "EXP", 1, 0, 1, 0, 224, "dddd"},
        {15, "POWER", 1, 0, 1, 0, 224, "dddd"},
        {16, "NL", 1, 0, 1, 0, 224, "dddd"},
        {17, "SIN", 1, 0, 1, 0, 220, "didd"},
        {18, "ASIN", 1, 0, 1, 0, 220, "didd"},
        {19, "MATHS", 1, 0, 1, 0, 248, "ddddddd"},
        {20, "ANIN", 0, 0, 1, 0, 200, "ii"},
        {21, "ANOP", 1, 0, 0, 0, 204, "di"},
        {22, "DGIN", 0, 0, 0, 1, 196, "i"},
        {23, "DGOP", 0, 1, 0, 0, 200, "ii"},
        {24, "IOAM", 1, 0, 0, 0, 204, "di"},
        {25, "IODM", 0, 1, 0, 0, 200, "ii"},
        {26, "IOTM", 1, 0, 0, 0, 204, "di"},
        {27, "NETAI", 0, 0, 1, 0, 200, "ii"},
        {28, "NETAO", 1, 0, 0, 0, 200, "d"},
        {29, "NETDI", 0, 0, 0, 1, 200, "ii"},
        {30, "NETDO", 0, 1, 0, 0, 196, "i"},
        {31, "PAGEAI", 0, 0, 1, 0, 192, ""},
        {32, "PAGEAO", 1, 0, 0, 0, 200, "d"},
        {33, "PAGEDI", 0, 0, 0, 1, 192, ""},
        {34, "PAGEDO", 0, 1, 0, 0, 196, "i"},
        {35, "AND", 0, 4, 0, 1, 208, "iiii"},
        {36, "OR", 0, 4, 0, 1, 208, "iiii"},
        {37, "NOT", 0, 1, 0, 1, 196, "i"},
        {38, "XOR", 0, 2, 0, 1, 200, "ii"},
        {39, "SIGN", 1, 0, 0, 1, 200, "d"},
        {40, "RSTRIG", 0, 2, 0, 1, 200, "ii"},
        {41, "DTRIG", 0, 4, 0, 1, 212, "iiiii"},
        {42, "COUNT", 0, 2, 1, 1, 212, "iiiii"},
        {43, "COMP", 2, 0, 0, 1, 220, "ddid"},
        {44, "ALM", 2, 0, 0, 1, 232, "ddddd"},
        {45, "INSEL", 2, 1, 1, 0, 228, "ddidd"},
        {46, "OPSEL", 1, 1, 2, 0, 212, "did"},
        {47, "DISEL", 0, 3, 0, 1, 204, "iii"},
        {48, "DOSEL", 0, 2, 0, 2, 200, "ii"},
        {49, "MED", 3, 0, 1, 0, 216, "ddd"},
        {50, "MAX", 4, 0, 1, 0, 224, "dddd"},
        {51, "MIN", 4, 0, 1, 0, 224, "dddd"},
        {52, "HIALM", 2, 0, 1, 1, 208, "dd"},
        {53, "LOWSEL", 2, 0, 1, 1, 208, "dd"},
        {54, "DG2OF3", 0, 3, 0, 1, 204, "iii"},
        {55, "PID", 8, 1, 1, 1, 396, "ddddddddiddddddddddddddiiiiii"},
        {56, "ANMS", 4, 4, 2, 3, 356, "ddddiiiiddddddiiidididdiiii"},
        {57, "DGMS", 0, 2, 0, 2, 224, "iiiiiiii"},
        {58, "SETPOINT", 0, 1, 1, 0, 208, "idi"},
        {59, "DSETPOINT", 0, 1, 0, 1, 204, "iii"},
        {60, "LEADLEG", 1, 0, 1, 0, 216, "ddd"},
        {61, "STEPCTL", 2, 14, 3, 11, 332, "ddiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"},
        {62, "BALANCE", 9, 8, 1, 1, 316, "dddddddddiiiiiiiiddi"},
        {63, "TRANS2", 2, 0, 1, 2, 240, "ddiiddd"},
        {64, "TRANS3", 3, 0, 1, 2, 248, "dddiiddd"},
        {65, "TIMEMATH", 2, 0, 1, 0, 212, "ddi"},
        {66, "TIMECOND", 1, 0, 0, 1, 232, "diiiiiiii"},
        {67, "TIMER", 0, 2, 1, 1, 208, "iiii"},
        {68, "CYCLETIMER", 0, 1, 0, 1, 216, "iiiiii"},
        {69, "TOTAL", 1, 1, 2, 0, 224, "diddi"},
        {70, "DELAYON", 0, 1, 0, 1, 204, "id"},
        {71, "DELAYOFF", 0, 1, 0, 1, 204, "id"},
        {72, "PCM", 0, 1, 0, 1, 204, "id"},
        {73, "PULSE", 0, 1, 0, 1, 204, "id"},
        {74, "CONST", 1, 0, 1, 0, 208, "dd"},
        {75, "DELAY", 1, 0, 1, 0, 216, "ddd"},
        {76, "INTEG", 1, 0, 1, 0, 216, "ddd"},
        {77, "DIFF", 1, 0, 1, 0, 224, "dddd"},
        {78, "CTF1", 1, 0, 1, 0, 876, "ddddddddddddddddddddddddddddddddddddddddddddiiddddddddddddddddddddidddddddddddddddddddd"},
        {79, "CTF2", 1, 0, 1, 0, 228, "dddid"},
        {80, "DTF", 1, 0, 1, 0, 888, "dddiiddddddddddddddddddddddddddddddddddddddddddiddddddddddddddddddddidddddddddddddddddddd"},
        {81, "DGSUM", 0, 4, 1, 0, 240, "iiiidddd"},
        {82, "RANGE", 3, 0, 1, 0, 216, "ddd"},
        {83, "RANGEALM", 1, 0, 0, 1, 224, "dddd"},
        {84, "RATIO", 3, 0, 1, 0, 216, "ddd"},
        {85, "RATIOALM", 1, 0, 0, 1, 224, "dddd"},
        {86, "DEAD", 1, 0, 1, 0, 224, "dddd"},
        {87, "SWITCH", 1, 0, 1, 0, 224, "dddd"},
        {88, "GEARBL", 1, 0, 1, 0, 216, "ddd"},
        {89, "HYLOOP", 1, 0, 1, 0, 224, "dddd"},
        {90, "MAGAMP", 1, 0, 1, 0, 224, "dddd"},
        {91, "LINE", 1, 0, 1, 0, 360, "ddddddddddddddddddddd"},
        {92, "SNC", 3, 1, 1, 1, 300, "dddiddddddddiiii"},
        {93, "DEVICE", 0, 13, 0, 9, 356, "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"},
        {94, "EDEVICE", 0, 12, 0, 9, 384, "iiiiiiiiiiiiddiidiiiddiiiiiiiiiiiiiiiiiiiii"},
        {95, "LDI", 0, 0, 0, 1, 204, "iii"},
        {96, "LDO", 0, 1, 0, 0, 196, "i"},
        {97, "DFQC", 1, 0, 0, 1, 200, "d"},
        {98, "IB2", 6, 2, 2, 0, 248, "ddddddii"},
        {99, "PIDEX", 9, 3, 1, 1, 380, "dddddddddiiiddddddddddddii"},
        {100, "ANMSEX", 5, 5, 2, 3, 352, "dddddiiiiiddddddiiidididd"},
        {101, "TIMEREX", 1, 2, 1, 1, 216, "diiii"},
        {102, "RETURNAI", 0, 0, 1, 0, 204, "iii"},
        {103, "RETURNAO", 1, 0, 0, 0, 200, "d"},
        {104, "SYSTIME", 0, 0, 6, 0, 192, ""},
        {105, "SYSTIMESEC", 0, 0, 1, 0, 192, ""},
        {106, "DEVICEEX", 0, 22, 0, 9, 440, "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"},
};

// Turns the field list of a catalogue entry into the notation of Row::layout, so that one string
// comparison covers the number, the order and the types of the fields.
std::string layoutOf(const KindInfo& k)
{
    std::string s;
    // A type that is neither Float64 nor Int32 becomes '?', which stands in no row, so the
    // comparison fails visibly and the type does not pass for an int32.
    for (const FieldInfo& f : k.fields)
        s += f.type == FieldType::Float64 ? 'd' : f.type == FieldType::Int32 ? 'i' : '?';
    return s;
}

} // namespace

// Goes through the table row by row and checks the entry itself, then walks its fields with two
// running ends, one for the file and one for memory. For STEP the file end goes 192, 196, 204,
// 212, 220 and the memory end 192, 196, 208, 216, 224.
TEST(KindCatalogue, EveryKindHasTheRunRecordOfTheFiles)
{
    // The loop visits only the codes in the table, so a kind that the catalogue has in excess
    // would show up nowhere but in this count.
    ASSERT_EQ(catalogue().size(), std::size(kRows));
    for (const Row& r : kRows) {
        // The same checks run for every row; the trace puts the name of the kind into a failure
        // message.
        SCOPED_TRACE(r.name);
        const KindInfo* k = findKind(r.code);
        // Must be an ASSERT, as the lines below follow the pointer. It ends the whole test, so the
        // rows after a missing kind go unchecked in that run.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->typeCode, r.code);
        EXPECT_EQ(k->name, r.name);
        // The extra parentheses keep the preprocessor from splitting the braces at their commas
        // into macro arguments. Comparing all five numbers at once prints both lists when one
        // differs.
        EXPECT_EQ((std::array{k->analogInputs, k->digitalInputs, k->analogOutputs, k->digitalOutputs, k->recordLength}),
                  (std::array{r.ai, r.di, r.ao, r.dout, r.length}));
        EXPECT_EQ(layoutOf(*k), r.layout);
        // The fields follow the head back to back in the file; in memory every float64 stands on
        // an 8-byte boundary and nothing overlaps.
        std::size_t file = kHeadSize, memory = kHeadSize;
        for (const FieldInfo& f : k->fields) {
            // An exact match, because the file has no padding: each field begins where the one
            // before it ended.
            EXPECT_EQ(f.fileOffset, file) << f.name;
            const std::size_t width = f.type == FieldType::Float64 ? 8 : 4;
            if (width == 8) {
                EXPECT_EQ(f.memoryOffset % 8, 0u) << f.name;
            }
            // At least, not equal: memory may have an alignment gap before the field. In STEP the
            // enable ends at 196 and stepTime begins at 200. A smaller offset would mean an
            // overlap.
            EXPECT_GE(f.memoryOffset, memory) << f.name;
            file += width;
            memory = f.memoryOffset + width;
        }
        // The end of the last field has to be the recorded length, so no byte at the end of the
        // record is left without a field.
        EXPECT_EQ(file, static_cast<std::size_t>(r.length));
        // The memory block has to hold the last field and, by the next line, be a multiple of 8.
        // The fields of TIMEMATH end at 212, so its block needs at least 216.
        EXPECT_GE(k->parameterSize, memory);
        EXPECT_EQ(k->parameterSize % 8, 0u);
    }
    // Codes outside the table: one below it, the first one past 106, and some further on. Both
    // lookups have to answer with an empty result.
    for (int code : {-1, 107, 119, 120, 1000}) {
        EXPECT_EQ(findKind(code), nullptr) << code;
        EXPECT_FALSE(recordLength(code).has_value()) << code;
    }
}

// Tests the free function recordLength() on known codes. The test above reads the length from the
// catalogue entry and calls this function only for unknown codes.
TEST(KindCatalogue, WriterLengths)
{
    struct Case { int code; int length; };
    // The lengths the compiler writes, including those that a controller table of old got wrong
    // (52, 65, 66) or left out (page connectors, 53, 94, 99..105).
    const Case cases[] = {{0, 220}, {8, 256}, {31, 192}, {32, 200}, {33, 192}, {34, 196},
                          {52, 208}, {53, 208}, {65, 212}, {66, 232}, {78, 876}, {80, 888},
                          {94, 384}, {99, 380}, {100, 352}, {101, 216}, {102, 204},
                          {103, 200}, {104, 192}, {105, 192}, {106, 440}};
    // A kind without a length turns into -1, which no case expects, so it is reported as a plain
    // mismatch and the loop goes on to the other codes.
    for (const auto& c : cases)
        EXPECT_EQ(recordLength(c.code).value_or(-1), c.length) << c.code;
}

// Looks fields up by their name in the visit list, so a renamed or moved field fails here even if
// the layout string of its kind stays the same.
TEST(KindCatalogue, FieldsByNameStandWhereTheFileKeepsThem)
{
    // The two offsets differ once a double has needed a gap, and the difference carries on to the
    // fields behind it. COMP has two doubles and an int32 up to 212, so the band is at 212 in the
    // file and at 216 in memory. The fields of DEVICEEX are all int32, so its offsets agree.
    struct Case { TypeCode kind; std::string_view name; std::size_t file, memory; FieldType type; };
    // Packed in the file, aligned in memory: STEP's float64 after its int32 enable, COMP's band
    // after the mode, INSEL's rates after the select input, DTF's lists after their counts.
    const Case cases[] = {
        {TypeCode::STEP, "stepTime", 196, 200, FieldType::Float64},
        {TypeCode::COMP, "insensitiveBand", 212, 216, FieldType::Float64},
        {TypeCode::INSEL, "rateToAI1", 220, 224, FieldType::Float64},
        {TypeCode::PID, "doPoint", 392, 396, FieldType::Int32}, // 4 bytes on since K1
        {TypeCode::DTF, "numeratorListCount", 724, 728, FieldType::Int32},
        {TypeCode::DEVICEEX, "operateTimeout", 312, 312, FieldType::Int32},
        {TypeCode::TOTAL, "calcMode", 220, 224, FieldType::Int32},
    };
    for (const Case& c : cases) {
        const KindInfo* k = findKind(c.kind);
        const FieldInfo* found = nullptr;
        // Takes the first field with the name; the test on found keeps a later one of the same
        // name from replacing it.
        for (const FieldInfo& f : k->fields)
            if (f.name == c.name && !found)
                found = &f;
        // Stops before the null pointer is followed, and names the field that the catalogue does
        // not have.
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->fileOffset, c.file) << c.name;
        EXPECT_EQ(found->memoryOffset, c.memory) << c.name;
        EXPECT_EQ(found->type, c.type) << c.name;
    }
}

TEST(KindCatalogue, WhatTheControllerKeepsOfEachKind)
{
    // Runtime record size, restored part and status-word offset (-1: none) of the loaded kinds;
    // the state files hold these sizes, the monitoring datagrams and the output commands the words.
    struct Case { TypeCode kind; std::size_t runtime, restored; int statusWord; };
    // The restored part is shorter than the runtime record in every row. Where the runtime struct
    // is at hand the numbers can be traced: SourceRuntime ends with the status word at 24, so 24 +
    // 4 = 28 bytes are restored for STEP. SinsigRuntime ends with a double at 24, which gives 32,
    // and has its status word at 16.
    const Case cases[] = {
        {TypeCode::STEP, 40, 28, 24}, {TypeCode::SINSIG, 40, 32, 16}, {TypeCode::ADD, 56, 32, 16},
        {TypeCode::SUB, 40, 24, 16}, {TypeCode::DIV, 40, 28, 8}, {TypeCode::MATHS, 32, 24, 16},
        {TypeCode::ANIN, 32, 28, 8}, {TypeCode::DGOP, 32, 20, 8}, {TypeCode::NETAI, 32, 24, 16},
        {TypeCode::NETAO, 16, 8, 0}, {TypeCode::NETDI, 20, 16, 0}, {TypeCode::NETDO, 20, 12, 0},
        {TypeCode::AND, 40, 20, 8}, {TypeCode::RSTRIG, 24, 12, 0}, {TypeCode::COUNT, 48, 32, 4},
        {TypeCode::COMP, 28, 16, 4}, {TypeCode::HIALM, 32, 20, -1}, {TypeCode::PID, 144, 104, 16},
        {TypeCode::ANMS, 168, 132, 16}, {TypeCode::DGMS, 56, 40, 16}, {TypeCode::SETPOINT, 64, 56, 8},
        {TypeCode::DSETPOINT, 24, 16, 4}, {TypeCode::LEADLEG, 48, 40, 16}, {TypeCode::STEPCTL, 216, 148, 68},
        {TypeCode::BALANCE, 104, 28, 20}, {TypeCode::TRANS3, 40, 24, 16}, {TypeCode::TIMEMATH, 32, 20, -1},
        {TypeCode::TIMECOND, 16, 8, -1}, {TypeCode::TIMER, 64, 48, 0}, {TypeCode::TOTAL, 72, 60, 0},
        {TypeCode::PULSE, 32, 24, 8},
        {TypeCode::DELAYON, 32, 20, 8}, {TypeCode::DELAYOFF, 40, 32, 8}, {TypeCode::PCM, 40, 28, 8}, {TypeCode::CONST, 32, 24, 4}, {TypeCode::DELAY, 992, 984, 8},
        {TypeCode::INTEG, 48, 40, 24}, {TypeCode::DIFF, 40, 32, 24}, {TypeCode::CTF1, 368, 360, 8},
        {TypeCode::CTF2, 208, 200, 8}, {TypeCode::DTF, 368, 360, 8}, {TypeCode::DGSUM, 48, 24, 16},
        {TypeCode::RATIOALM, 48, 36, 8}, {TypeCode::LINE, 32, 24, 8}, {TypeCode::SNC, 120, 96, 8},
        {TypeCode::DEVICE, 152, 96, 4}, {TypeCode::LDI, 12, 8, 0}, {TypeCode::LDO, 20, 12, 4},
        {TypeCode::DFQC, 16, 8, 0}, {TypeCode::IB2, 64, 24, 0}, {TypeCode::DEVICEEX, 192, 96, 4},
    };
    for (const Case& c : cases) {
        const KindInfo* k = findKind(c.kind);
        SCOPED_TRACE(std::string(k->name));
        // A kind in this table has to be one that the controller loads; if not, the sizes below
        // would not be worth comparing.
        ASSERT_TRUE(k->loaded());
        EXPECT_EQ(k->runtimeSize, c.runtime);
        EXPECT_EQ(k->restoredSize, c.restored);
        // Tests whether the optional holds a value, not whether the offset is nonzero. Zero is a
        // real offset, for example for TIMER and TOTAL, and must not be taken for "none".
        EXPECT_EQ(k->statusWordAt ? static_cast<int>(*k->statusWordAt) : -1, c.statusWord);
    }
    // Sorts the whole catalogue into kinds that are not loaded, kinds that are loaded but not run,
    // and the rest, which is not collected.
    std::set<int> skipped, withoutAlgorithm;
    for (const KindInfo& k : catalogue()) {
        if (!k.loaded())
            skipped.insert(k.typeCode);
        else if (k.controller == ControllerUse::Loaded)
            withoutAlgorithm.insert(k.typeCode);
    }
    // Compared as complete sets, so a kind that changes its group in either direction fails here.
    // This group holds the page connectors (31 to 34), LOWSEL, EDEVICE and the codes 99 to 105.
    EXPECT_EQ(skipped, (std::set<int>{31, 32, 33, 34, 53, 94, 99, 100, 101, 102, 103, 104, 105}));
    // HIALM, TIMEMATH and TIMECOND, which have no status word in the table above, and the four
    // delay and pulse kinds, which have one at 8.
    EXPECT_EQ(withoutAlgorithm, (std::set<int>{52, 65, 66, 70, 71, 72, 73}));
    // The value size is a number of its own, not the runtime size: both are 216 for STEPCTL, but
    // ADD has 192 here against a runtime record of 56.
    EXPECT_EQ(findKind(TypeCode::STEPCTL)->value.size, 216u);
    EXPECT_FALSE(findKind(TypeCode::STEPCTL)->value.hasForcedAnalog);
    EXPECT_EQ(findKind(TypeCode::DEVICEEX)->value.forcedDigital, 144u);
    EXPECT_TRUE(findKind(TypeCode::TIMECOND)->value.timeWords);
    EXPECT_EQ(findKind(TypeCode::ADD)->value.size, 192u);
}

TEST(KindCatalogue, StartValuesAndFaceplates)
{
    std::set<int> faceplates;
    for (const KindInfo& k : catalogue())
        if (k.faceplate)
            faceplates.insert(k.typeCode);
    // A faceplate does not depend on being loaded: 94, 99 and 100 are in this set and also among
    // the skipped kinds of the test above.
    EXPECT_EQ(faceplates, (std::set<int>{55, 56, 57, 58, 59, 61, 93, 94, 99, 100, 106}));

    // DGMS starts its manual value and request from its record and shows the manual output on DO1.
    const auto dgms = findKind(TypeCode::DGMS)->startValues;
    // The count comes first as an ASSERT because the lines below index the list up to 2.
    ASSERT_EQ(dgms.size(), 3u);
    EXPECT_EQ(dgms[0].at, 20u);
    // An offset into the record as it stands in memory. The two digital input constants fill 192
    // to 199, so 200 is the first field behind them. The fallback 0 lies inside the head, so a
    // missing offset can't match.
    EXPECT_EQ(dgms[0].fromRecord.value_or(0), 200u);
    EXPECT_EQ(dgms[1].at, 24u);
    EXPECT_EQ(dgms[1].fromRecord.value_or(0), 204u);
    EXPECT_EQ(dgms[2].target, StartValue::Target::DigitalOutput);
    // SETPOINT's initial output stands at 196 in the file and at 200 in memory.
    EXPECT_EQ(findKind(TypeCode::SETPOINT)->startValues[0].fromRecord.value_or(0), 200u);
    const auto stepctl = findKind(TypeCode::STEPCTL)->startValues;
    ASSERT_EQ(stepctl.size(), 1u);
    EXPECT_EQ(stepctl[0].at, 144u);
    // A start value has its own type and may be an Int16, although the layouts of the run records
    // know only float64 and int32.
    EXPECT_EQ(stepctl[0].type, FieldType::Int16);
    // Constants are held as floating point whatever the target type; small whole numbers such as 1
    // and -1 are exact, so a plain comparison will do.
    EXPECT_EQ(stepctl[0].constant, 1.0);
    EXPECT_EQ(findKind(TypeCode::CTF1)->startValues[0].fromRecord.value_or(0), 528u);
    EXPECT_EQ(findKind(TypeCode::SNC)->startValues.size(), 4u);
    EXPECT_EQ(findKind(TypeCode::SNC)->startValues[3].at, 56u);
    EXPECT_EQ(findKind(TypeCode::DTRIG)->startValues[0].constant, -1.0);
    // A kind without start values has an empty list, which is a valid entry.
    EXPECT_TRUE(findKind(TypeCode::ADD)->startValues.empty());
}
