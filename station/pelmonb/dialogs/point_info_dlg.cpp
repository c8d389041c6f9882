// PelmonB's point information on a right click.
#include "station/pelmonb/dialogs/point_info_dlg.h"

#include "station/pelmonb/dialogs/point_info_fill.h"
#include "station/ui/confirm_dlg.h"

#include <optional>

namespace dcs::station::pelmonb {

namespace {

// The dialog of a data or switch object, or nothing for another object.
std::optional<int> RunPointInfo(QWidget* owner, const PointDatabase& db, const graphics::CDraw& object)
{
    const std::optional<ui::PointInfo> info = ObjectPointInfo(db, object);
    if (!info)
        return std::nullopt;
    CPointInfoDlg dlg(owner);
    dlg.info = *info;
    return dlg.DoModal();
}

} // namespace

int ShowPointInfo(QWidget* owner, const PointDatabase& db, const graphics::CDraw& object)
{
    return RunPointInfo(owner, db, object).value_or(ui::IDOK);
}

PointInfoWalk ShowPointInfoAt(QWidget* owner, const PointDatabase& db, const graphics::DrawObjectList& objects,
                              const std::function<bool(graphics::CDraw&)>& hit)
{
    PointInfoWalk walk;
    // The list may change while a dialog runs its own loop: walk a copy that keeps the objects.
    const graphics::DrawObjectList walked = objects; // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& object : walked) {
        if (!object || !hit(*object))
            continue;
        const std::optional<int> answer = RunPointInfo(owner, db, *object);
        if (!answer)
            continue;
        ++walk.shown;
        if (*answer == ui::IDCANCEL) {
            walk.cancelled = true;
            break;
        }
    }
    return walk;
}

} // namespace dcs::station::pelmonb
