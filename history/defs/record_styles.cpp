// The record styles' stored fields and their class registry.
#include "history/defs/record_styles.h"

namespace dcs::history {

// The class names are written into the file as spelled here, so renaming a class would cut it off
// from files already stored. The last argument is the schema number; a file with another one is
// refused.
DCS_IMPLEMENT_SERIAL(CNomalStyle, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CHourStyle, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CDayStyle, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CMemGroup, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CMemStyle, nullptr, 0)
DCS_IMPLEMENT_SERIAL(CSOEStyle, nullptr, 0)

void CNomalStyle::Serialize(CArchive& ar) { ar.ExchangeAll(m_strName, m_strDesc, m_nType, m_dDeadBand); }

void CMemGroup::Serialize(CArchive& ar)
{
    ar.ExchangeAll(m_strName, m_strDesc, m_nType, m_nInterval, m_nBefore, m_nAfter);
    // Reset on loading only, so that saving leaves the flag of a running item alone.
    if (ar.IsLoading())
        m_nRunFlag = 0;
}

CMemStyle::CMemStyle() : m_pItemList(std::make_shared<CMemGroupList>()) {}

void CMemStyle::Serialize(CArchive& ar)
{
    ar.ExchangeAll(m_nGroup, m_strDesc);
    const std::size_t countAt = ar.offset();
    ar.Exchange(m_nTrigCount);
    // Checked in both directions and before the loop: a loaded 9 would index past the eight-entry
    // arrays, and a stored 9 would make a file that cannot be read back.
    if (m_nTrigCount < 0 || m_nTrigCount > kMaxTriggers)
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "recall group " + std::to_string(m_nGroup) + " has " + std::to_string(m_nTrigCount) +
                      " trigger conditions (0 to 8 are possible)",
                  countAt);
    // Only the used entries travel; loading leaves those from m_nTrigCount upwards as they were.
    for (int i = 0; i < m_nTrigCount; ++i)
        ar.ExchangeAll(m_strTrigName[i], m_strTrigDesc[i], m_nTrigType[i], m_nTrigValue[i]);
    // Covers a group whose public pointer was reset, which then stores as an empty list.
    if (!m_pItemList)
        m_pItemList = std::make_shared<CMemGroupList>();
    m_pItemList->Serialize(ar);
    if (ar.IsLoading())
        m_nRunFlag = 0;
}

const ClassRegistry& historyClassRegistry()
{
    // Built once, on the first call, and alive until the program ends, so archives can keep a
    // pointer to it.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(DCS_RUNTIME_CLASS(CNomalStyle));
        r.add(DCS_RUNTIME_CLASS(CHourStyle));
        r.add(DCS_RUNTIME_CLASS(CDayStyle));
        r.add(DCS_RUNTIME_CLASS(CMemStyle));
        r.add(DCS_RUNTIME_CLASS(CMemGroup));
        r.add(DCS_RUNTIME_CLASS(CSOEStyle));
        return r;
    }();
    return registry;
}

} // namespace dcs::history
