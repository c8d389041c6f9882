// The relation record.
#include "simulator/relations/relationship_item.h"

namespace dcs::simulator {

DCS_IMPLEMENT_SERIAL(CRelationshipItem, nullptr, 1)

bool isDcsInputKind(char kind) { return kind == 'a' || kind == 'd' || kind == 'r' || kind == 't'; }

bool isDcsOutputKind(char kind) { return kind == 'A' || kind == 'D'; }

// Unlike the defaulted copy constructor, which keeps the source's m_bValid, assignment sets it to
// 1 even when the source is invalid.
CRelationshipItem& CRelationshipItem::operator=(const CRelationshipItem& other)
{
    m_strDcsName = other.m_strDcsName;
    m_cDcsKind = other.m_cDcsKind;
    m_nDcsNumber = other.m_nDcsNumber;
    m_wStation = other.m_wStation;
    m_cDirection = other.m_cDirection;
    m_strSimName = other.m_strSimName;
    m_cSimType = other.m_cSimType;
    m_nSimIndex = other.m_nSimIndex;
    // Only the pointer is copied, so both relations then refer to the same link entry.
    m_pLink = other.m_pLink;
    m_bValid = 1;
    return *this;
}

// Both branches must keep the same field order. Loading leaves the station, the valid flag and the
// link as they were.
void CRelationshipItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(m_strDcsName);
        ar.WriteString(m_strSimName);
        ar.WriteByte(static_cast<std::uint8_t>(m_cDirection));
        ar.WriteByte(static_cast<std::uint8_t>(m_cDcsKind));
        ar.WriteByte(static_cast<std::uint8_t>(m_cSimType));
        ar.WriteInt(m_nDcsNumber);
        ar.WriteInt(m_nSimIndex);
    } else {
        m_strDcsName = ar.ReadString();
        m_strSimName = ar.ReadString();
        m_cDirection = static_cast<char>(ar.ReadByte());
        m_cDcsKind = static_cast<char>(ar.ReadByte());
        m_cSimType = static_cast<char>(ar.ReadByte());
        // Lower case types are turned into capitals, so a relation read with 'a' is stored again
        // with 'A'. Other letters are kept as read.
        if (m_cSimType == 'a')
            m_cSimType = kSimAnalog;
        else if (m_cSimType == 'd')
            m_cSimType = kSimDigital;
        m_nDcsNumber = ar.ReadInt();
        m_nSimIndex = ar.ReadInt();
    }
}

} // namespace dcs::simulator
