// The automatic matching of same-named points.
#include "simulator/transfer/auto_match.h"
#include "platform/text/text.h"
#include "simulator/points/open_check.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dcs::simulator {

namespace {

// The defined indexes of one simulator table by stored name, each list ascending; a candidate is
// marked used once it is matched.
class NameCandidates {
public:
    // Indexes the table once, so that a lookup by name needs no scan. Index 0 is left out, and a
    // count of zero or less gives no candidates. The keys are the stored bytes, which is why
    // callers convert a tag to GBK before they ask. The table is kept by reference and must
    // outlive this object.
    explicit NameCandidates(const SimulatorPointTable& table) : m_table(table)
    {
        const std::int32_t count = table.count();
        m_used.assign(static_cast<std::size_t>(std::max(count, 0)), false);
        for (std::int32_t i = 1; i < count; ++i)
            if (table.isDefined(i))
                m_byName[std::string(table.rawName(i))].push_back(i);
    }

    // The indexes of a name, ascending (empty when none has it).
    const std::vector<std::int32_t>& of(const std::string& name) const
    {
        // The result is a reference, so the empty list must outlive the call.
        static const std::vector<std::int32_t> none;
        const auto at = m_byName.find(name);
        return at == m_byName.end() ? none : at->second;
    }
    // The first unused candidate of the name that `allowed` accepts, marked used; or -1.
    template <class Allowed>
    std::int32_t take(const std::string& name, Allowed allowed)
    {
        // With a name at indexes 4 and 9, the first call gets 4 and the next gets 9. An index that
        // `allowed` refuses stays unmarked and can still be taken by a later call with another
        // condition.
        for (std::int32_t i : of(name))
            if (!m_used[static_cast<std::size_t>(i)] && allowed(static_cast<std::size_t>(i))) {
                m_used[static_cast<std::size_t>(i)] = true;
                return i;
            }
        return -1;
    }
    std::string name(std::int32_t i) const { return m_table.name(i); }

private:
    const SimulatorPointTable& m_table;
    std::unordered_map<std::string, std::vector<std::int32_t>> m_byName;
    std::vector<bool> m_used;
};

// Only indexes below the link arrays' size can be booked.
bool simSlot(std::size_t index) { return index < kSimulatorPointSlots; }

// A DCS output and a simulator point: kind, number, simulator type, index.
using OutputPair = std::tuple<char, std::int32_t, char, std::int32_t>;

// Finds a partner for one DCS point at a time and appends the relation. It works directly on the
// link arrays of the table and the marks of the points, so each match narrows what later points
// can take. Those arrays and marks must already reflect the existing relations before the first
// call.
struct NameMatcher {
    RelationTable& table;
    NameCandidates analog;
    NameCandidates digital;
    // The pairs of the valid relations from DCS outputs already in the table.
    std::set<OutputPair> related;

    // Appends the relation only; the caller must update the link arrays and the point's marks, or
    // later points would be matched against outdated links.
    void add(const std::string& tag, char kind, std::int32_t number, std::int32_t station,
             char simType, std::int32_t index, const NameCandidates& from)
    {
        auto r = std::make_shared<CRelationshipItem>();
        r->m_strDcsName = tag;
        r->m_cDcsKind = kind;
        r->m_nDcsNumber = number;
        r->m_wStation = static_cast<std::uint16_t>(station & 0xFFFF);
        r->m_cDirection = isDcsOutputKind(kind) ? kToSimulator : kToDcs;
        r->m_strSimName = from.name(index);
        r->m_cSimType = simType;
        r->m_nSimIndex = index;
        r->m_bValid = 1;
        table.m_listRelation.AddTail(std::move(r));
    }

    // One simulator table with its candidates and link arrays.
    struct SimSide {
        char type;
        NameCandidates* candidates;
        std::vector<std::int32_t>* hasInput;
        std::vector<std::int32_t>* outputCount;
    };
    // The analog table first.
    std::array<SimSide, 2> sides()
    {
        // The order decides when a name stands in both tables: the analog point is tried first,
        // and the digital one only if no analog candidate is free.
        return {SimSide{kSimAnalog, &analog, &table.m_simAnalogHasInput, &table.m_simAnalogOutputCount},
                SimSide{kSimDigital, &digital, &table.m_simDigitalHasInput, &table.m_simDigitalOutputCount}};
    }

    // An input point: a simulator point that no DCS output writes.
    bool input(InputLinkMark& mark, const std::string& tag, char kind, std::int32_t number,
               std::int32_t station)
    {
        // An input takes its value from one source, so one that is already linked is left alone.
        if (mark.bHasInput != 0)
            return false;
        const std::string name = utf8ToGbk(tag);
        for (const SimSide& side : sides()) {
            NameCandidates* candidates = side.candidates;
            const char type = side.type;
            std::vector<std::int32_t>* hasInput = side.hasInput;
            std::vector<std::int32_t>* outputCount = side.outputCount;
            // The output count is not tested here: a simulator point that already feeds a DCS
            // input through an earlier relation may feed another. Within one run, though, take
            // gives out each index once.
            const std::int32_t i = candidates->take(
                name, [hasInput](std::size_t at) { return simSlot(at) && (*hasInput)[at] == 0; });
            if (i < 0)
                continue;
            add(tag, kind, number, station, type, i, *candidates);
            // This count is what later keeps a DCS output from writing to the same simulator
            // point.
            ++(*outputCount)[static_cast<std::size_t>(i)];
            mark.bHasInput = 1;
            return true;
        }
        return false;
    }

    // An output point: a simulator point that feeds no DCS input and that no DCS output writes.
    // An output already related to a simulator point of its name is matched already.
    bool output(OutputLinkMarks& marks, const std::string& tag, char kind, std::int32_t number,
                std::int32_t station)
    {
        const std::string name = utf8ToGbk(tag);
        // Must come before the search. If output 50 "VALVE" is related to index 4 and index 9 has
        // the same name, the search would pass over the written 4 and link 9 as well, so each
        // further run could add a relation. A relation to a point of another name does not stop
        // the match.
        if (!related.empty())
            for (const SimSide& side : sides())
                for (std::int32_t i : side.candidates->of(name))
                    if (related.contains(OutputPair{kind, number, side.type, i}))
                        return false;
        for (const SimSide& side : sides()) {
            NameCandidates* candidates = side.candidates;
            const char type = side.type;
            std::vector<std::int32_t>* hasInput = side.hasInput;
            std::vector<std::int32_t>* outputCount = side.outputCount;
            // Both must be zero: a point with an input link already has a writer, and one with an
            // output count would send the DCS its own output back as an input.
            const std::int32_t i = candidates->take(name, [hasInput, outputCount](std::size_t at) {
                return simSlot(at) && (*outputCount)[at] == 0 && (*hasInput)[at] == 0;
            });
            if (i < 0)
                continue;
            add(tag, kind, number, station, type, i, *candidates);
            (*hasInput)[static_cast<std::size_t>(i)] = 1;
            marks.bHasOutput = 1;
            // An output can have several links, so it carries a count beside the flag.
            ++marks.nOutputLinks;
            return true;
        }
        return false;
    }
};

} // namespace

// Counts the points of the six lists that matching walks. With `allStations` set the station list
// is not looked at.
std::int32_t AutoMatchTotal(const DcsPointLists& p, std::span<const std::int32_t> stations, bool allStations)
{
    if (allStations)
        return static_cast<std::int32_t>(p.m_listAI.GetCount() + p.m_listDI.GetCount() + p.m_listRT.GetCount() +
                                         p.m_listTC.GetCount() + p.m_listAO.GetCount() + p.m_listDO.GetCount());
    // A set, so a station listed twice does not count its points twice.
    const std::unordered_set<std::int32_t> chosen(stations.begin(), stations.end());
    std::int32_t total = 0;
    const auto count = [&](const auto& list) {
        for (const auto& point : list)
            total += chosen.contains(point->m_station) ? 1 : 0;
    };
    count(p.m_listAI);
    count(p.m_listDI);
    count(p.m_listRT);
    count(p.m_listTC);
    count(p.m_listAO);
    count(p.m_listDO);
    return total;
}

// Counts first and reports the total through `begin`, then books the existing relations, and only
// then walks the points. Both callbacks may be empty. The result holds the total and the number of
// new relations; points without a partner are simply not counted as matched.
AutoMatchResult AutoMatchPoints(DcsPointLists& points, RelationTable& table, const SimulatorTables& sim,
                                std::span<const std::int32_t> stations, bool allStations,
                                const std::function<void(std::int32_t total)>& begin,
                                const std::function<void(std::int32_t percent)>& progress)
{
    AutoMatchResult result;
    result.total = AutoMatchTotal(points, stations, allStations);
    if (begin)
        begin(result.total);
    NameMatcher m{table, NameCandidates(sim.analog), NameCandidates(sim.digital), {}};
    // The matcher reads the link arrays and marks to tell which points are free, so the relations
    // already in the table must be booked before the first point is visited.
    BookValidRelations(table, points);
    // Only valid relations from outputs are collected; an invalid one does not keep its output
    // from being matched again.
    for (const auto& r : table.m_listRelation)
        if (r->m_bValid && isDcsOutputKind(r->m_cDcsKind))
            m.related.insert(OutputPair{r->m_cDcsKind, r->m_nDcsNumber, r->m_cSimType, r->m_nSimIndex});

    const std::unordered_set<std::int32_t> chosen(stations.begin(), stations.end());
    std::int64_t visited = 0;
    const auto visit = [&](auto& list, char kind, bool input) {
        for (const auto& point : list) {
            if (!chosen.contains(point->m_station))
                continue;
            if (result.total > 0) {
                // Taken before the point is counted: with a total of 8 the calls give 12, 25, 37
                // and so on to 87, and 0 and 100 are not reported. With a total of 1000 the same
                // percentage comes ten times in a row. The 64-bit product cannot overflow for
                // 32-bit totals.
                const std::int64_t p = visited * 100 / result.total;
                if (p > 0 && p < 100 && progress)
                    progress(static_cast<std::int32_t>(p));
            }
            ++visited;
            bool made;
            // The choice is made at compile time, since an input point has no output marks to pass
            // and the other call would not compile. The `input` argument must agree with the
            // list's type, or nothing in that list is matched.
            if constexpr (requires { point->bHasInput; })
                made = input && m.input(*point, point->m_tag, kind, point->m_pointNumber, point->m_station);
            else
                made = !input && m.output(*point, point->m_tag, kind, point->m_pointNumber, point->m_station);
            result.matched += made ? 1 : 0;
        }
    };
    // Inputs go before outputs, so they have first choice: if an AI and an AO share a tag and one
    // simulator point has that name, the AI gets it and the AO stays unmatched. Among the inputs
    // the order of these calls decides in the same way.
    visit(points.m_listAI, 'a', true);
    visit(points.m_listRT, 'r', true);
    visit(points.m_listTC, 't', true);
    visit(points.m_listDI, 'd', true);
    visit(points.m_listAO, 'A', false);
    visit(points.m_listDO, 'D', false);
    return result;
}

} // namespace dcs::simulator
