// The plain window of Nexlo's four views.
#include "simulator/ui/testing/views_window.h"

#include <QHBoxLayout>
#include <QSplitter>

namespace dcs::simulator::testing {

// Builds the four views in nested splitters over one shared NexloViews, sizes them, then sets each
// up and finally updates the editing model, once all the views are ready for it.
ViewsWindow::ViewsWindow(NexloEditing& editing, int w, int h) : views(editing)
{
    setObjectName("NexloViewsWindow");
    auto* columns = new QSplitter(Qt::Horizontal, this);
    simulator = new CEmluatorDataBaseView(views, columns);
    relation = new CDataRelationView(views, columns);
    auto* right = new QSplitter(Qt::Vertical, columns);
    dcs = new CKr7700DataBaseView(views, right);
    tree = new CNexloView(views, right);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(columns);
    resize(w, h);
    const int relationWidth = static_cast<int>(0.4444 * w);
    // Sizes follow the order in which the panes were created. For a width of 1200 they are 267,
    // 533 and 400; the first takes the rounding remainder.
    columns->setSizes({w - relationWidth - w / 3, relationWidth, w / 3});
    right->setSizes({2 * h / 3, h - 2 * h / 3});
    tree->OnInitialUpdate();
    relation->OnInitialUpdate();
    simulator->OnInitialUpdate();
    dcs->OnInitialUpdate();
    editing.OnUpdate();
}

} // namespace dcs::simulator::testing
