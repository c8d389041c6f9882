/*
 * Keeps a net connector's own station in step with the document it is cloned into: each Clone
 * makes the base copy, then stamps it through SetOwnStation.
 */
#include "diagram/blocks/io_net_connector.h"

#include "diagram/dovo_doc.h"

namespace dcs::diagram {

namespace {
// Without a target document the copy keeps whatever station the base clone left in it.
std::shared_ptr<CQvObj> cloneInto(std::shared_ptr<CQvObj> copy, CDovoDoc* doc)
{
    if (doc)
        SetOwnStation(*copy, doc->m_station);
    return copy;
}
} // namespace

std::shared_ptr<CQvObj> CIoNetInput::Clone(CDovoDoc* doc) const { return cloneInto(CAnalogBlock::Clone(doc), doc); }

std::shared_ptr<CQvObj> CIoNetOutput::Clone(CDovoDoc* doc) const { return cloneInto(CAnalogBlock::Clone(doc), doc); }

void SetOwnStation(CQvObj& obj, int station)
{
    if (auto* in = dynamic_cast<CIoNetInput*>(&obj))
        in->m_ownStation = station;
    else if (auto* out = dynamic_cast<CIoNetOutput*>(&obj))
        out->m_ownStation = station;
}

int OwnStation(const CQvObj& obj)
{
    if (auto* in = dynamic_cast<const CIoNetInput*>(&obj))
        return in->m_ownStation;
    if (auto* out = dynamic_cast<const CIoNetOutput*>(&obj))
        return out->m_ownStation;
    // Objects that are neither connector class report 0.
    return 0;
}

} // namespace dcs::diagram
