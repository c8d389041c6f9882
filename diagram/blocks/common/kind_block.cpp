#include "diagram/blocks/common/kind_block.h"

#include "runfile/kind_catalogue.h"

#include <string>

namespace dcs::diagram {

void CKindBlock::ReadRunRecord(CArchive& ar)
{
    const runfile::KindInfo* kind = runfile::findKind(m_typeCode);
    if (!kind)
        ar.Fail(ArchiveError::Kind::BadValue, "block type " + std::to_string(m_typeCode) + " has no run record");
    // The block's pins must be its kind's; the common part then refuses a record whose type code
    // or counts differ from the block's before it takes anything over.
    const bool pinsOfKind = m_aiCount == kind->analogInputs && m_diCount == kind->digitalInputs &&
                            m_aoCount == kind->analogOutputs && m_doCount == kind->digitalOutputs &&
                            m_aiValues.size() == static_cast<std::size_t>(m_aiCount) &&
                            m_diValues.size() == static_cast<std::size_t>(m_diCount);
    if (!pinsOfKind)
        ar.Fail(ArchiveError::Kind::BadValue,
                "block " + std::to_string(rectCount) + " has other pins than its kind " + std::string(kind->name));
    CAnalogBlock::ReadRunRecord(ar);
}

} // namespace dcs::diagram
