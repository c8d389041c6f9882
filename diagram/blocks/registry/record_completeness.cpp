#include "diagram/blocks/registry/record_completeness.h"

#include <algorithm>

namespace dcs::diagram {

namespace {

// Run records: the common part only so far.
constexpr std::string_view kRunRecordToCome[] = {
    // Logic and dynamic blocks.
    "CLogicDtrig", "CLogicCount", "CLogicComp", "CLogicAlm", "CCycTimer", "CDelay", "CInteg", "CDiff", "CDtf",
    "CLinearityDgsum",
    // Operator control blocks.
    "CControlAnms", "CControlDgms", "CControlSetpoint", "CControlDSetpoint", "CControlStep", "CControlDevice",
    "CControlEdevice", "CControlAnmsEx", "CControlDeviceEx"};

// Diagram records (and so faceplate records): the first members only so far.
constexpr std::string_view kFaceplateRecordToCome[] = {
    "CControlAnms", "CControlDgms", "CControlSetpoint", "CControlDSetpoint", "CControlStep", "CControlDevice",
    "CControlEdevice", "CControlAnmsEx", "CControlDeviceEx"};

bool marked(std::span<const std::string_view> marks, std::string_view className)
{
    return std::find(marks.begin(), marks.end(), className) != marks.end();
}

} // namespace

bool WritesFullRunRecord(std::string_view className) { return !marked(kRunRecordToCome, className); }
bool StoresFullFaceplateRecord(std::string_view className) { return !marked(kFaceplateRecordToCome, className); }
std::span<const std::string_view> ClassesWithRunRecordToCome() { return kRunRecordToCome; }
std::span<const std::string_view> ClassesWithFaceplateRecordToCome() { return kFaceplateRecordToCome; }

} // namespace dcs::diagram
