// Every block class writes, for its type code, exactly the run-record length of the table the
// controller loads with.
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/qv_obj.h"
#include "runfile/run_record_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

// Block families whose own run-record fields are still to be built write the common part only so
// far; each leaves this list when its fields come.
const std::set<std::string_view> kTailsToCome = {
    "CSourceStep", "CSourceRamp", "CSourceSin", "CSourceSqueware", "CSourceHackle", "CSourceRefract",
    "CSourceRect", "CSourceRandom", "CMathAdd", "CMathSub", "CMathMult", "CMathDiv", "CMathSqrt", "CMathAbs",
    "CMathExp", "CMathPower", "CMathNl", "CMathSin", "CMathAsin", "CMathMaths", "CLogicDtrig", "CLogicCount",
    "CLogicComp", "CLogicAlm", "CControlAnms", "CControlDgms", "CControlSetpoint", "CControlDSetpoint",
    "CControlStep", "CTimeMath", "CTimeCond", "CTimer", "CCycTimer", "CTimeTotal", "CTimeDelayOn",
    "CTimeDelayOff", "CTimePcm", "CTimePulse", "CDelay", "CInteg", "CDiff", "CDtf", "CLinearityDgsum",
    "CNonLinearityRangeAlm", "CNonLinearityRatioAlm", "CNonLinearityDead", "CNonLinearitySwitch",
    "CNonLinearityGearbl", "CNonLinearityHyloop", "CNonLinearityMagamp", "CNonLinearityLine", "CControlDevice",
    "CControlEdevice", "CControlAnmsEx", "CTimerEx", "CControlDeviceEx"};

TEST(RunRecordLengths, EveryClassMatchesTheControllersTable)
{
    int checked = 0;
    for (const BlockKind& k : BlockKinds()) {
        if (!k.typeCode || k.className == "CText" || kTailsToCome.count(k.className))
            continue; // the plain rectangle and the text write no run record
        SCOPED_TRACE(std::string(k.className));
        auto obj = CreateBlock(k.shape, CRect{0, 0, k.width, -k.height});
        ASSERT_NE(obj, nullptr);
        CArchive ar;
        obj->WriteRunRecord(ar);
        const auto* entry = runfile::findKind(*k.typeCode);
        ASSERT_NE(entry, nullptr) << "type " << *k.typeCode << " is not in the run-record table";
        EXPECT_EQ(static_cast<std::int64_t>(ar.buffer().size()) - 4, entry->recordLength);
        EXPECT_EQ(entry->analogInputs, obj->m_aiCount);
        EXPECT_EQ(entry->digitalInputs, obj->m_diCount);
        EXPECT_EQ(entry->analogOutputs, obj->m_aoCount);
        EXPECT_EQ(entry->digitalOutputs, obj->m_doCount);
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

} // namespace
} // namespace dcs::diagram
