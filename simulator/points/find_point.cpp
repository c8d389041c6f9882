// Looking a point up by name.
#include "simulator/points/find_point.h"
#include "platform/text/text.h"

namespace dcs::simulator {

namespace {

// Resolves a name to a point in two separate ways, chosen by the side letter. DCS names go through
// findTag over six typed lists, simulator names are converted to GBK once and go through
// findSimulator over two tables. Both helpers first compare the wanted kind with their own letter
// and write the outputs only on a hit, so the calls can be chained with || and the first hit wins.
template <class List>
bool findTag(const List& list, char letter, const std::string& name, char& kind, CObject*& record,
             std::int32_t& number)
{
    if (kind != kAnyKind && kind != letter)
        return false;
    for (const auto& p : list)
        if (p->m_tag == name) {
            record = p.get();
            number = p->m_pointNumber;
            kind = letter;
            return true;
        }
    return false;
}

bool findSimulator(const SimulatorPointTable& table, char letter, const std::string& gbkName, char& kind,
                   std::int32_t& number)
{
    if ((kind != kAnyKind && kind != letter) || table.count() <= 1)
        return false;
    // Slot 0 is skipped. The stored name is cut to 19 bytes but the wanted one is not, so a GBK
    // name of 20 bytes or more matches nothing.
    for (std::int32_t i = 1; i < table.count(); ++i)
        if (table.isDefined(i) && table.rawName(i).substr(0, 19) == gbkName) {
            number = i;
            kind = letter;
            return true;
        }
    return false;
}

} // namespace

bool FindPoint(const DcsPointLists& points, const SimulatorTables& sim, const std::string& name, char side, char& kind,
               CObject*& record, std::int32_t& number)
{
    if ((side != kDcsSide && side != kSimulatorSide) || name.empty())
        return false;
    record = nullptr;
    number = -1;
    // A miss leaves `kind` as the caller gave it, so each later list still sees the original
    // filter.
    if (side == kDcsSide)
        return findTag(points.m_listAI, 'a', name, kind, record, number) ||
               findTag(points.m_listRT, 'r', name, kind, record, number) ||
               findTag(points.m_listTC, 't', name, kind, record, number) ||
               findTag(points.m_listDI, 'd', name, kind, record, number) ||
               findTag(points.m_listAO, 'A', name, kind, record, number) ||
               findTag(points.m_listDO, 'D', name, kind, record, number);
    const std::string gbk = utf8ToGbk(name);
    return findSimulator(sim.analog, 'A', gbk, kind, number) || findSimulator(sim.digital, 'D', gbk, kind, number);
}

} // namespace dcs::simulator
