// The block kind table against the block classes that the drawing tools create from it.
#include "diagram/blocks/analog/analog_classes.h"
#include "diagram/block_kinds.h"
#include "diagram/diagram_classes.h"
#include "diagram/dovo_doc.h"
#include "diagram/pin_geometry.h"
#include "diagram/qv_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace dcs;
using namespace dcs::diagram;


// Walks the block kind table and builds a block from each row, then compares the object with the
// row: class, pin counts, pin kinds, default values and the size of its run record. Since that
// walk takes its expectations mostly from the table itself, a second test pins chosen rows to
// literal numbers and probes the lookups just past the end. A third test loads a list from raw
// bytes and expects an unregistered class name to end the load with an error. The tests share no
// state, so their order does not matter.
TEST(DiagramBlockKinds, EveryShapeBuildsItsKind)
{
    std::set<int> shapes, types;
    std::set<std::string_view> classes;
    ClassRegistry registry;
    registerDiagramClasses(registry);
    ASSERT_EQ(BlockKinds().size(), 109u); // shapes 2 to 110
    for (const BlockKind& k : BlockKinds()) {
        SCOPED_TRACE(std::string(k.className));
        // A set's insert reports false for a value it already holds, so two rows with the same
        // shape or class name fail here.
        EXPECT_TRUE(shapes.insert(k.shape).second);
        EXPECT_TRUE(classes.insert(k.className).second);
        // Compares addresses, not contents: the lookups must return the table's own row. That is
        // why the loop takes its rows by reference.
        EXPECT_EQ(KindByShape(k.shape), &k);
        EXPECT_EQ(KindByClass(k.className), &k);
        // Default sizes lie on the 5-unit grid and leave at least 10 units between the drawn pins.
        EXPECT_EQ(k.width % 5, 0);
        EXPECT_EQ(k.height % 5, 0);
        // The bottom edge is minus the height because y grows upwards in a diagram.
        const CRect size{0, 0, k.width, -k.height};
        if (k.inputs() > 0) {
            EXPECT_GE(VerticalDrawSpacing(size, k.inputs()), 10);
        }
        if (k.outputs() > 0) {
            EXPECT_GE(VerticalDrawSpacing(size, k.outputs()), 10);
        }
        // Shape 2 is the one row without a type code. In the others the code is the shape less 4:
        // shape 65 has type 61, and shape 3 has type -1. The ASSERT comes before the optional is
        // dereferenced.
        if (k.shape == 2) {
            EXPECT_FALSE(k.typeCode.has_value());
        } else {
            ASSERT_TRUE(k.typeCode.has_value());
            EXPECT_EQ(*k.typeCode, k.shape - 4);
            EXPECT_TRUE(types.insert(*k.typeCode).second);
        }

        auto obj = CreateBlock(k.shape, CRect{0, 0, k.width, -k.height});
        ASSERT_NE(obj, nullptr);
        EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, std::string(k.className).c_str());
        // The registry has to hand out the same runtime class object that the built block reports,
        // so a block found by name and one made from its shape are of one class.
        EXPECT_EQ(registry.find(k.className), obj->GetRuntimeClass());
        EXPECT_EQ(obj->m_inputCount, k.inputs());
        EXPECT_EQ(obj->m_outputCount, k.outputs());
        // A kindless block keeps type code 0 instead of shape less 4 and has no input kinds, so
        // the checks below, which rely on both, are skipped for it.
        if (k.kindless()) {
            EXPECT_EQ(obj->m_typeCode, 0);
            EXPECT_TRUE(obj->m_inputKinds.empty());
            continue;
        }
        EXPECT_EQ(obj->m_typeCode, k.shape - 4);
        EXPECT_EQ(obj->m_aiCount, k.ai);
        EXPECT_EQ(obj->m_diCount, k.di);
        EXPECT_EQ(obj->m_aoCount, k.ao);
        EXPECT_EQ(obj->m_doCount, k.dout);
        // Kind 0 is analog and 1 is digital, with the analog pins first. With 2 AI and 14 DI,
        // inputs 0 and 1 are analog and 2 to 15 digital. The size is asserted first so that the
        // indexing stays in range.
        ASSERT_EQ(obj->m_inputKinds.size(), static_cast<std::size_t>(k.ai + k.di));
        for (int i = 0; i < k.ai + k.di; ++i)
            EXPECT_EQ(obj->m_inputKinds[i], i < k.ai ? 0 : 1);
        ASSERT_EQ(obj->m_outputKinds.size(), static_cast<std::size_t>(k.ao + k.dout));
        for (int i = 0; i < k.ao + k.dout; ++i)
            EXPECT_EQ(obj->m_outputKinds[i], i < k.ao ? 0 : 1);
        // The analog family sets input constants and run-record tails of its own (tested with it).
        // So do the terminals and the connectors that name a partner (tested with the I/O blocks).
        static const std::set<std::string_view> ioTails = {"CIoAi", "CIoAo", "CIoDi", "CIoDo", "CIoAm",
                                                           "CIoDm", "CIoTm", "CIoNetAi", "CIoNetDi",
                                                           "CIoReturnAI", "CIoReturnInput"};
        // A block counts as having its own tail if its class name is in the list or its runtime
        // class is in the analog family. For such blocks only a record longer than the common part
        // is required.
        const bool ownTail = ioTails.count(k.className) != 0 ||
                             std::any_of(AnalogBlockClasses().begin(), AnalogBlockClasses().end(),
                                         [&](const DiagramClass& c) { return c.cls == obj->GetRuntimeClass(); });
        if (!ownTail) {
            EXPECT_EQ(obj->m_aiValues, std::vector<double>(k.ai, 0.0));
        }
        // Digital inputs start at 1, whereas the analog ones checked above start at 0.
        EXPECT_EQ(obj->m_diValues, std::vector<int>(k.di, 1));
        EXPECT_EQ(obj->m_outputStates, std::vector<int>(k.ao + k.dout, 0));

        // Run record: the common part, 196 + 8 per AI + 4 per DI bytes; none for the text.
        CArchive run;
        obj->WriteRunRecord(run);
        // For 2 AI and 14 DI the common part is 196 + 16 + 56 = 268 bytes.
        std::size_t expected = k.className == "CText" ? 0 : 196u + 8u * k.ai + 4u * k.di;
        if (ownTail) {
            EXPECT_GT(run.buffer().size(), expected);
        } else {
            EXPECT_EQ(run.buffer().size(), expected);
        }
    }
}

// Holds literal values for rows from different parts of the table, so a wrong count or size is
// noticed even where the table and the built block agree with each other.
TEST(DiagramBlockKinds, SpotValues)
{
    struct Case {
        int shape;
        std::string_view cls;
        int type, ai, di, ao, dout, w, h;
        Palette palette;
    } cases[] = {
        {3, "CText", -1, 0, 0, 0, 0, 20, 20, Palette::Frame},
        {4, "CSourceStep", 0, 0, 1, 1, 0, 40, 30, Palette::Sources},
        {31, "CIoNetAi", 27, 0, 0, 1, 0, 80, 20, Palette::InputOutput},
        {65, "CControlStep", 61, 2, 14, 3, 11, 70, 170, Palette::Control},
        {66, "CControlMABalance", 62, 9, 8, 1, 1, 60, 180, Palette::Control},
        {75, "CTimeDelayOff", 71, 0, 1, 0, 1, 50, 40, Palette::NoButton},
        {99, "CIoReturnInput", 95, 0, 0, 0, 1, 30, 30, Palette::None},
        {110, "CControlDeviceEx", 106, 0, 22, 0, 9, 70, 230, Palette::Control},
    };
    for (const Case& c : cases) {
        const BlockKind* k = KindByShape(c.shape);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->className, c.cls);
        // The row found by type must be the very row found by shape. This includes type -1 of
        // CText, so the lookup may not treat a negative code as missing.
        EXPECT_EQ(KindByType(c.type), k);
        EXPECT_EQ((std::array{k->ai, k->di, k->ao, k->dout, k->width, k->height}),
                  (std::array{c.ai, c.di, c.ao, c.dout, c.w, c.h}));
        EXPECT_EQ(k->palette, c.palette);
    }
    // The last shape is 110 with type 106; one step further must give null, not a neighbouring
    // row.
    EXPECT_EQ(KindByShape(111), nullptr);
    EXPECT_EQ(KindByType(107), nullptr);
    EXPECT_EQ(KindByShape(2)->inputs(), 2);
    EXPECT_EQ(KindByShape(2)->outputs(), 1);
    EXPECT_EQ(KindByShape(78)->name, "常系数功能块");
}

TEST(DiagramBlockKinds, UnknownClassNameFailsTheLoad)
{
    // The data ends right after the class name, so the load has to stop at the name and cannot get
    // as far as the object's fields.
    dcs::Bytes bytes = {1, 0, 0xFF, 0xFF, 0, 0, 5, 0, 'C', 'A', 'b', 'c', 'd'};
    CArchive ar(bytes, &CDovoDoc::Classes());
    CTypedObList<CQvObj> list;
    try {
        list.Serialize(ar);
        // Without this line a load that throws nothing would pass the test.
        ADD_FAILURE() << "loaded";
    } catch (const ArchiveError& e) {
        // Checking the kind keeps other archive errors from passing as the expected one.
        EXPECT_EQ(e.kind(), ArchiveError::Kind::UnknownClass);
    }
}
