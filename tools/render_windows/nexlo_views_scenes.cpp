// Scenes: Nexlo's four views in their plain window over the small project, with a relation of
// every colour, an invalid relation, a selected row in the relation and simulator lists and a
// focused (unselected) row in the DCS list, the tree opened at both top items; the point links dialog of an
// AO that feeds three simulator points.
#include "tools/render_windows/render.h"

#include "simulator/editing/testing/editing_fixture.h"
#include "simulator/ui/point_links_dlg.h"
#include "simulator/ui/testing/views_window.h"

#include <QTableView>
#include <QTreeView>

namespace dcs::render {

using namespace dcs::simulator;

namespace {

void linkEveryColour(testing::SmallProject& p)
{
    p.link("VALVE", "VALVE_POS");     // analog with AO
    p.link("PUMP_CMD", "PUMP_CMD");   // digital with DO
    p.link("T1", "T_OUT");            // analog with AI
    p.link("PUMP_RUN", "PUMP_RUN");   // digital with DI
    p.link("FAN_CMD", "SPARE");       // analog with DO
    p.link("DAMPER", "FAN_RUN");      // digital with AO
    p.link("FAN_RUN", "DRUM_P");      // analog with DI
    p.link("P_DRUM", "PUMP_RUN");     // digital with AI
    p.doc.m_listRelation.AddTail(testing::relation("RT20", 'r', 20, "FW_FLOW", kSimAnalog, 1, false)); // invalid
    p.editing.setEditState(EditState::ReadOnly);
}

QImage views()
{
    testing::SmallProject p;
    p.simulator.rename(kSimAnalog, 6, "MAIN_STEAM_T"); // the fixture's longest name is for the tests
    linkEveryColour(p);
    testing::ViewsWindow window(p.editing, 1600, 520);
    window.setWindowTitle("Nexlo");
    window.relation->selectRow(2, Scroll::WholeRows);
    window.simulator->selectRow(0, Scroll::WholeRows);
    window.dcs->clearSelection();
    window.dcs->selectionModel()->setCurrentIndex(window.dcs->model()->index(6, 0), QItemSelectionModel::NoUpdate);
    QTreeView* tree = window.tree->tree();
    const QModelIndex byStation = tree->model()->index(0, 0);
    const QModelIndex byType = tree->model()->index(1, 0);
    tree->expand(byStation);
    tree->expand(tree->model()->index(0, 0, byStation));
    tree->expand(byType);
    tree->expand(tree->model()->index(0, 0, byType));
    tree->expand(tree->model()->index(1, 0, tree->model()->index(0, 0, byType)));
    return framed(window);
}

QImage pointLinks()
{
    testing::SmallProject p;
    p.link("VALVE", "VALVE_POS");
    p.link("VALVE", "SPARE");
    p.link("VALVE", "DRUM_P");
    CPointLinksDlg dlg(p.editing);
    dlg.m_cSide = 'd';
    dlg.m_nKey = 50;
    dlg.m_cKind = 'A';
    QImage picture = framed(dlg);
    return picture;
}

} // namespace

std::vector<Scene> nexloViewsScenes()
{
    return {
        {"nexlo_views", views},
        {"nexlo_point_links_138", pointLinks},
    };
}

} // namespace dcs::render
