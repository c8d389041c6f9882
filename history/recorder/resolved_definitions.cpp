// Tying the history definitions to the station's points, once, at load.
#include "history/recorder/resolved_definitions.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace dcs::history {

// The point records name their range and their alarm-recording option only by position: the
// range is the fourth and fifth stored doubles of the analog inputs, the third and fourth of an
// analog output and the alarm limits of a numeric point; the alarm-recording option is the word
// stored right after the alarm level.
std::pair<double, double> pointRange(const AnalogInputFields& p) { return {p.m_real4, p.m_real5}; }
std::pair<double, double> pointRange(const CDataAO& p) { return {p.m_real3, p.m_real4}; }
std::pair<double, double> pointRange(const CDataAM& p) { return {p.m_highLimit, p.m_lowLimit}; }

namespace {

// Only a record type with an overload here gets an alarmOptions list: livePoints tests for the
// call at compile time, so adding an overload for another type also fills that list for its kind.
std::int32_t alarmOption(const AnalogInputFields& p) { return p.m_word9; }
std::int32_t alarmOption(const CDataDI& p) { return p.m_word11; }
std::int32_t alarmOption(const CDataAM& p) { return p.m_word5; }
std::int32_t alarmOption(const CDataDM& p) { return p.m_word7; }

// One kind's list, searched by tag and by number through tables made once.
struct KindIndex {
    // The keys are views of the tags held in the point records, not copies, so an index may be
    // used only while the database it was made from lives and its tags stay unchanged.
    std::unordered_map<std::string_view, std::int32_t> byTag;    // first point with the tag
    std::unordered_map<std::int32_t, std::int32_t> byNumber;     // first point with the number
    std::vector<std::pair<double, double>> ranges;               // per point (analog kinds)
    // The point number at each list position, 0 where the list holds an empty entry.
    std::vector<std::int32_t> numbers;
};

// Positions must stay those of the stored list, because they end up as record indexes in the
// live-value section. An empty entry is therefore counted and given number 0 and a zero range, but
// it is not entered in the two tables, so no search can end on it.
template <class T>
KindIndex indexList(const CTypedObList<T>& list)
{
    KindIndex k;
    k.byTag.reserve(list.GetCount());
    k.byNumber.reserve(list.GetCount());
    std::int32_t i = 0;
    for (const auto& p : list) {
        const std::int32_t number = p ? p->m_pointNumber : 0;
        k.numbers.push_back(number);
        if (p) {
            // try_emplace leaves an existing key alone, which is what makes the first point win.
            // With number 7 at positions 0 and 2, byNumber keeps 0.
            k.byTag.try_emplace(p->m_tag, i);
            k.byNumber.try_emplace(number, i);
        }
        // For the other record types ranges stays empty, and Resolver::range then answers with
        // zeros.
        if constexpr (std::is_base_of_v<AnalogInputFields, T> || std::is_same_v<T, CDataAO> ||
                      std::is_same_v<T, CDataAM>)
            k.ranges.push_back(p ? pointRange(*p) : std::pair<double, double>{});
        ++i;
    }
    return k;
}

// Numbers and options are pushed for empty entries too, as 0, so that both lists can be read with
// the same index as the live records.
template <class T>
LivePointList livePoints(const CTypedObList<T>& list)
{
    LivePointList l;
    l.numbers.reserve(list.GetCount());
    for (const auto& p : list) {
        l.numbers.push_back(p ? p->m_pointNumber : 0);
        if constexpr (requires(const T& r) { alarmOption(r); })
            l.alarmOptions.push_back(p ? alarmOption(*p) : 0);
    }
    return l;
}

// Holds one KindIndex per history kind for the length of ResolveDefinitions. The database must
// outlive it, since the tag tables point into its records.
class Resolver {
public:
    explicit Resolver(const PointDatabase& db)
    {
        m_kinds[codeOf(HistoryPointKind::AI)] = indexList(db.listDataAI);
        m_kinds[codeOf(HistoryPointKind::RT)] = indexList(db.listDataRT);
        m_kinds[codeOf(HistoryPointKind::TC)] = indexList(db.listDataTC);
        m_kinds[codeOf(HistoryPointKind::AO)] = indexList(db.listDataAO);
        m_kinds[codeOf(HistoryPointKind::DI)] = indexList(db.listDataDI);
        m_kinds[codeOf(HistoryPointKind::DO)] = indexList(db.listDataDO);
        m_kinds[codeOf(HistoryPointKind::AM)] = indexList(db.listDataAM);
        m_kinds[codeOf(HistoryPointKind::DM)] = indexList(db.listDataDM);
    }

    // The point of the kind named `tag`; nothing for a kind code outside 0 to 7.
    std::optional<PointRef> find(std::int32_t kindCode, const std::string& tag, std::int32_t* tagIndex = nullptr) const
    {
        const auto kind = historyKindFromCode(kindCode);
        if (!kind)
            return std::nullopt;
        PointRef ref;
        ref.kind = *kind;
        const KindIndex& k = m_kinds[codeOf(*kind)];
        const auto named = k.byTag.find(tag);
        // The kind is known but the tag is not: the result carries the kind with index kNoPoint.
        // Callers rely on the difference from nullopt, dropping a normal or statistic definition
        // only for an unknown kind.
        if (named == k.byTag.end())
            return ref;
        // The tag gives a number, and the number gives the index, so the two positions can differ.
        // If "A" at position 0 and "B" at position 3 both have number 5, finding "B" gives index 0
        // and tagIndex 3. The lookup with at() cannot miss, because the point found by tag also
        // entered its number.
        ref.pointNumber = k.numbers[static_cast<std::size_t>(named->second)];
        ref.index = k.byNumber.at(ref.pointNumber);
        // Written only on success; otherwise the caller's initial value stays.
        if (tagIndex)
            *tagIndex = named->second;
        return ref;
    }

    // Takes the position found by tag, not PointRef::index. An index of kNoPoint or past the end
    // gives a zero range.
    std::pair<double, double> range(HistoryPointKind kind, std::int32_t index) const
    {
        const KindIndex& k = m_kinds[codeOf(kind)];
        return index >= 0 && static_cast<std::size_t>(index) < k.ranges.size()
                   ? k.ranges[static_cast<std::size_t>(index)]
                   : std::pair<double, double>{};
    }

private:
    std::array<KindIndex, kHistoryPointKindCount> m_kinds;
};

// Definitions that are empty or of an unknown kind are left out, so positions in the result need
// not match those in the stored list. A definition whose tag is not found stays, with no index.
template <class List>
std::vector<StatisticRuntime> resolveStatistics(const List& list, const Resolver& r)
{
    std::vector<StatisticRuntime> out;
    out.reserve(list.GetCount());
    for (const auto& d : list) {
        if (!d)
            continue;
        const auto point = r.find(d->m_nType, d->m_strName);
        if (!point)
            continue; // a kind outside the numbering has no section to be written in
        StatisticRuntime s;
        s.point = *point;
        s.code = d->m_nCalcType;
        out.push_back(s);
    }
    return out;
}

} // namespace

ResolvedDefinitions ResolveDefinitions(const HistoryDefinitions& defs, const PointDatabase& db)
{
    const Resolver r(db);
    ResolvedDefinitions out;

    out.normal.reserve(defs.m_NormalList.GetCount());
    for (const auto& d : defs.m_NormalList) {
        if (!d)
            continue;
        std::int32_t tagIndex = kNoPoint;
        const auto point = r.find(d->m_nType, d->m_strName, &tagIndex);
        if (!point)
            continue;
        NormalRuntime n;
        n.point = *point;
        n.deadBand = d->m_dDeadBand;
        // The range comes from the point that bears the tag, even when another point earlier in
        // the list has the same number and supplies the index.
        if (point->found() && isAnalog(point->kind))
            std::tie(n.rangeTop, n.rangeBottom) = r.range(point->kind, tagIndex);
        out.normal.push_back(n);
    }
    out.hour = resolveStatistics(defs.m_HourList, r);
    out.day = resolveStatistics(defs.m_DayList, r);

    for (const auto& g : defs.m_MemList) {
        if (!g)
            continue;
        RecallGroupRuntime group;
        group.group = g->m_nGroup;
        // Keeps the loop inside the trigger arrays whatever count is stored: a negative count
        // gives no triggers, one above kMaxTriggers gives kMaxTriggers.
        const std::int32_t triggers = std::clamp(g->m_nTrigCount, 0, CMemStyle::kMaxTriggers);
        for (std::int32_t t = 0; t < triggers; ++t) {
            const auto ti = static_cast<std::size_t>(t);
            RecallTriggerRuntime trigger;
            trigger.value = g->m_nTrigValue[ti];
            const auto point = r.find(g->m_nTrigType[ti], g->m_strTrigName[ti]);
            // A trigger that is not found or is analog still takes its place in the list, with
            // digital left false so that it cannot fire.
            if (point && point->found() && isDigital(point->kind)) {
                trigger.point = *point;
                trigger.digital = true;
            }
            group.triggers.push_back(trigger);
        }
        std::int64_t wait = 0;
        // A group without an item list is kept, with no items and a wait of 0.
        if (g->m_pItemList) {
            for (const auto& item : *g->m_pItemList) {
                if (!item)
                    continue;
                RecallItemRuntime ri;
                const auto point = r.find(item->m_nType, item->m_strName);
                if (point)
                    ri.point = *point;
                // A negative interval becomes 0, which means the item never samples.
                ri.intervalTicks = std::max(0, item->m_nInterval) * kTicksPerSecond;
                // The sum is made in 64 bits so that two large stored counts cannot overflow it,
                // and a negative sum gives an empty ring. With 10 before and 5 after, the ring has
                // 15 entries.
                const auto samples = static_cast<std::size_t>(std::max<std::int64_t>(
                    0, std::int64_t{item->m_nBefore} + item->m_nAfter));
                // At most one of the two vectors is filled, which lets RecallItemRuntime::size add
                // them. An item of an unknown kind keeps its place with an empty ring.
                if (point && isDigital(point->kind))
                    ri.digitalSamples.assign(samples, 0);
                else if (point)
                    ri.analogSamples.assign(samples, 0.0f);
                // The group waits for its slowest item. For items with 5 samples every 3 seconds
                // and 4 every 2 seconds, wait is max(15, 8) = 15 seconds, stored below as 30
                // ticks.
                wait = std::max(wait, std::int64_t{item->m_nAfter} * item->m_nInterval);
                group.items.push_back(std::move(ri));
            }
        }
        group.waitTicks = static_cast<std::int32_t>(std::min<std::int64_t>(wait * kTicksPerSecond, INT32_MAX));
        out.recall.push_back(std::move(group));
    }
    out.recallLayouts = RecallLayouts(defs);

    // These lists are placed by LivePointKind, while the Resolver's tables are placed by
    // HistoryPointKind; each array must be indexed with its own enumeration.
    out.points[codeOf(LivePointKind::AI)] = livePoints(db.listDataAI);
    out.points[codeOf(LivePointKind::TC)] = livePoints(db.listDataTC);
    out.points[codeOf(LivePointKind::RT)] = livePoints(db.listDataRT);
    out.points[codeOf(LivePointKind::AO)] = livePoints(db.listDataAO);
    out.points[codeOf(LivePointKind::DI)] = livePoints(db.listDataDI);
    out.points[codeOf(LivePointKind::DO)] = livePoints(db.listDataDO);
    out.points[codeOf(LivePointKind::AM)] = livePoints(db.listDataAM);
    out.points[codeOf(LivePointKind::DM)] = livePoints(db.listDataDM);
    return out;
}

} // namespace dcs::history
