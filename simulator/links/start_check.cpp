// The start check and the building of the link tables.
#include "simulator/links/start_check.h"
#include "platform/text/text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_map>

namespace dcs::simulator {

namespace {

// What the check uses of a DCS point record.
struct DcsPoint {
    std::int32_t station = 0;
    double analogValue = 0;   // AI, TC, RT, AO
    std::int32_t digitalValue = 0; // DI, DO
    // One of the two mark pointers is set, by kind. They lead into the record of the point list,
    // so clearing a mark through them changes the project's own data.
    InputLinkMark* input = nullptr;
    OutputLinkMarks* output = nullptr;
};

// The first record of every point number, per link kind.
class DcsPoints {
public:
    // Station and start value are copied at construction, while the marks are reached by pointer.
    // A number that occurs twice keeps its first record, because try_emplace leaves an existing
    // key alone.
    explicit DcsPoints(DcsPointLists& p)
    {
        for (const auto& r : p.m_listAI)
            m_kinds[LinkAI].try_emplace(r->m_pointNumber, DcsPoint{r->m_station, r->m_real3, 0, r.get(), nullptr});
        for (const auto& r : p.m_listTC)
            m_kinds[LinkTC].try_emplace(r->m_pointNumber, DcsPoint{r->m_station, r->m_real3, 0, r.get(), nullptr});
        for (const auto& r : p.m_listRT)
            m_kinds[LinkRT].try_emplace(r->m_pointNumber, DcsPoint{r->m_station, r->m_real3, 0, r.get(), nullptr});
        for (const auto& r : p.m_listDI)
            m_kinds[LinkDI].try_emplace(r->m_pointNumber, DcsPoint{r->m_station, 0, r->m_word8, r.get(), nullptr});
        for (const auto& r : p.m_listAO)
            m_kinds[LinkAO].try_emplace(r->m_pointNumber, DcsPoint{r->m_station, r->m_real2, 0, nullptr, r.get()});
        for (const auto& r : p.m_listDO)
            m_kinds[LinkDO].try_emplace(r->m_pointNumber, DcsPoint{r->m_station, 0, r->m_word7, nullptr, r.get()});
    }
    // The point of a kind letter and number, searched only among the kinds of `inputs` (AI, TC, RT,
    // DI) or the others (AO, DO).
    DcsPoint* find(char kindLetter, std::int32_t number, bool inputs)
    {
        const auto kind = linkKindOf(kindLetter);
        // Relies on the order of LinkKind, where the four input kinds come before LinkAO. A letter
        // that contradicts the relation's direction finds no point.
        if (!kind || (*kind < LinkAO) != inputs)
            return nullptr;
        const auto it = m_kinds[*kind].find(number);
        return it == m_kinds[*kind].end() ? nullptr : &it->second;
    }

private:
    std::array<std::unordered_map<std::int32_t, DcsPoint>, kLinkKinds> m_kinds;
};

// Called only after find has returned a point, so the default case is reached by 'D' alone.
const char* pointClassOf(char kindLetter)
{
    switch (kindLetter) {
    case 'a': return "AI";
    case 'd': return "DI";
    case 'r': return "RT";
    case 't': return "TC";
    case 'A': return "AO";
    default: return "DO";
    }
}

// Carries out one check in two passes over the relation list. The first tests each relation and
// either disables it or gives it a table entry; the second sets the links, when the entries no
// longer move. A relation is disabled only before its insertion, so the tables hold entries of
// valid relations only.
class Checker {
public:
    Checker(const StartCheck& c, LinkTables& links, OutputRelations& outputs)
        : m_c(c), m_links(links), m_outputs(outputs), m_points(c.points)
    {
    }

    // On an overflow it returns at once with ok false: the tables stay partly filled, and no links
    // or output relations are built. Otherwise resolveLinks has to run before
    // buildOutputRelations, whose copies take over the links.
    StartCheckResult run()
    {
        m_links.Reset(m_c.stations);
        openLog();
        for (auto& item : m_c.table.m_listRelation) {
            if (item && !checkOne(*item))
                return m_result;
        }
        redrawFirstInvalid();
        resolveLinks();
        buildOutputRelations();
        m_result.ok = true;
        return m_result;
    }

private:
    void openLog()
    {
        // Binary mode keeps the CR LF written by line() as it is. If the file cannot be opened,
        // the check goes on and still counts its errors and notes; only the lines are dropped.
        m_file.open(m_c.logFile, std::ios::binary | std::ios::trunc);
        if (!m_file)
            m_c.log.message(std::string("打开文件失败:") + std::strerror(errno));
    }
    void line(const std::string& text)
    {
        if (m_file)
            m_file << utf8ToGbk(text) << "\r\n";
    }
    void error(const std::string& text)
    {
        line(text);
        ++m_result.errors;
    }
    void note(const std::string& text)
    {
        line(text);
        ++m_result.notes;
    }

    // False when the check ends (a link table overflowed).
    bool checkOne(CRelationshipItem& r)
    {
        // A relation that is already disabled is only noted and not passed to invalidate, so its
        // marks are not counted down a second time.
        if (!r.m_bValid) {
            note("if(!pRSItem->bValid)");
            return true;
        }
        // Drops the results of an earlier run, whose link may lead to an entry that now belongs to
        // another point. The station stays 0xFFFF unless the DCS point is found.
        r.m_pLink = nullptr;
        r.m_wStation = 0xFFFF;
        if (r.m_nDcsNumber <= 0 || r.m_nSimIndex <= 0) {
            invalidate(r);
            return true;
        }
        if (!simulatorSideFits(r)) {
            invalidate(r);
            return true;
        }
        if (r.m_cDirection == kToDcs)
            return linkInput(r);
        return linkOutput(r);
    }

    bool simulatorSideFits(const CRelationshipItem& r)
    {
        const std::string head = "列表中仿真机点名为:" + r.m_strSimName;
        const SimulatorPointTable* table = r.m_cSimType == kSimAnalog    ? &m_c.sim.analog
                                           : r.m_cSimType == kSimDigital ? &m_c.sim.digital
                                                                         : nullptr;
        if (!table) {
            error(head + "数据类型错误!");
            return false;
        }
        // The range test comes before the lookups by index. Together with the test in checkOne, a
        // table count of 10 admits the indexes 1 to 9.
        if (r.m_nSimIndex >= table->count()) {
            error(head + (r.m_cSimType == kSimAnalog ? ",索引号超出范围!" : "索引号超出范围!"));
            return false;
        }
        if (!table->isDefined(r.m_nSimIndex)) {
            error(head + ",已经设置为无效点!");
            return false;
        }
        // The table holds the name as raw GBK bytes, so the relation's UTF-8 name is converted
        // before the comparison. A changed name counts as a note, not an error, yet the relation
        // is disabled all the same.
        if (table->rawName(r.m_nSimIndex) != utf8ToGbk(r.m_strSimName)) {
            note(head + "点名已更改!");
            return false;
        }
        return true;
    }

    void dcsNameMismatch(const CRelationshipItem& r)
    {
        note("列表中DCS点名为:" + r.m_strDcsName + "与DCS数据库里索引号相同的点名称不对应!");
    }

    bool linkInput(CRelationshipItem& r)
    {
        DcsPoint* d = m_points.find(r.m_cDcsKind, r.m_nDcsNumber, true);
        if (!d) {
            error("error!");
            dcsNameMismatch(r);
            invalidate(r);
            return true;
        }
        // Has to be set before the insertion, which chooses the range by this station.
        r.m_wStation = static_cast<std::uint16_t>(d->station);
        const std::int32_t pos = m_links.InsertInputLink(r, m_c.log);
        if (pos == -2)
            return false;
        if (pos >= 0) {
            const LinkKind kind = *linkKindOf(r.m_cDcsKind);
            LinkEntry& e = m_links.table(kind)[pos];
            fill(e, r);
            e.m_dValue = d->analogValue;
            e.m_nValue = d->digitalValue;
        }
        return true;
    }

    bool linkOutput(CRelationshipItem& r)
    {
        DcsPoint* d = m_points.find(r.m_cDcsKind, r.m_nDcsNumber, false);
        if (!d) {
            dcsNameMismatch(r);
            invalidate(r);
            return true;
        }
        r.m_wStation = static_cast<std::uint16_t>(d->station);
        const std::int32_t pos = m_links.InsertOutputLink(r, m_c.log);
        if (pos == -2)
            return false;
        // With -1 the point already has its entry, which keeps the simulator index and type of the
        // first relation. If point 40 goes to simulator points 3 and 7, in that order, the entry
        // holds 3 and both relations share it.
        if (pos >= 0) {
            LinkEntry& e = m_links.table(*linkKindOf(r.m_cDcsKind))[pos];
            fill(e, r);
            e.m_dValue = d->analogValue;
            e.m_nValue = d->digitalValue;
        }
        return true;
    }

    // Has to run before the next insertion into an output table: the new entry is blank, and the
    // search there compares m_nDcsNumber. resolveLinks later finds input entries by the number and
    // simulator index stored here.
    static void fill(LinkEntry& e, const CRelationshipItem& r)
    {
        e.m_nDcsNumber = r.m_nDcsNumber;
        e.m_nStation = r.m_wStation;
        e.m_nSimIndex = r.m_nSimIndex;
        e.m_cSimType = r.m_cSimType;
    }

    void simulatorRowMark(char type, std::int32_t index, bool written)
    {
        if (m_c.views.SetSimulatorRowMark)
            m_c.views.SetSimulatorRowMark(type, index, false, written);
    }
    void dcsRowMark(char kind, std::int32_t number)
    {
        if (m_c.views.SetDcsRowMark)
            m_c.views.SetDcsRowMark(kind, number, false);
    }

    // Disables a relation and undoes its link marks.
    void invalidate(CRelationshipItem& r)
    {
        RelationTable& t = m_c.table;
        const bool analog = r.m_cSimType == kSimAnalog;
        const bool simTyped = analog || r.m_cSimType == kSimDigital;
        // The index may be zero, negative or beyond the table here, since checkOne also disables
        // relations for that reason. The slot is used only after this test.
        const bool bookable = r.m_nSimIndex >= 0 && static_cast<std::size_t>(r.m_nSimIndex) < kSimulatorPointSlots;
        const auto slot = static_cast<std::size_t>(r.m_nSimIndex);
        if (r.m_cDirection == kToDcs) {
            if (DcsPoint* d = m_points.find(r.m_cDcsKind, r.m_nDcsNumber, true)) {
                if (!d->input->bHasInput)
                    error(std::string("pData") + pointClassOf(r.m_cDcsKind) + "->bHasInput = FALSE");
                d->input->bHasInput = 0;
                dcsRowMark(r.m_cDcsKind, r.m_nDcsNumber);
            }
            // A simulator point can feed several DCS inputs, so this is a count: going from 2 to 1
            // keeps the row mark, going from 1 to 0 removes it. An unknown type also selects the
            // digital list here, which is why simTyped is tested before the list is touched.
            auto& fed = analog ? t.m_simAnalogOutputCount : t.m_simDigitalOutputCount;
            if (simTyped && bookable && slot < fed.size() && fed[slot] > 0 && --fed[slot] == 0)
                simulatorRowMark(r.m_cSimType, r.m_nSimIndex, false);
        } else {
            auto& written = analog ? t.m_simAnalogHasInput : t.m_simDigitalHasInput;
            if (simTyped && bookable && slot < written.size()) {
                written[slot] = 0;
                simulatorRowMark(r.m_cSimType, r.m_nSimIndex, true);
            }
            if (DcsPoint* d = m_points.find(r.m_cDcsKind, r.m_nDcsNumber, false)) {
                OutputLinkMarks& o = *d->output;
                if (!o.bHasOutput) {
                    error(std::string("pData") + pointClassOf(r.m_cDcsKind) + "->bHasOutput = FALSE");
                } else if (--o.nOutputLinks <= 0) {
                    o.nOutputLinks = 0;
                    o.bHasOutput = 0;
                    dcsRowMark(r.m_cDcsKind, r.m_nDcsNumber);
                }
            }
        }
        r.m_bValid = 0;
    }

    void redrawFirstInvalid()
    {
        if (!m_c.views.RedrawRelationRow)
            return;
        // Empty list places count as rows too, so the number passed on is the position in the
        // relation list.
        std::size_t row = 0;
        for (const auto& item : m_c.table.m_listRelation) {
            if (item && !item->m_bValid) {
                m_c.views.RedrawRelationRow(row);
                return;
            }
            ++row;
        }
    }

    // Links are final once no insertion moves entries: every valid relation gets its entry, an AO
    // or DO relation the one entry of its point (shared by every relation of that point), which
    // the number index then finds.
    void resolveLinks()
    {
        m_links.m_aoIndex.fill(-1);
        m_links.m_doIndex.fill(-1);
        // One flag per input entry, so that two relations with the same DCS number and simulator
        // index get separate entries: the first takes the lower position, the second the next
        // match.
        std::array<std::vector<bool>, kInputLinkKinds> taken;
        for (std::size_t k = 0; k < kInputLinkKinds; ++k)
            taken[k].assign(static_cast<std::size_t>(m_links.table(static_cast<LinkKind>(k)).count()), false);
        for (auto& item : m_c.table.m_listRelation) {
            if (!item || !item->m_bValid)
                continue;
            CRelationshipItem& r = *item;
            const auto kind = linkKindOf(r.m_cDcsKind);
            if (!kind)
                continue;
            LinkTable& t = m_links.table(*kind);
            if (*kind == LinkAO || *kind == LinkDO) {
                const std::int32_t pos = m_links.findOutput(*kind, r.m_nDcsNumber);
                if (pos < 0)
                    continue;
                r.m_pLink = &t[pos];
                // A point above 9999 keeps its link and stays valid, but has no index slot, so
                // outputEntry cannot find it by number.
                if (r.m_nDcsNumber > MAX_PIONTINDEX)
                    error("iDCSPointIndex>MAX_PIONTINDEX");
                else
                    (*kind == LinkAO ? m_links.m_aoIndex : m_links.m_doIndex)[static_cast<std::size_t>(r.m_nDcsNumber)] = pos;
                continue;
            }
            auto& candidates = taken[*kind];
            for (std::int32_t i = 0; i < t.count(); ++i) {
                if (!candidates[static_cast<std::size_t>(i)] && t[i].m_nDcsNumber == r.m_nDcsNumber &&
                    t[i].m_nSimIndex == r.m_nSimIndex) {
                    candidates[static_cast<std::size_t>(i)] = true;
                    r.m_pLink = &t[i];
                    break;
                }
            }
        }
    }

    // The arrays hold copies, so later changes to the relation list do not reach them. Relations
    // that share a point each get their own copy, and thus keep their own simulator target
    // although the link is the same.
    void buildOutputRelations()
    {
        m_outputs.ao.clear();
        m_outputs.dout.clear();
        for (const auto& item : m_c.table.m_listRelation) {
            if (!item || !item->m_bValid)
                continue;
            if (item->m_cDcsKind == 'A' && item->m_cDirection != kToDcs)
                m_outputs.ao.emplace_back() = *item;
            else if (item->m_cDcsKind == 'D' && item->m_cDirection != kToDcs)
                m_outputs.dout.emplace_back() = *item;
        }
        // An empty list leaves 10000 and -1, a range that contains no number; 40, 7 and 300 give 7
        // and 300.
        const auto bounds = [](const std::vector<CRelationshipItem>& list, std::int32_t& lo, std::int32_t& hi) {
            lo = 10000;
            hi = -1;
            for (const auto& r : list) {
                lo = std::min(lo, r.m_nDcsNumber);
                hi = std::max(hi, r.m_nDcsNumber);
            }
        };
        bounds(m_outputs.ao, m_links.m_nMinAO, m_links.m_nMaxAO);
        bounds(m_outputs.dout, m_links.m_nMinDO, m_links.m_nMaxDO);
    }

    const StartCheck& m_c;
    LinkTables& m_links;
    OutputRelations& m_outputs;
    DcsPoints m_points;
    std::ofstream m_file;
    StartCheckResult m_result;
};

} // namespace

// The links in the relations and in outputs point into the entries of links, so links has to
// outlive them, and rebuilding it makes them stale. The Checker is gone when this returns, which
// closes the check log.
StartCheckResult CheckRelationTable(const StartCheck& check, LinkTables& links, OutputRelations& outputs)
{
    return Checker(check, links, outputs).run();
}

} // namespace dcs::simulator
