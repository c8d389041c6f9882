// The fault simulation groups of the open program and the rules of their dialogs: defining a group
// ("添加故障组"), the group settings ("故障组设置对话框"), editing a group ("编辑故障组"), choosing a
// database point ("数据选择对话框"), and the mapping of the fault dialog's choices onto a fault.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/online/failure_records.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dcs::diagram {

// The two lists, kept for the whole run of the program whatever station is open: groups are added
// at the head, faults at the tail.
struct FaultSimulation {
    CTypedObList<CFailureGroupObj> m_failureGroups;
    CTypedObList<CFailureObj> m_failures;
};

// Messages of the fault simulation.
inline constexpr const char* kAskDefineGroup = "尚未定义故障组, 立即定义故障组吗?";
inline constexpr const char* kMsgOtherStationFault = "该故障模块属于%d站,不属于当前站的故障模块不能在当前站编辑!";
inline constexpr const char* kMsgSetItemData = "SetItemData error!";
inline constexpr const char* kFaultListEntry = "站号:%d,页号:%d(%s),模块号:%d";

// --- "添加故障组" -----------------------------------------------------------------------------
inline constexpr int kGroupNameMax = 49;
inline constexpr int kGroupDescriptionMax = 199;
inline constexpr int kGroupNumberMax = 10000;

struct NewGroupInput {
    std::string name;
    std::string description;
    int number = 1; // "故障组编号", 0..10000
};
// The group made from the dialog (ID = the number typed, number 1), added at the head.
CFailureGroupObj& DefineFailureGroup(FaultSimulation& sim, const NewGroupInput& in);

// The add command ("添加到某故障组..."): one selected object with a sequence number, not read-only.
bool CanAddFault(const std::vector<CQvObj*>& selection, bool readOnly);

// --- "故障组设置对话框" --------------------------------------------------------------------------
struct GroupEntry {
    std::string name;
    int id = 0;
    friend bool operator==(const GroupEntry&, const GroupEntry&) = default;
};
// The list box: each group's name with its ID, sorted by name.
std::vector<GroupEntry> GroupListEntries(const FaultSimulation& sim);
// The five read-only fields of a group: name, description, number, ID, fault count ("%d").
struct GroupFields {
    std::string name, description, number, id, faultCount;
    friend bool operator==(const GroupFields&, const GroupFields&) = default;
};
GroupFields ShowGroup(const FaultSimulation& sim, std::optional<int> id);
CFailureGroupObj* FindGroup(const FaultSimulation& sim, int id);
// "删除": the group leaves the list; its faults stay. False when no group has the ID.
bool DeleteFailureGroup(FaultSimulation& sim, int id);

// --- "编辑故障组" ------------------------------------------------------------------------------
struct FaultEntry {
    std::string text;
    CFailureObj* fault = nullptr;
};
// The group's faults in list order, "站号:%d,页号:%d(%s),模块号:%d".
std::vector<FaultEntry> GroupFaultEntries(const FaultSimulation& sim, int id);
// "编辑" on a fault: only faults of the open station; another station's is refused with its number.
std::optional<std::string> RefuseOtherStationFault(const CFailureObj& fault, int currentStation);

// --- "数据选择对话框" --------------------------------------------------------------------------
// Point kinds 0 AI, 1 TC, 2 RT, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM; 4, 5 and 7 are digital.
bool IsDigitalPointKind(int kind);
bool IsPointKind(int kind);
// One entry per point of the kind whose station is the given one, in list order: tag, a blank,
// description.
std::vector<std::string> DataSelectEntries(const PointDatabase& db, int kind, int station);
struct ChosenPoint {
    int kind = 0;
    int number = 0;
    std::string tag;
    std::string description;
};
// The point of the kind whose tag is the entry's text up to its first blank.
std::optional<ChosenPoint> DataSelectChoose(const PointDatabase& db, int kind, const std::string& entry);
// Whether a point with that number is in the list of the kind.
bool PointExists(const PointDatabase& db, int kind, int number);

// --- the fault dialog's choices onto a fault ---------------------------------------------------
struct FaultChoices {
    int mode = 0;              // 0 "直接", 1 "渐变", 2 "条件"
    int conditionObject = 0;   // 0 a pin of the block, 1 a database point
    int pointKind = 0;
    int digitalComparison = -1; // 0 "=0", 1 "=1"
    int analogComparison = -1;  // 0 ">", 1 ">=", 2 "=", 3 "<=", 4 "<"
    int conditionPort = 0;     // +i input, -j output
};
struct FaultMode {
    char mode = 'n';
    char conditionObject = 'n';
    char comparison = 'n';
    friend bool operator==(const FaultMode&, const FaultMode&) = default;
};
// The mode, condition object and comparison; `current` is what the fault holds (a pin condition
// keeps its comparison). The error text when the choices do not make a fault (adding and editing
// word two of them differently).
std::variant<FaultMode, std::string> MapFaultChoices(const FaultChoices& c, const FaultMode& current, bool editing);

// The entry of page `page` in the document's page list: the first whose leading number is the page.
std::optional<std::string> PageEntryOf(const CDovoDoc& doc, int page);
// The first object of the document with the sequence number (none for 0).
CQvObj* BlockWithSequence(const CDovoDoc& doc, int sequence);

} // namespace dcs::diagram
