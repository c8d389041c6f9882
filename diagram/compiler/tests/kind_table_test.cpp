// Every kind of the palette compiled alone (with the sources and partners the compiler asks for):
// either the compilation succeeds and the controller's loader reads the run file to its end with
// every field where the catalogue puts it, and the faceplate file reads back with the block when
// its kind has a faceplate; or the compilation is refused with a message naming that block and
// nothing is written. Which of the two follows from the marks of the class registry alone.
#include "controller/load/run_file_loader.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_di.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/blocks/io/io_return_ai.h"
#include "diagram/blocks/io/io_return_ao.h"
#include "diagram/blocks/io/io_return_input.h"
#include "diagram/blocks/io/io_return_output.h"
#include "diagram/blocks/io/io_terminal.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/registry/record_completeness.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/testing/compile_fixture.h"
#include "platform/file/file.h"
#include "runfile/kind_catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sstream>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

using runfile::TypeCode;

// One block of a kind on page 1 of station 1, compiled as a single station.
struct OneBlock {
    CDovoDoc doc;
    test::Compiler compile;
    CQvObj* block = nullptr;
    CompileResult result;
};

// Bound AI and DI terminals feeding input `pin` of a block.
void feedAnalog(DiagramBuilder& b, CQvObj& to, int pin)
{
    auto& ai = b.Place<CIoAi>(1, 100, -100 * (pin + 1));
    ai.m_point.number = 1;
    b.Wire(ai, 1, to, pin);
}
void feedDigital(DiagramBuilder& b, CQvObj& to, int pin)
{
    auto& di = b.Place<CIoDi>(1, 100, -100 * (pin + 1));
    di.m_point.number = 1;
    b.Wire(di, 1, to, pin);
}

// What the compiler asks of a kind besides the block: bound points, fed inputs, partners.
void prepare(DiagramBuilder& b, CQvObj& block)
{
    if (auto* terminal = dynamic_cast<CIoTerminal*>(&block))
        terminal->m_point.number = 1;
    switch (static_cast<TypeCode>(block.m_typeCode)) {
    case TypeCode::TRANS2:
    case TypeCode::TRANS3:
    case TypeCode::DFQC: // fed by analog input terminals only
        for (int pin = 1; pin <= block.m_aiCount; ++pin)
            feedAnalog(b, block, pin);
        break;
    case TypeCode::PAGEAO:
    case TypeCode::RETURNAO:
        feedAnalog(b, block, 1);
        break;
    case TypeCode::PAGEDO:
    case TypeCode::LDO:
        feedDigital(b, block, 1);
        break;
    case TypeCode::PAGEAI: {
        auto& out = b.Place<CIoOutput>(1, 300, -300);
        feedAnalog(b, out, 1);
        static_cast<CIoInput&>(block).SetPartner(1, out.m_blockNumber);
        break;
    }
    case TypeCode::PAGEDI: {
        auto& out = b.Place<CIoPageDo>(1, 300, -300);
        feedDigital(b, out, 1);
        static_cast<CIoPageDi&>(block).SetPartner(1, out.m_blockNumber);
        break;
    }
    case TypeCode::RETURNAI: {
        auto& out = b.Place<CIoReturnAO>(1, 300, -300);
        feedAnalog(b, out, 1);
        static_cast<CIoReturnAI&>(block).m_partner = {1, out.m_blockNumber, out.rectCount};
        break;
    }
    case TypeCode::LDI: {
        auto& out = b.Place<CIoReturnOutput>(1, 300, -300);
        feedDigital(b, out, 1);
        static_cast<CIoReturnInput&>(block).m_partner = {1, out.m_blockNumber, out.rectCount};
        break;
    }
    default:
        break;
    }
}

std::unique_ptr<OneBlock> compileAlone(const BlockKind& k)
{
    auto one = std::make_unique<OneBlock>();
    DiagramBuilder b(one->doc);
    one->block = &b.Add(CreateBlock(k.shape, CRect{400 - k.width, -100 + k.height, 400, -100}), 1);
    // Distinct input constants, so that their place in the run file shows.
    for (std::size_t i = 0; i < one->block->m_aiValues.size(); ++i)
        one->block->m_aiValues[i] = 1.5 + static_cast<double>(i);
    for (std::size_t i = 0; i < one->block->m_diValues.size(); ++i)
        one->block->m_diValues[i] = static_cast<int>(i) % 2;
    prepare(b, *one->block);
    one->compile.options.singleStation = true; // station connectors need no peer diagrams
    one->result = one->compile(one->doc);
    return one;
}

// Whether the compiler is to refuse the block: its class is marked as not complete.
bool refused(const BlockKind& k)
{
    return !WritesFullRunRecord(k.className) ||
           (k.catalogueEntry()->faceplate && !StoresFullFaceplateRecord(k.className));
}

// The refusal names the block, brings it into view and writes nothing.
void expectRefusalOf(const OneBlock& one)
{
    ASSERT_EQ(one.compile.sink.shown.size(), 1u);
    const std::string named = FormatMessage("第%d页第%d号模块", one.block->m_page, one.block->m_blockNumber);
    EXPECT_EQ(one.compile.sink.shown[0].text.rfind(named, 0), 0u) << one.compile.sink.shown[0].text;
    EXPECT_EQ(one.compile.sink.shown[0].caption, "错误");
    ASSERT_EQ(one.compile.view.shown.size(), 1u);
    EXPECT_EQ(one.compile.view.shown[0].sequence, one.block->rectCount);
    EXPECT_FALSE(one.compile.wroteFiles(1));
}

// Reads the run file as the controller does and compares every field of every loaded record with
// the bytes at the place the catalogue gives it in the file; the entries end where the file ends.
void expectLoadable(const Bytes& file, int sequence, bool inOrder)
{
    std::ostringstream trace;
    controller::BlockTables tables;
    ASSERT_NO_THROW(tables = controller::readControlProgram(file, "ps_1.fbd", trace));
    ByteReader r(file);
    const std::int32_t n = r.i32();
    std::vector<std::int32_t> ids(static_cast<std::size_t>(n));
    for (auto& id : ids)
        id = r.i32();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), sequence) != ids.end(), inOrder);
    std::array<std::int32_t, runfile::kTypeCodeCount> instance{};
    for (std::int32_t id : ids) {
        const std::int32_t code = r.i32();
        const runfile::KindInfo* kind = runfile::findKind(code);
        ASSERT_NE(kind, nullptr) << code;
        const std::size_t at = r.pos();
        ASSERT_GE(r.remaining(), static_cast<std::size_t>(kind->recordLength)) << kind->name;
        EXPECT_EQ(loadLE<std::int32_t>(file.data() + at), id) << kind->name;
        if (kind->loaded()) {
            const controller::ParameterRecord p = tables.parameter(code, instance[static_cast<std::size_t>(code)]++);
            EXPECT_EQ(p.blockId(), id);
            EXPECT_EQ(tables.runtime(code, instance[static_cast<std::size_t>(code)] - 1).recordOffset(),
                      static_cast<std::int32_t>(at));
            for (const runfile::FieldInfo& f : kind->fields) {
                const std::size_t width = f.type == runfile::FieldType::Float64 ? 8 : 4;
                EXPECT_EQ(std::memcmp(p.bytes().bytes().data() + f.memoryOffset, file.data() + at + f.fileOffset, width), 0)
                    << kind->name << " " << f.name << " at " << f.fileOffset;
            }
        }
        r.skip(static_cast<std::size_t>(kind->recordLength));
    }
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(KindTable, EveryKindCompilesToARunFileTheControllerReadsOrIsRefused)
{
    int compiled = 0, refusals = 0;
    for (const BlockKind& k : BlockKinds()) {
        if (!k.catalogueEntry())
            continue; // the plain rectangle and the text are no kinds of the run file
        SCOPED_TRACE(std::string(k.className));
        const auto one = compileAlone(k);
        if (refused(k)) {
            EXPECT_FALSE(one->result.ok);
            expectRefusalOf(*one);
            ++refusals;
            continue;
        }
        ASSERT_TRUE(one->result.ok) << (one->compile.sink.shown.empty() ? "" : one->compile.sink.shown[0].text);
        ++compiled;
        const Bytes file = readFile(one->compile.project.fbd("ps_1.fbd"));
        // Page connectors never run: the compiler leaves them out of the order.
        const bool runs = k.catalogueEntry()->typeCode < runfile::code(TypeCode::PAGEAI) ||
                          k.catalogueEntry()->typeCode > runfile::code(TypeCode::PAGEDO);
        expectLoadable(file, one->block->rectCount, runs);
    }
    EXPECT_EQ(refusals, static_cast<int>(ClassesWithRunRecordToCome().size()));
    EXPECT_EQ(compiled + refusals, 107);
}

TEST(KindTable, EveryControlBlockGoesIntoTheFaceplateFileWholeOrIsRefused)
{
    for (const BlockKind& k : BlockKinds()) {
        if (!k.catalogueEntry())
            continue;
        SCOPED_TRACE(std::string(k.className));
        const auto one = compileAlone(k);
        if (refused(k)) {
            expectRefusalOf(*one);
            continue;
        }
        ASSERT_TRUE(one->result.ok);
        const Bytes bytes = readFile(one->compile.project.fbd("graph_1.fbd"));
        CArchive ar(bytes, &CDovoDoc::Classes());
        CTypedObList<CQvObj> list;
        ASSERT_NO_THROW(list.Serialize(ar));
        EXPECT_EQ(ar.remaining(), 0u);
        if (!k.catalogueEntry()->faceplate) {
            EXPECT_EQ(list.GetCount(), 0u);
            continue;
        }
        ASSERT_EQ(list.GetCount(), 1u);
        EXPECT_EQ(std::string_view(list.GetAt(0)->GetRuntimeClass()->m_lpszClassName), k.className);
        EXPECT_EQ(list.GetAt(0)->rectCount, one->block->rectCount);
    }
}

} // namespace
} // namespace dcs::diagram
