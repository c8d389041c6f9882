// Every block class writes, for its type code, exactly the run record of the block-kind catalogue;
// a class marked as not complete yet writes exactly the common part, so that the mark goes with
// the work that completes the class.
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/registry/record_completeness.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/qv_obj.h"
#include "runfile/kind_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

TEST(RunRecordLengths, EveryClassWritesTheRecordOfItsKindOrIsMarked)
{
    int complete = 0, marked = 0;
    for (const BlockKind& k : BlockKinds()) {
        const runfile::KindInfo* entry = k.catalogueEntry();
        if (!entry)
            continue; // the plain rectangle and the text write no run record
        SCOPED_TRACE(std::string(k.className));
        auto obj = CreateBlock(k.shape, CRect{0, 0, k.width, -k.height});
        ASSERT_NE(obj, nullptr);
        CArchive ar;
        obj->WriteRunRecord(ar);
        const auto written = static_cast<std::int64_t>(ar.buffer().size()) - 4; // after the type code
        EXPECT_EQ(entry->analogInputs, obj->m_aiCount);
        EXPECT_EQ(entry->digitalInputs, obj->m_diCount);
        EXPECT_EQ(entry->analogOutputs, obj->m_aoCount);
        EXPECT_EQ(entry->digitalOutputs, obj->m_doCount);
        if (WritesFullRunRecord(k.className)) {
            EXPECT_EQ(written, entry->recordLength);
            ++complete;
        } else {
            EXPECT_EQ(written, 192 + 8 * entry->analogInputs + 4 * entry->digitalInputs) << "complete: take its mark away";
            EXPECT_NE(written, entry->recordLength);
            ++marked;
        }
    }
    EXPECT_EQ(marked, static_cast<int>(ClassesWithRunRecordToCome().size()));
    EXPECT_EQ(complete + marked, 107);
}

TEST(RunRecordLengths, MarksNameClassesThatExist)
{
    for (auto marks : {ClassesWithRunRecordToCome(), ClassesWithFaceplateRecordToCome()})
        for (std::string_view name : marks) {
            const BlockKind* k = KindByClass(name);
            ASSERT_NE(k, nullptr) << name;
            ASSERT_NE(k->catalogueEntry(), nullptr) << name;
        }
    for (std::string_view name : ClassesWithFaceplateRecordToCome())
        EXPECT_TRUE(KindByClass(name)->catalogueEntry()->faceplate) << name;
}

} // namespace
} // namespace dcs::diagram
