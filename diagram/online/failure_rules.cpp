// Fault groups, the point choice and the mapping of the fault dialog.
#include "diagram/online/failure_rules.h"

#include "diagram/blocks/common/parse_number_list.h"
#include "diagram/online/message_format.h"

#include <algorithm>
#include <array>

namespace dcs::diagram {

namespace {

// Keeps the list of fault groups, finds database points for a dialog and turns dialog choices into
// the characters a fault stores. Groups and faults are tied only by number: a fault's `m_groupId`
// is compared with a group's `m_id`, and group lookups take the first match. The point functions
// share one dispatcher that runs a generic callable on the list of a kind, and they check
// `IsPointKind` before they call it.
template <class F>
auto withPointList(const PointDatabase& db, int kind, F&& f)
{
    switch (kind) {
    case 0: return f(db.listDataAI);
    case 1: return f(db.listDataTC);
    case 2: return f(db.listDataRT);
    case 3: return f(db.listDataAO);
    case 4: return f(db.listDataDI);
    case 5: return f(db.listDataDO);
    case 6: return f(db.listDataAM);
    case 7: return f(db.listDataDM);
    // Takes 8 and also every number outside 0..8, so a kind must be checked before it gets here.
    default: return f(db.listDataTM);
    }
}

std::string groupText(std::int32_t v) { return std::to_string(v); }

} // namespace

CFailureGroupObj& DefineFailureGroup(FaultSimulation& sim, const NewGroupInput& in)
{
    auto g = std::make_shared<CFailureGroupObj>();
    g->m_description = in.description;
    g->m_name = in.name;
    // The clamp keeps the ID within a fault's 16-bit `m_groupId`: 12000 becomes 10000, -5 becomes
    // 0. An ID already in use is not refused.
    g->m_id = std::clamp(in.number, 0, kGroupNumberMax);
    g->m_number = 1;
    auto& items = sim.m_failureGroups.items();
    // At the head, a new group hides an older one with the same ID from `FindGroup` and
    // `DeleteFailureGroup`, which stop at the first match.
    items.insert(items.begin(), g);
    return *g;
}

bool CanAddFault(const std::vector<CQvObj*>& selection, bool readOnly)
{
    // A `rectCount` of 0 marks an object without a sequence number, which a fault could not name
    // as its target.
    return !readOnly && selection.size() == 1 && selection[0] && selection[0]->rectCount != 0;
}

std::vector<GroupEntry> GroupListEntries(const FaultSimulation& sim)
{
    std::vector<GroupEntry> out;
    for (const auto& g : sim.m_failureGroups)
        if (g)
            out.push_back({g->m_name, g->m_id});
    // Names compare byte by byte; groups with equal names keep their list order, the newest first.
    std::stable_sort(out.begin(), out.end(), [](const GroupEntry& a, const GroupEntry& b) { return a.name < b.name; });
    return out;
}

CFailureGroupObj* FindGroup(const FaultSimulation& sim, int id)
{
    for (const auto& g : sim.m_failureGroups)
        if (g && g->m_id == id)
            return g.get();
    return nullptr;
}

GroupFields ShowGroup(const FaultSimulation& sim, std::optional<int> id)
{
    // No ID and an unknown ID both give empty fields.
    const CFailureGroupObj* g = id ? FindGroup(sim, *id) : nullptr;
    if (!g)
        return {};
    return {g->m_name, g->m_description, groupText(g->m_number), groupText(g->m_id), groupText(g->m_faultCount)};
}

bool DeleteFailureGroup(FaultSimulation& sim, int id)
{
    auto& items = sim.m_failureGroups.items();
    const auto it = std::find_if(items.begin(), items.end(), [id](const auto& g) { return g && g->m_id == id; });
    if (it == items.end())
        return false;
    items.erase(it);
    return true;
}

std::vector<FaultEntry> GroupFaultEntries(const FaultSimulation& sim, int id)
{
    // The entries point at the faults without owning them, so they are good only while the faults
    // exist.
    std::vector<FaultEntry> out;
    for (const auto& f : sim.m_failures)
        if (f && f->m_groupId == id)
            out.push_back({FormatOnlineText(kFaultListEntry, static_cast<int>(f->m_targetStation),
                                            static_cast<int>(f->m_targetPage), f->m_pageEntry, f->m_targetSequence),
                           f.get()});
    return out;
}

std::optional<std::string> RefuseOtherStationFault(const CFailureObj& fault, int currentStation)
{
    if (fault.m_targetStation == currentStation)
        return std::nullopt;
    return FormatOnlineText(kMsgOtherStationFault, static_cast<int>(fault.m_targetStation));
}

bool IsPointKind(int kind) { return kind >= 0 && kind <= 8; }
bool IsDigitalPointKind(int kind) { return kind == 4 || kind == 5 || kind == 7; }

std::vector<std::string> DataSelectEntries(const PointDatabase& db, int kind, int station)
{
    std::vector<std::string> out;
    if (!IsPointKind(kind))
        return out;
    withPointList(db, kind, [&](const auto& list) {
        for (const auto& p : list)
            if (p && p->m_station == station)
                out.push_back(p->m_tag + " " + p->m_description);
    });
    return out;
}

std::optional<ChosenPoint> DataSelectChoose(const PointDatabase& db, int kind, const std::string& entry)
{
    if (!IsPointKind(kind))
        return std::nullopt;
    // Without a blank `find` gives npos and the whole entry is the tag.
    const std::string tag = entry.substr(0, entry.find(' '));
    // The return type is spelled out because the two returns, a point and nullopt, would deduce
    // different types.
    return withPointList(db, kind, [&](const auto& list) -> std::optional<ChosenPoint> {
        for (const auto& p : list)
            if (p && p->m_tag == tag)
                return ChosenPoint{kind, p->m_pointNumber, p->m_tag, p->m_description};
        return std::nullopt;
    });
}

bool PointExists(const PointDatabase& db, int kind, int number)
{
    if (!IsPointKind(kind))
        return false;
    return withPointList(db, kind, [&](const auto& list) { return findPoint(list, number) != nullptr; });
}

std::variant<FaultMode, std::string> MapFaultChoices(const FaultChoices& c, const FaultMode& current, bool editing)
{
    switch (c.mode) {
    case 0: return FaultMode{'d', current.conditionObject, current.comparison};
    case 1: return FaultMode{'s', current.conditionObject, current.comparison};
    case 2: break;
    default: return std::string("故障添加方式错误!");
    }
    // Any port below 1 counts as an output: +2 gives 'i', -3 gives 'o', and 0 also gives 'o'.
    if (c.conditionObject == 0)
        return FaultMode{'c', c.conditionPort >= 1 ? 'i' : 'o', current.comparison};
    if (c.conditionObject != 1)
        return std::string("条件对象错误!");
    if (!IsPointKind(c.pointKind))
        return std::string("条件针对变量类型错误!");
    if (IsDigitalPointKind(c.pointKind)) {
        if (c.digitalComparison == 0 || c.digitalComparison == 1)
            return FaultMode{'c', 'v', c.digitalComparison == 0 ? '0' : '1'};
        return std::string(editing ? "条件针对数字量条件设置错误!" : "针对数字量条件设置错误!");
    }
    // The order follows the dialog's index, so 1 gives 'B' and 3 gives 'S'.
    static constexpr std::array<char, 5> kAnalog = {'>', 'B', '=', 'S', '<'};
    if (c.analogComparison >= 0 && c.analogComparison < 5)
        return FaultMode{'c', 'v', kAnalog[static_cast<std::size_t>(c.analogComparison)]};
    return std::string(editing ? "条件针对模拟量条件设置错误!" : "针对模拟量条件设置错误!");
}

std::optional<std::string> PageEntryOf(const CDovoDoc& doc, int page)
{
    for (const std::string& entry : doc.m_pageTitles) {
        if (entry.empty())
            continue;
        double v[1] = {0};
        int n = 0;
        ParseNumberList(std::string_view(entry).substr(0, 8), v, n);
        // Without the count test, an entry with no leading number would leave `v[0]` at 0 and
        // match page 0.
        if (n >= 1 && v[0] == page)
            return entry;
    }
    return std::nullopt;
}

CQvObj* BlockWithSequence(const CDovoDoc& doc, int sequence)
{
    // Objects without a sequence number hold 0, so a search for 0 would return one of those.
    if (sequence == 0)
        return nullptr;
    for (const auto& obj : doc.Objects())
        if (obj && obj->rectCount == sequence)
            return obj.get();
    return nullptr;
}

} // namespace dcs::diagram
