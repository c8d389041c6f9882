// PelmonB's point information on a right click.
#include "station/pelmonb/dialogs/point_info_dlg.h"

#include "station/pelmonb/dialogs/point_info_fill.h"
#include "station/ui/confirm_dlg.h"

namespace dcs::station::pelmonb {

int ShowPointInfo(QWidget* owner, const PointDatabase& db, const graphics::CDraw& object)
{
    const std::optional<ui::PointInfo> info = ObjectPointInfo(db, object);
    if (!info)
        return ui::IDOK;
    CPointInfoDlg dlg(owner);
    dlg.info = *info;
    return dlg.DoModal();
}

bool ShowPointInfoAt(QWidget* owner, const PointDatabase& db, const graphics::DrawObjectList& objects,
                     const std::function<bool(graphics::CDraw&)>& hit)
{
    // The list may change while a dialog runs its own loop: walk a copy that keeps the objects.
    const graphics::DrawObjectList walked = objects;
    for (const auto& object : walked) {
        if (!object || !hit(*object))
            continue;
        if (ShowPointInfo(owner, db, *object) == ui::IDCANCEL)
            return false;
    }
    return true;
}

} // namespace dcs::station::pelmonb
