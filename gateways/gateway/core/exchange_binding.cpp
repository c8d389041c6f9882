// Binding the configured names to point records.
#include "gateways/gateway/core/exchange_binding.h"

#include "gateways/gateway/core/list_line_echo.h"
#include "pointdb/point_database.h"

#include <type_traits>

namespace dcs::gateway {

namespace {

// The range of a point record: the fourth and fifth stored doubles of the analog inputs, the sixth
// and seventh of a numeric point.
struct Range {
    double upper = 0;
    double lower = 0;
};
// The record type picks the overload; the braces fill upper first, then lower.
Range rangeOf(const AnalogInputFields& p) { return {p.m_real4, p.m_real5}; }
Range rangeOf(const CDataAM& p) { return {p.m_highLimit, p.m_lowLimit}; }

// Searches the whole list afresh for each configured entry and appends the names it cannot find to
// `unbound`, which the calls for all five tables share.
template <class Record>
void bindTable(const CTypedObList<Record>& list, TableKind kind, ExchangeTable& table, bool withRange,
               std::vector<std::string>& unbound)
{
    for (int i = 0; i < table.count; ++i) {
        ExchangeEntry& e = table.entries[static_cast<std::size_t>(i)];
        // Cleared before the search, so binding again leaves no number or range from an earlier
        // record when the name is no longer found.
        e.pointNumber = 0;
        e.rangeUpper = e.rangeLower = 0;
        e.bound = false;
        for (const auto& p : list) {
            // Empty slots are skipped. The comparison is exact, so a name differing only in case
            // or by a trailing blank stays unbound.
            if (!p || p->m_tag != e.name)
                continue;
            e.pointNumber = p->m_pointNumber;
            // Decided at compile time: the CDataAO instantiation drops this block and needs no
            // rangeOf overload, which a test of withRange alone would not achieve.
            if constexpr (!std::is_same_v<Record, CDataAO>) {
                if (withRange) {
                    const Range r = rangeOf(*p);
                    e.rangeUpper = static_cast<float>(r.upper);
                    e.rangeLower = static_cast<float>(r.lower);
                }
            }
            e.bound = true;
            // With duplicate tags the first record in list order wins.
            break;
        }
        if (!e.bound)
            unbound.push_back(std::string(tableName(kind)) + " " + ListLineEcho(e.name));
    }
}

} // namespace

// The order of the calls is the order of the returned lines: AM, AI, RT, TC, AO. An empty result
// means every counted entry was bound.
std::vector<std::string> BindExchangePoints(const PointDatabase& db, ExchangeTables& tables)
{
    std::vector<std::string> unbound;
    bindTable(db.listDataAM, TableKind::AM, tables[TableKind::AM], true, unbound);
    bindTable(db.listDataAI, TableKind::AI, tables[TableKind::AI], true, unbound);
    bindTable(db.listDataRT, TableKind::RT, tables[TableKind::RT], true, unbound);
    bindTable(db.listDataTC, TableKind::TC, tables[TableKind::TC], true, unbound);
    bindTable(db.listDataAO, TableKind::AO, tables[TableKind::AO], false, unbound);
    return unbound;
}

} // namespace dcs::gateway
