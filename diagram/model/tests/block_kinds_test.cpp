// The block kind table against the block classes that the drawing tools create from it.
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/registry/record_completeness.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/pin_geometry.h"
#include "diagram/model/qv_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

using namespace dcs;
using namespace dcs::diagram;


// Builds one block of each shape through CreateBlock and compares it with its table entry: class,
// pin counts, kinds, start values and run-record length. A new block class needs a table entry, a
// registration and a constructor that agree before this passes. Inside the loop, ASSERT stands
// where later lines would otherwise dereference nothing or index past an end.
TEST(DiagramBlockKinds, EveryShapeBuildsItsKind)
{
    // These collect what has been seen so far, so that a shape, class or type code used twice
    // fails at its second use.
    std::set<int> shapes, types;
    std::set<std::string_view> classes;
    ClassRegistry registry;
    registerDiagramClasses(registry);
    ASSERT_EQ(BlockKinds().size(), 109u); // shapes 2 to 110
    for (const BlockKind& k : BlockKinds()) {
        SCOPED_TRACE(std::string(k.className));
        EXPECT_TRUE(shapes.insert(k.shape).second);
        EXPECT_TRUE(classes.insert(k.className).second);
        // Compares addresses: a lookup must return this very table entry, not another one with
        // equal contents.
        EXPECT_EQ(KindByShape(k.shape), &k);
        EXPECT_EQ(KindByClass(k.className), &k);
        // Default sizes lie on the 5-unit grid and leave at least 10 units between the drawn pins.
        EXPECT_EQ(k.width % 5, 0);
        EXPECT_EQ(k.height % 5, 0);
        // y grows upwards on the page, so a block of height 30 spans from 0 down to -30.
        // CreateBlock gets the same negated height below.
        const CRect size{0, 0, k.width, -k.height};
        if (k.inputs() > 0) {
            EXPECT_GE(VerticalDrawSpacing(size, k.inputs()), 10);
        }
        if (k.outputs() > 0) {
            EXPECT_GE(VerticalDrawSpacing(size, k.outputs()), 10);
        }
        // Only the plain rectangle has no type code. The others follow type = shape - 4, so shape
        // 3 gives -1, shape 4 gives 0 and shape 110 gives 106.
        if (k.shape == 2) {
            EXPECT_FALSE(k.typeCode.has_value());
        } else {
            ASSERT_TRUE(k.typeCode.has_value());
            EXPECT_EQ(*k.typeCode, k.shape - 4);
            EXPECT_TRUE(types.insert(*k.typeCode).second);
        }

        auto obj = CreateBlock(k.shape, CRect{0, 0, k.width, -k.height});
        ASSERT_NE(obj, nullptr);
        // className is a string_view, which need not end in a zero, so it is copied to a
        // std::string before the comparison as a C string.
        EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, std::string(k.className).c_str());
        // The registry must lead from the name to the same runtime class, or loading by name would
        // give another class than the drawing tool creates.
        EXPECT_EQ(registry.find(k.className), obj->GetRuntimeClass());
        EXPECT_EQ(obj->m_inputCount, k.inputs());
        EXPECT_EQ(obj->m_outputCount, k.outputs());
        // The plain rectangle does not go through InitBlock, so its type code stays 0 and it has
        // no kinds. Type code 0 also belongs to CSourceStep (shape 4), so the code alone does not
        // tell the two apart.
        if (k.kindless()) {
            EXPECT_EQ(obj->m_typeCode, 0);
            EXPECT_TRUE(obj->m_inputKinds.empty());
            continue;
        }
        EXPECT_EQ(obj->m_typeCode, k.shape - 4);
        const int ai = k.ai(), di = k.di(), ao = k.ao(), dout = k.dout();
        EXPECT_EQ(obj->m_aiCount, ai);
        EXPECT_EQ(obj->m_diCount, di);
        EXPECT_EQ(obj->m_aoCount, ao);
        EXPECT_EQ(obj->m_doCount, dout);
        ASSERT_EQ(obj->m_inputKinds.size(), static_cast<std::size_t>(ai + di));
        // Kind 0 is analog and 1 is digital, with the analog pins first. For CControlPid (8
        // analog, 1 digital), entries 0 to 7 are 0 and entry 8 is 1.
        for (int i = 0; i < ai + di; ++i)
            EXPECT_EQ(obj->m_inputKinds[i], i < ai ? 0 : 1);
        ASSERT_EQ(obj->m_outputKinds.size(), static_cast<std::size_t>(ao + dout));
        for (int i = 0; i < ao + dout; ++i)
            EXPECT_EQ(obj->m_outputKinds[i], i < ao ? 0 : 1);
        // The classes that write fields of their own after the input constants (the analog blocks,
        // the terminals and the connectors that name a partner) set input constants of their own
        // too (tested with them).
        const std::size_t common = k.className == "CText" ? 0 : 196u + 8u * static_cast<std::size_t>(ai) + 4u * static_cast<std::size_t>(di);
        // A class counts as having fields of its own only if its catalogue length plus 4 exceeds
        // the common part. With 4 analog inputs and no digital ones the common part is 228, so a
        // recordLength of 224 does not qualify and 225 does. The entry is tested for presence
        // before its length is read.
        const bool ownTail = WritesFullRunRecord(k.className) && k.catalogueEntry() &&
                             static_cast<std::size_t>(k.catalogueEntry()->recordLength) + 4 > common;
        // The OR gate starts its inputs at 0.
        if (!ownTail) {
            // Digital constants start at the diValue given to InitBlock, which is 1 unless the
            // class passes another.
            EXPECT_EQ(obj->m_aiValues, std::vector<double>(static_cast<std::size_t>(ai), 0.0));
            EXPECT_EQ(obj->m_diValues,
                      std::vector<int>(static_cast<std::size_t>(di), k.className == "CLogicOr" ? 0 : 1));
        }
        // Draw treats state 1 as forced, so a new block must not start with it.
        EXPECT_EQ(obj->m_outputStates, std::vector<int>(static_cast<std::size_t>(ao + dout), 0));

        // Run record: the common part, 196 + 8 per AI + 4 per DI bytes, then the own fields; none
        // for the text.
        CArchive run;
        obj->WriteRunRecord(run);
        if (ownTail) {
            // Checks only that something follows the common part, not how much.
            EXPECT_GT(run.buffer().size(), common);
        } else {
            EXPECT_EQ(run.buffer().size(), common);
        }
    }
}

// What the table below does not hold: lookups by type code, the palettes and the bounds.
TEST(DiagramBlockKinds, LookupsPalettesAndBounds)
{
    struct Case {
        int shape;
        int type;
        Palette palette;
    } cases[] = {
        {3, -1, Palette::Frame},         {4, 0, Palette::Sources},       {31, 27, Palette::InputOutput},
        {65, 61, Palette::Control},      {66, 62, Palette::Control},     {75, 71, Palette::NoButton},
        {99, 95, Palette::None},         {110, 106, Palette::Control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const BlockKind* k = KindByShape(c.shape);
        ASSERT_NE(k, nullptr);
        // Lookups by type and by shape must meet at the same entry, since InitBlock finds a
        // block's pins by type code alone.
        EXPECT_EQ(KindByType(c.type), k);
        EXPECT_EQ(k->palette, c.palette);
    }
    // One past the last shape (110) and the last type code (106). InitBlock relies on the null
    // result to detect an unknown type.
    EXPECT_EQ(KindByShape(111), nullptr);
    EXPECT_EQ(KindByType(107), nullptr);
    // Shape 78 is CConst. The match needs this source and the table's to be compiled with the same
    // character encoding.
    EXPECT_EQ(KindByShape(78)->name, "常系数功能块");
}

// Holds the expected pins and sizes as literals, independent of the kind table. Changing a pin
// count is more than a drawing matter: ReadRunCommon refuses a record whose counts differ from the
// block's, so run records written before such a change no longer load into it.
TEST(DiagramBlockKinds, ClassPinsAndDefaultSizeOfEveryShape)
{
    // The members follow the column order of the rows below. Sizes are positive here; only the
    // rectangles built from them get a negative bottom.
    struct Row {
        int shape;
        std::string_view cls;
        int ai, di, ao, dout, w, h;
    };
    // Pins are analog in / digital in / analog out / digital out. The plain rectangle (shape 2) has no
    // pin kinds: its 2 inputs and 1 output are checked below; the text (shape 3) has no pins.
    // clang-format off
    static constexpr Row rows[] = {
        {2,   "CQvRect",                0,  0,  0,  0,  40,  30},
        {3,   "CText",                  0,  0,  0,  0,  20,  20},
        {4,   "CSourceStep",            0,  1,  1,  0,  40,  30},
        {5,   "CSourceRamp",            0,  1,  1,  0,  40,  30},
        {6,   "CSourceSin",             0,  1,  1,  0,  40,  30},
        {7,   "CSourceSqueware",        0,  1,  1,  0,  40,  30},
        {8,   "CSourceHackle",          0,  1,  1,  0,  40,  30},
        {9,   "CSourceRefract",         0,  1,  1,  0,  40,  30},
        {10,  "CSourceRect",            0,  1,  1,  0,  40,  30},
        {11,  "CSourceRandom",          0,  1,  1,  0,  40,  30},
        {12,  "CMathAdd",               4,  0,  1,  0,  50,  50},
        {13,  "CMathSub",               2,  0,  1,  0,  50,  45},
        {14,  "CMathMult",              2,  0,  1,  0,  50,  45},
        {15,  "CMathDiv",               2,  0,  1,  0,  50,  45},
        {16,  "CMathSqrt",              1,  0,  1,  0,  30,  30},
        {17,  "CMathAbs",               1,  0,  1,  0,  30,  30},
        {18,  "CMathExp",               1,  0,  1,  0,  30,  30},
        {19,  "CMathPower",             1,  0,  1,  0,  30,  30},
        {20,  "CMathNl",                1,  0,  1,  0,  30,  30},
        {21,  "CMathSin",               1,  0,  1,  0,  30,  30},
        {22,  "CMathAsin",              1,  0,  1,  0,  30,  30},
        {23,  "CMathMaths",             1,  0,  1,  0,  30,  30},
        {24,  "CIoAi",                  0,  0,  1,  0,  30,  30},
        {25,  "CIoAo",                  1,  0,  0,  0,  30,  30},
        {26,  "CIoDi",                  0,  0,  0,  1,  30,  30},
        {27,  "CIoDo",                  0,  1,  0,  0,  30,  30},
        {28,  "CIoAm",                  1,  0,  0,  0,  30,  30},
        {29,  "CIoDm",                  0,  1,  0,  0,  30,  30},
        {30,  "CIoTm",                  1,  0,  0,  0,  30,  30},
        {31,  "CIoNetAi",               0,  0,  1,  0,  80,  20},
        {32,  "CIoNetAo",               1,  0,  0,  0,  80,  20},
        {33,  "CIoNetDi",               0,  0,  0,  1,  80,  20},
        {34,  "CIoNetDo",               0,  1,  0,  0,  80,  20},
        {35,  "CIoInput",               0,  0,  1,  0,  30,  30},
        {36,  "CIoOutput",              1,  0,  0,  0,  30,  30},
        {37,  "CIoPageDi",              0,  0,  0,  1,  30,  30},
        {38,  "CIoPageDo",              0,  1,  0,  0,  30,  30},
        {39,  "CLogicAnd",              0,  4,  0,  1,  50,  50},
        {40,  "CLogicOr",               0,  4,  0,  1,  50,  50},
        {41,  "CLogicNot",              0,  1,  0,  1,  30,  30},
        {42,  "CLogicXor",              0,  2,  0,  1,  50,  45},
        {43,  "CLogicSign",             1,  0,  0,  1,  30,  30},
        {44,  "CLogicRstrig",           0,  2,  0,  1,  50,  45},
        {45,  "CLogicDtrig",            0,  4,  0,  1,  50,  50},
        {46,  "CLogicCount",            0,  2,  1,  1,  50,  45},
        {47,  "CLogicComp",             2,  0,  0,  1,  50,  45},
        {48,  "CLogicAlm",              2,  0,  0,  1,  50,  45},
        {49,  "CChoiceInsel",           2,  1,  1,  0,  60,  40},
        {50,  "CChoiceOpsel",           1,  1,  2,  0,  60,  45},
        {51,  "CChoiceDisel",           0,  3,  0,  1,  60,  40},
        {52,  "CChoiceDosel",           0,  2,  0,  2,  60,  45},
        {53,  "CChoiceMed",             3,  0,  1,  0,  60,  40},
        {54,  "CChoiceMax",             4,  0,  1,  0,  60,  50},
        {55,  "CChoiceMin",             4,  0,  1,  0,  60,  50},
        {56,  "CChoiceHi",              2,  0,  1,  1,  60,  45},
        {57,  "CChoiceLow",             2,  0,  1,  1,  60,  45},
        {58,  "CChoiceDg2of3",          0,  3,  0,  1,  60,  40},
        {59,  "CControlPid",            8,  1,  1,  1,  60, 100},
        {60,  "CControlAnms",           4,  4,  2,  3,  60,  90},
        {61,  "CControlDgms",           0,  2,  0,  2,  60,  60},
        {62,  "CControlSetpoint",       0,  1,  1,  0,  60,  40},
        {63,  "CControlDSetpoint",      0,  1,  0,  1,  60,  40},
        {64,  "CControlLeadlag",        1,  0,  1,  0,  60,  40},
        {65,  "CControlStep",           2, 14,  3, 11,  70, 170},
        {66,  "CControlMABalance",      9,  8,  1,  1,  60, 180},
        {67,  "CControl2Senint",        2,  0,  1,  2,  60,  60},
        {68,  "CControl3Senint",        3,  0,  1,  2,  60,  60},
        {69,  "CTimeMath",              2,  0,  1,  0,  40,  30},
        {70,  "CTimeCond",              1,  0,  0,  1,  40,  30},
        {71,  "CTimer",                 0,  2,  1,  1,  60,  45},
        {72,  "CCycTimer",              0,  1,  0,  1,  60,  40},
        {73,  "CTimeTotal",             1,  1,  2,  0,  60,  45},
        {74,  "CTimeDelayOn",           0,  1,  0,  1,  50,  40},
        {75,  "CTimeDelayOff",          0,  1,  0,  1,  50,  40},
        {76,  "CTimePcm",               0,  1,  0,  1,  50,  40},
        {77,  "CTimePulse",             0,  1,  0,  1,  50,  40},
        {78,  "CConst",                 1,  0,  1,  0,  50,  40},
        {79,  "CDelay",                 1,  0,  1,  0,  50,  40},
        {80,  "CInteg",                 1,  0,  1,  0,  50,  40},
        {81,  "CDiff",                  1,  0,  1,  0,  50,  40},
        {82,  "CCtf1",                  1,  0,  1,  0,  50,  40},
        {83,  "CCtf2",                  1,  0,  1,  0,  50,  40},
        {84,  "CDtf",                   1,  0,  1,  0,  50,  40},
        {85,  "CLinearityDgsum",        0,  4,  1,  0,  50,  50},
        {86,  "CNonLinearityRange",     3,  0,  1,  0,  60,  40},
        {87,  "CNonLinearityRangeAlm",  1,  0,  0,  1,  40,  30},
        {88,  "CNonLinearityRatio",     3,  0,  1,  0,  60,  40},
        {89,  "CNonLinearityRatioAlm",  1,  0,  0,  1,  40,  30},
        {90,  "CNonLinearityDead",      1,  0,  1,  0,  40,  30},
        {91,  "CNonLinearitySwitch",    1,  0,  1,  0,  40,  30},
        {92,  "CNonLinearityGearbl",    1,  0,  1,  0,  40,  30},
        {93,  "CNonLinearityHyloop",    1,  0,  1,  0,  40,  30},
        {94,  "CNonLinearityMagamp",    1,  0,  1,  0,  40,  30},
        {95,  "CNonLinearityLine",      1,  0,  1,  0,  40,  30},
        {96,  "CControlSnc",            3,  1,  1,  1,  60,  75},
        {97,  "CControlDevice",         0, 13,  0,  9,  70, 140},
        {98,  "CControlEdevice",        0, 12,  0,  9,  70, 130},
        {99,  "CIoReturnInput",         0,  0,  0,  1,  30,  30},
        {100, "CIoReturnOutput",        0,  1,  0,  0,  30,  30},
        {101, "CLogicDpqc",             1,  0,  0,  1,  60,  40},
        {102, "CControl2IB",            6,  2,  2,  0,  60,  90},
        {103, "CControlPidEx",          9,  3,  1,  1,  60, 130},
        {104, "CControlAnmsEx",         5,  5,  2,  3,  60, 110},
        {105, "CTimerEx",               1,  2,  1,  1,  60,  60},
        {106, "CIoReturnAI",            0,  0,  1,  0,  30,  30},
        {107, "CIoReturnAO",            1,  0,  0,  0,  30,  30},
        {108, "CTimeSysCur",            0,  0,  6,  0,  50,  70},
        {109, "CTimeSysCurSec",         0,  0,  1,  0,  50,  40},
        {110, "CControlDeviceEx",       0, 22,  0,  9,  70, 230},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), BlockKinds().size());
    // Counts up with the rows, so a missing, doubled or misplaced row fails at its position.
    // Together with the size check, the rows must cover exactly shapes 2 to 110.
    int shape = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shape);
        EXPECT_EQ(r.shape, shape++); // every shape listed once, in order
        const BlockKind* k = KindByShape(r.shape);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->className, r.cls);
        // Comparing whole arrays makes a failure print all four pin counts. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ((std::array{k->ai(), k->di(), k->ao(), k->dout()}), (std::array{r.ai, r.di, r.ao, r.dout}));
        EXPECT_EQ((std::array{k->width, k->height}), (std::array{r.w, r.h}));
    }
    // The row for shape 2 holds zeros because it lists pins by kind. The 2 inputs and 1 output are
    // those the CQvRect constructor sets, so the two must change together.
    EXPECT_TRUE(KindByShape(2)->kindless());
    EXPECT_EQ((std::array{KindByShape(2)->inputs(), KindByShape(2)->outputs()}), (std::array{2, 1}));
    EXPECT_EQ((std::array{KindByShape(3)->inputs(), KindByShape(3)->outputs()}), (std::array{0, 0}));
}

// A stored object whose class name is not registered must stop the load with an error of its own
// kind, not be skipped or come back as null.
TEST(DiagramBlockKinds, UnknownClassNameFailsTheLoad)
{
    // CAbcd is not a registered class, so the load gets as far as looking up the name and stops
    // there.
    dcs::Bytes bytes = {1, 0, 0xFF, 0xFF, 0, 0, 5, 0, 'C', 'A', 'b', 'c', 'd'};
    CArchive ar(bytes, &CDovoDoc::Classes());
    CTypedObList<CQvObj> list;
    try {
        list.Serialize(ar);
        // Without this line a load that returned normally would pass the test. Exceptions of other
        // types are not caught here and fail the test as well.
        ADD_FAILURE() << "loaded";
    } catch (const ArchiveError& e) {
        // The kind matters: Truncated or BadValue would mean that the load failed for another
        // reason than the name.
        EXPECT_EQ(e.kind(), ArchiveError::Kind::UnknownClass);
    }
}
