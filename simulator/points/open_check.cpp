// The open check of relation tables and the rebuilding of the link bookkeeping.
#include "simulator/points/open_check.h"
#include "platform/text/text.h"
#include "simulator/points/dcs_index.h"

#include <memory>

namespace dcs::simulator {

namespace {

// The simulator link arrays of a simulator type letter.
struct SimulatorLinks {
    // These point into the relation table and the simulator tables and own nothing. All three stay
    // null for an unknown type letter, so test one of them before use.
    std::vector<std::int32_t>* hasInput = nullptr;
    std::vector<std::int32_t>* outputCount = nullptr;
    const SimulatorPointTable* table = nullptr;
};

SimulatorLinks simulatorLinks(RelationTable& t, const SimulatorTables& sim, char type)
{
    if (type == kSimAnalog)
        return {&t.m_simAnalogHasInput, &t.m_simAnalogOutputCount, &sim.analog};
    if (type == kSimDigital)
        return {&t.m_simDigitalHasInput, &t.m_simDigitalOutputCount, &sim.digital};
    return {};
}

// Guards every access to the link arrays: 0 and 49999 have a slot, -1 and 50000 have none.
bool bookable(std::int32_t index) { return index >= 0 && static_cast<std::size_t>(index) < kSimulatorPointSlots; }

// Copies the relation as it stands at the moment of the finding; later changes to it do not reach
// the entry. The old names stay empty here and are filled only for 'n'.
CRelationEntry entryOf(const CRelationshipItem& r, char code, const std::string& file)
{
    CRelationEntry e;
    e.m_strDcsName = r.m_strDcsName;
    e.m_cDcsKind = r.m_cDcsKind;
    e.m_nDcsNumber = r.m_nDcsNumber;
    e.m_cDirection = r.m_cDirection;
    e.m_strSimName = r.m_strSimName;
    e.m_cSimType = r.m_cSimType;
    e.m_nSimIndex = r.m_nSimIndex;
    e.m_cCode = code;
    e.m_strFile = file;
    return e;
}

} // namespace

bool CheckRelation(CRelationshipItem& r, RelationTable& t, const DcsIndex& dcs, const SimulatorTables& sim,
                   const CheckOptions& o, const std::string& file, std::vector<CRelationEntry>& check)
{
    const auto finding = [&](char code) { check.push_back(entryOf(r, code, file)); };

    // DCS side.
    const DcsPointRef* d = nullptr;
    std::optional<std::string> newDcsName;
    if (o.dcsByNumber) {
        // Found by number, a differing tag is only remembered, and the rename waits until the
        // relation has passed. Found by tag, the number is corrected at once, so even a later
        // refusal reports the corrected number.
        d = dcs.byNumber(r.m_cDcsKind, r.m_nDcsNumber);
        if (d && *d->tag != r.m_strDcsName)
            newDcsName = *d->tag;
    } else {
        d = dcs.byTag(r.m_cDcsKind, r.m_strDcsName);
        if (d)
            r.m_nDcsNumber = d->number;
    }
    if (!d) {
        finding('d');
        return false;
    }
    // The side is decided by which mark the found record has, not by the relation's direction
    // letter. Everything below that is not an input uses d->output.
    const bool input = d->input != nullptr;
    if (input && d->input->bHasInput == 1) {
        finding('a');
        return false;
    }

    // Simulator side.
    const SimulatorLinks links = simulatorLinks(t, sim, r.m_cSimType);
    // Stays -1 when the type letter has no table or no defined point matches; both end as finding
    // 's'.
    std::int32_t index = -1;
    std::optional<std::string> newSimName;
    if (links.table) {
        const SimulatorPointTable& table = *links.table;
        // The table keeps its raw names in GBK and the relation in UTF-8, so the name is converted
        // once before comparing.
        const std::string gbkName = utf8ToGbk(r.m_strSimName);
        if (o.simByIndex) {
            const std::int32_t i = r.m_nSimIndex;
            if (i >= 1 && i < table.count() && table.isDefined(i)) {
                index = i;
                if (table.rawName(i) != gbkName)
                    newSimName = table.name(i);
            }
        } else {
            // With duplicate names the lowest defined index wins.
            for (std::int32_t i = 0; i < table.count(); ++i)
                if (table.isDefined(i) && table.rawName(i) == gbkName) {
                    index = i;
                    break;
                }
        }
    }
    // This return also protects the dereferences below: an index of 0 or more means links.table
    // was set, and with it both link arrays.
    if (index < 0 || !bookable(index)) {
        finding('s');
        return false;
    }
    std::int32_t& hasInput = (*links.hasInput)[static_cast<std::size_t>(index)];
    std::int32_t& outputCount = (*links.outputCount)[static_cast<std::size_t>(index)];
    const bool analogSim = r.m_cSimType == kSimAnalog;
    bool mixed;
    if (input) {
        // A simulator point written by a DCS output must not feed a DCS input as well. Several
        // inputs may read the same simulator point, so outputCount is no obstacle here.
        if (hasInput == 1) {
            finding('o');
            return false;
        }
        mixed = (r.m_cDcsKind == 'd' && analogSim) || (r.m_cDcsKind == 'a' && !analogSim);
    } else {
        // The other way round, a simulator point accepts a DCS output only while it feeds no input
        // and has no other writer. Feeding is tested first, so a point with both conditions is
        // reported as 'i'.
        if (outputCount > 0) {
            finding('i');
            return false;
        }
        if (hasInput == 1) {
            finding('h');
            return false;
        }
        // A 'D' output to an analog point or an 'A' output to a digital one is mixed. On the input
        // side only 'd' and 'a' are compared, so 'r' and 't' never give this finding.
        mixed = (r.m_cDcsKind == 'D' && analogSim) || (r.m_cDcsKind == 'A' && !analogSim);
    }
    // Set only after the last refusal, so a removed relation keeps the index it came with. Finding
    // 't' below already carries the new index but still the old names.
    r.m_nSimIndex = index;
    if (mixed)
        finding('t');

    // One 'n' entry covers both sides. Both old names are saved before either is replaced, so if
    // only the DCS name changed, the old simulator name in the entry equals the present one.
    if (newDcsName || newSimName) {
        const std::string oldDcs = r.m_strDcsName;
        const std::string oldSim = r.m_strSimName;
        if (newDcsName)
            r.m_strDcsName = *newDcsName;
        if (newSimName)
            r.m_strSimName = *newSimName;
        CRelationEntry e = entryOf(r, 'n', file);
        e.m_strOldDcsName = oldDcs;
        e.m_strOldSimName = oldSim;
        check.push_back(std::move(e));
    }

    // Booking.
    if (input) {
        // Booking comes last, so no refusal above has anything to undo. Later relations are tested
        // against these marks: if two relations write the same DCS input, the first stays and the
        // second gets 'a'.
        d->input->bHasInput = 1;
        ++outputCount;
    } else {
        hasInput = 1;
        ++d->output->nOutputLinks;
        d->output->bHasOutput = 1;
    }
    return true;
}

void BookValidRelations(RelationTable& table, DcsPointLists& points)
{
    // Both sides are cleared first because the counts below are incremented; without it a second
    // call would double them.
    points.ClearPointLinks();
    table.ClearSimulatorLinks();
    const DcsIndex dcs(points);
    // Empty tables are enough here: only the link arrays are used, never the table pointer, so
    // whether a simulator point is defined plays no part.
    const SimulatorTables none;
    for (const auto& r : table.m_listRelation) {
        if (!r->m_bValid)
            continue;
        const DcsPointRef* d = dcs.byNumber(r->m_cDcsKind, r->m_nDcsNumber);
        const SimulatorLinks links = simulatorLinks(table, none, r->m_cSimType);
        const bool slot = links.hasInput && bookable(r->m_nSimIndex);
        // The 0 is only a placeholder for an unusable index; each use of `at` is guarded by
        // `slot`.
        const auto at = static_cast<std::size_t>(slot ? r->m_nSimIndex : 0);
        // Each side is booked on its own, so a relation whose DCS point is gone still books its
        // simulator slot, and the reverse.
        if (r->m_cDirection == kToDcs) {
            if (d && d->input)
                d->input->bHasInput = 1;
            if (slot)
                ++(*links.outputCount)[at];
        } else if (r->m_cDirection == kToSimulator) {
            if (slot)
                (*links.hasInput)[at] = 1;
            if (d && d->output) {
                d->output->bHasOutput = 1;
                ++d->output->nOutputLinks;
            }
        }
    }
}

void CheckRelations(RelationTable& table, DcsPointLists& points, const SimulatorTables& sim,
                    const CheckOptions& options, const std::string& file, std::vector<CRelationEntry>& m_listCheck)
{
    table.ClearSimulatorLinks();
    m_listCheck.clear();
    // Built once for the whole pass. The marks are reached through its references, so a link
    // booked by one relation is seen by the next.
    const DcsIndex dcs(points);
    auto& relations = table.m_listRelation.items();
    std::vector<std::shared_ptr<CRelationshipItem>> kept;
    kept.reserve(relations.size());
    // Passing relations move to `kept` in their order; the refused ones stay behind and are let go
    // when the list is replaced at the end.
    for (auto& r : relations)
        if (CheckRelation(*r, table, dcs, sim, options, file, m_listCheck))
            kept.push_back(std::move(r));
    // Each refusal leaves exactly one entry other than 't' and 'n', so each removed relation comes
    // back once. If the second and fourth of five fail, the table ends as 1, 3, 5, 2, 4 with the
    // last two invalid.
    for (const auto& e : m_listCheck) {
        if (e.m_cCode == 't' || e.m_cCode == 'n')
            continue;
        auto invalid = std::make_shared<CRelationshipItem>();
        invalid->m_strDcsName = e.m_strDcsName;
        invalid->m_cDcsKind = e.m_cDcsKind;
        invalid->m_nDcsNumber = e.m_nDcsNumber;
        invalid->m_cDirection = e.m_cDirection;
        invalid->m_strSimName = e.m_strSimName;
        invalid->m_cSimType = e.m_cSimType;
        invalid->m_nSimIndex = e.m_nSimIndex;
        // Keeps the copy out of the booking and releasing walks, which skip relations that are not
        // valid.
        invalid->m_bValid = 0;
        kept.push_back(std::move(invalid));
    }
    relations = std::move(kept);
}

void ReleaseVanishedSimulatorLinks(RelationTable& table, DcsPointLists& points, const SimulatorTables& sim)
{
    const DcsIndex dcs(points);
    for (const auto& r : table.m_listRelation) {
        if (!r->m_bValid)
            continue; // invalid relations were never booked
        // A simulator type letter other than A and D (a damaged or hand-edited file) names no
        // table, so its point is not defined either: only the DCS side has something to give back.
        const SimulatorLinks links = simulatorLinks(table, sim, r->m_cSimType);
        // The simulator point still exists, so the relation keeps its links.
        if (links.table && links.table->isDefined(r->m_nSimIndex))
            continue;
        const bool slot = links.table && bookable(r->m_nSimIndex);
        const auto at = static_cast<std::size_t>(slot ? r->m_nSimIndex : 0);
        const DcsPointRef* d = dcs.byNumber(r->m_cDcsKind, r->m_nDcsNumber);
        if (r->m_cDirection == kToDcs) {
            // The arrays may come straight from a loaded file and need not agree with the
            // relations, hence the test before lowering.
            if (slot && (*links.outputCount)[at] > 0)
                --(*links.outputCount)[at];
            if (d && d->input)
                d->input->bHasInput = 0;
        } else if (r->m_cDirection == kToSimulator) {
            if (slot)
                (*links.hasInput)[at] = 0;
            // The order of the tests matters: the count is lowered only when above 0, and the mark
            // goes only when it reaches 0. From 2 it drops to 1 and the mark stays; from 1 it
            // drops to 0 and the mark is cleared.
            if (d && d->output && d->output->nOutputLinks > 0 && --d->output->nOutputLinks == 0)
                d->output->bHasOutput = 0;
        }
    }
}

void RebuildLinkMarks(RelationTable& t, DcsPointLists& points, const SimulatorTables& sim)
{
    const DcsIndex dcs(points);
    // Both the stored count and the list's real length bound the walk: a count of 5 with 3 entries
    // reads 3, a negative count reads none. Numbers without a record are passed over.
    const auto markInputs = [&dcs](char kind, const std::vector<std::int32_t>& list, std::int32_t count) {
        for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < list.size(); ++i)
            if (const DcsPointRef* d = dcs.byNumber(kind, list[static_cast<std::size_t>(i)]); d && d->input)
                d->input->bHasInput = 1;
    };
    markInputs('a', t.m_linkedAI, t.m_nLinkedAI);
    markInputs('d', t.m_linkedDI, t.m_nLinkedDI);
    markInputs('r', t.m_linkedRT, t.m_nLinkedRT);
    markInputs('t', t.m_linkedTC, t.m_nLinkedTC);

    // Each call adds one link, so the stored list 7, 7, 9 gives point 7 two links and point 9 one.
    // Nothing is cleared here, so the marks must be clear on entry or the counts add up.
    const auto link = [&dcs](char kind, std::int32_t number) {
        if (const DcsPointRef* d = dcs.byNumber(kind, number); d && d->output) {
            d->output->bHasOutput = 1;
            ++d->output->nOutputLinks;
        }
    };
    if (t.m_bUseStoredOutputLists) {
        for (std::int32_t i = 0; i < t.m_nLinkedAO && static_cast<std::size_t>(i) < t.m_linkedAO.size(); ++i)
            link('A', t.m_linkedAO[static_cast<std::size_t>(i)]);
        for (std::int32_t i = 0; i < t.m_nLinkedDO && static_cast<std::size_t>(i) < t.m_linkedDO.size(); ++i)
            link('D', t.m_linkedDO[static_cast<std::size_t>(i)]);
    } else {
        for (const auto& r : t.m_listRelation)
            if (r->m_cDirection == kToSimulator && isDcsOutputKind(r->m_cDcsKind))
                link(r->m_cDcsKind, r->m_nDcsNumber);
    }
    // Has to come last, since it takes links away from the marks and counts just built.
    ReleaseVanishedSimulatorLinks(t, points, sim);
}

std::optional<std::string> FillSavedLinkLists(const DcsPointLists& points, RelationTable& t)
{
    struct Saved {
        // Always full length, with -1 in the slots not used; `count` tells how many are real.
        std::vector<std::int32_t> list = std::vector<std::int32_t>(kSavedLinkSlots, -1);
        std::size_t count = 0;
        bool add(std::int32_t number)
        {
            // The 10000th number still fits, the 10001st is refused and makes the whole fill fail.
            if (count == kSavedLinkSlots)
                return false;
            list[count++] = number;
            return true;
        }
    };
    // The lists are collected here and moved into the table only after all six have fitted, which
    // is what leaves the table unchanged on overflow. The positions must agree with kKinds and
    // with the calls below.
    std::array<Saved, 6> saved; // AI, DI, RT, TC, AO, DO
    static constexpr std::array<const char*, 6> kKinds = {"AI", "DI", "RT", "TC", "AO", "DO"};
    const auto overflow = [](std::size_t kind) {
        return std::string(kKinds[kind]) + "点连接超过10000个，关系表不能保存!";
    };
    const auto inputs = [&](std::size_t kind, const auto& list) -> bool {
        for (const auto& p : list)
            if (p->bHasInput == 1 && !saved[kind].add(p->m_pointNumber))
                return false;
        return true;
    };
    const auto outputs = [&](std::size_t kind, const auto& list) -> bool {
        for (const auto& p : list)
            if (p->bHasOutput == 1)
                for (std::int32_t n = 0; n < p->nOutputLinks; ++n)
                    if (!saved[kind].add(p->m_pointNumber))
                        return false;
        return true;
    };
    if (!inputs(0, points.m_listAI))
        return overflow(0);
    if (!inputs(1, points.m_listDI))
        return overflow(1);
    if (!inputs(2, points.m_listRT))
        return overflow(2);
    if (!inputs(3, points.m_listTC))
        return overflow(3);
    if (!outputs(4, points.m_listAO))
        return overflow(4);
    if (!outputs(5, points.m_listDO))
        return overflow(5);

    // From here on nothing can be refused, so lists and counts change together.
    t.m_linkedAI = std::move(saved[0].list);
    t.m_linkedDI = std::move(saved[1].list);
    t.m_linkedRT = std::move(saved[2].list);
    t.m_linkedTC = std::move(saved[3].list);
    t.m_linkedAO = std::move(saved[4].list);
    t.m_linkedDO = std::move(saved[5].list);
    t.m_nLinkedAI = static_cast<std::int32_t>(saved[0].count);
    t.m_nLinkedDI = static_cast<std::int32_t>(saved[1].count);
    t.m_nLinkedRT = static_cast<std::int32_t>(saved[2].count);
    t.m_nLinkedTC = static_cast<std::int32_t>(saved[3].count);
    t.m_nLinkedAO = static_cast<std::int32_t>(saved[4].count);
    t.m_nLinkedDO = static_cast<std::int32_t>(saved[5].count);
    return std::nullopt;
}

} // namespace dcs::simulator
