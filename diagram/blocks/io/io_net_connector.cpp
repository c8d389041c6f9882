/*
 * Cloning lets the common block make the new object and then stamps it with the station of the
 * receiving document, while drawing of inputs and outputs alike goes to DrawStationConnector.
 */
#include "diagram/blocks/io/io_net_connector.h"

#include "diagram/blocks/io/io_drawing.h"
#include "diagram/model/dovo_doc.h"

namespace dcs::diagram {

namespace {
std::shared_ptr<CQvObj> cloneInto(std::shared_ptr<CQvObj> copy, CDovoDoc* doc)
{
    // Without a document the station stays as the base clone left it.
    if (doc)
        copy->SetOwnStation(doc->m_station);
    return copy;
}
} // namespace

std::shared_ptr<CQvObj> CIoNetInput::Clone(CDovoDoc* doc) const { return cloneInto(CAnalogBlock::Clone(doc), doc); }

std::shared_ptr<CQvObj> CIoNetOutput::Clone(CDovoDoc* doc) const { return cloneInto(CAnalogBlock::Clone(doc), doc); }

void CIoNetInput::Draw(DrawContext& dc, const IDiagramView* view) { DrawStationConnector(*this, dc, view); }

void CIoNetOutput::Draw(DrawContext& dc, const IDiagramView* view) { DrawStationConnector(*this, dc, view); }

} // namespace dcs::diagram
