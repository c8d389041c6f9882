// The diagram builder numbers blocks and lines through the document, as the drawing tools do, so
// that its numbers never repeat one that the document handed out elsewhere, and marks digital lines
// as the line tool does.
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_not.h"
#include "diagram/compiler/diagram_builder.h"
#include "platform/draw/recording_context.h"
#include "runfile/type_codes.h"
#include "sample_plant/diagrams/sample_diagrams.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dcs::diagram {
namespace {

TEST(DiagramBuilder, TakesItsNumbersFromTheDocument)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    CLogicNot& first = b.Place<CLogicNot>(1, 100, -100);
    EXPECT_EQ(first.rectCount, 1);
    EXPECT_EQ(first.m_blockNumber, 1);

    // A block pasted and a line drawn beside the builder take their numbers from the document.
    const std::optional<int> pasted = doc.AllocateSequenceNumber();
    ASSERT_EQ(pasted, 2);
    auto paste = std::make_shared<CLogicAnd>(CRect{0, 0, 50, -50});
    paste->rectCount = *pasted;
    paste->m_blockNumber = 7;
    doc.AddObject(paste);
    auto drawn = std::make_shared<CQvLine>(CRect{0, 0, 10, -10});
    drawn->m_lineNumber = *doc.NextLineNumber();
    doc.AddObject(drawn);

    CLogicAnd& next = b.Place<CLogicAnd>(1, 200, -100);
    EXPECT_EQ(next.rectCount, 3);
    EXPECT_EQ(next.m_blockNumber, 8);
    EXPECT_EQ(doc.m_blockCounter, 3);
    EXPECT_EQ(doc.m_highestSequence, 3);
    EXPECT_EQ(b.Wire(first, 1, next, 1).m_lineNumber, 2);
}

TEST(DiagramBuilder, RefusesNumbersBeyond16Bits)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    CLogicNot& last = b.Place<CLogicNot>(1, 100, -100);
    last.rectCount = 65535;
    const std::size_t objects = doc.Objects().size();
    try {
        b.Place<CLogicAnd>(1, 200, -100);
        ADD_FAILURE() << "placed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kMsgNumberError);
    }
    EXPECT_EQ(doc.Objects().size(), objects);

    last.rectCount = 1;
    last.m_blockNumber = 65535;
    EXPECT_THROW(b.Place<CLogicAnd>(1, 200, -100), std::runtime_error);
    EXPECT_EQ(b.Place<CLogicAnd>(2, 200, -100).m_blockNumber, 1);
}

// A counting builder continues from what the document holds when it is made and hands out the
// numbers the document's allocators would, up to the 16-bit limit.
TEST(DiagramBuilder, CountedNumberingContinuesTheDocumentsNumbers)
{
    CDovoDoc doc;
    {
        DiagramBuilder b(doc);
        CLogicNot& a = b.Place<CLogicNot>(1, 100, -100);
        CLogicNot& c = b.Place<CLogicNot>(2, 100, -100);
        b.Wire(a, 1, a, 1);
        c.m_blockNumber = 9;
    }
    doc.m_blockCounter = 5; // a block deleted after the counter had reached 5

    DiagramBuilder counted(doc, DiagramBuilder::Numbering::Counted);
    const struct {
        int page;
        int sequence, blockNumber;
    } places[] = {{1, 6, 2}, {2, 7, 10}, {3, 8, 1}, {1, 9, 3}};
    std::vector<CQvObj*> placed;
    for (const auto& p : places) {
        CLogicAnd& block = counted.Place<CLogicAnd>(p.page, 300, -100);
        EXPECT_EQ(block.rectCount, p.sequence) << "page " << p.page;
        EXPECT_EQ(block.m_blockNumber, p.blockNumber) << "page " << p.page;
        placed.push_back(&block);
    }
    EXPECT_EQ(doc.m_blockCounter, 9);
    EXPECT_EQ(doc.m_highestSequence, 9);
    EXPECT_EQ(counted.Wire(*placed[0], 1, *placed[3], 1).m_lineNumber, 2);
    EXPECT_EQ(counted.Wire(*placed[0], 1, *placed[3], 2).m_lineNumber, 3);

    // The document's own allocators agree with where the builder has counted to.
    EXPECT_EQ(doc.NextBlockNumber(1), 4);
    EXPECT_EQ(doc.NextLineNumber(), 4);
    EXPECT_EQ(doc.AllocateSequenceNumber(), 10);

    CDovoDoc full;
    DiagramBuilder(full).Place<CLogicNot>(1, 100, -100).rectCount = 65535;
    DiagramBuilder fromFull(full, DiagramBuilder::Numbering::Counted);
    EXPECT_THROW(fromFull.Place<CLogicAnd>(1, 200, -100), std::runtime_error);
    EXPECT_EQ(full.Objects().size(), 1u);
}

// A line takes the signal kind of the output it leaves: the sample plant's DI -> NOT -> AND chain is
// digital and drawn dotted, its AI -> PID loop analog and drawn solid.
TEST(DiagramBuilder, DigitalLinesOfTheSamplePlantAreDigital)
{
    const auto doc = sample::BuildSampleDiagram(1);
    const auto blockOf = [&](runfile::TypeCode type) -> const CQvObj& {
        for (const auto& o : doc->Objects())
            if (!o->IsLine() && o->m_typeCode == runfile::code(type))
                return *o;
        throw std::runtime_error("no such block");
    };
    const auto lineInto = [&](const CQvObj& to, int pin) -> CQvLine& {
        for (const auto& o : doc->Objects())
            if (o->IsLine() && o->m_toBlock == to.rectCount && o->m_toPin == pin)
                return static_cast<CQvLine&>(*o);
        throw std::runtime_error("no such line");
    };
    const auto dotted = [](CQvLine& line) {
        RecordingContext dc;
        line.Draw(dc, nullptr);
        for (const auto& call : dc.calls)
            if (call.text.rfind("line ", 0) == 0)
                return call.pen.style == PS_DOT;
        return false;
    };
    const CQvObj& inv = blockOf(runfile::TypeCode::NOT);
    const CQvObj& both = blockOf(runfile::TypeCode::AND);
    const CQvObj& pid = blockOf(runfile::TypeCode::PID);
    for (CQvLine* line : {&lineInto(inv, 1), &lineInto(both, 1), &lineInto(both, 2)}) {
        EXPECT_EQ(line->m_signalKind, 1) << line->m_lineNumber;
        EXPECT_TRUE(dotted(*line)) << line->m_lineNumber;
    }
    CQvLine& analog = lineInto(pid, 1);
    EXPECT_EQ(analog.m_signalKind, 0);
    EXPECT_FALSE(dotted(analog));
}

} // namespace
} // namespace dcs::diagram
