// Fuzz entry for the diagram file loader: any bytes either load or fail with an ArchiveError.
// A loaded diagram is then stored again and its objects are used as the editor would.
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_line.h"
#include "diagram/model/qv_rect.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs;
    using namespace dcs::diagram;
    RegisterBlockClasses();
    CDovoDoc doc;
    try {
        doc.OpenBytes(dcs::ByteView(data, size), "fuzz");
    } catch (const dcs::ArchiveError&) {
        return 0;
    }
    doc.StoreBytes();
    for (const auto& obj : doc.Objects()) {
        dcs::CArchive run;
        obj->WriteRunRecord(run);
        CPoint p = obj->GetHandle(1);
        obj->FindPinNear(p);
        obj->Intersects(CRect{p.x, p.y, p.x + 1, p.y + 1});
        obj->HitTest(p, nullptr, true);
        if (auto* line = dynamic_cast<CQvLine*>(obj.get())) {
            line->MoveHandleTo(1, {p.x + 5, p.y - 5}, nullptr);
            line->MoveHandleTo(line->m_pointCount, {p.x - 5, p.y + 5}, nullptr);
            line->RemoveCollinearPoints();
        }
    }
    doc.ObjectAt(doc.m_currentPage, {10, -10});
    return 0;
}
