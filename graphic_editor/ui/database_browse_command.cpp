// The view's point browser command.
#include "graphic_editor/ui/database_browse_command.h"

#include "graphics/ui/database_browse_dlg.h"

namespace dcs::graphics {

// Presets the point browser and runs it on a local state that is dropped when the dialog closes,
// so neither the choice nor the dialog's result reaches the caller.
BrowseState DatabaseBrowsePreset()
{
    BrowseState s;
    s.station = 1;
    s.number = 1;
    s.kindFilter = kind_filter::All;
    s.kind = point_kind::AI;
    return s;
}

void RunDatabaseBrowse(QWidget* parent, const PointDatabase& db, const std::vector<int>& stations)
{
    BrowseState state = DatabaseBrowsePreset();
    ui::CDatabaseBrowseDlg dialog(state, db, stations, parent);
    dialog.exec();
}

} // namespace dcs::graphics
