// The DCS point list pane.
#include "simulator/ui/kr7700_data_base_view.h"
#include "simulator/editing/column_widths.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/emluator_data_base_view.h"

namespace dcs::simulator {

// Shows the DCS points as a thin pane over the shared editing list: the model reads its rows from
// that list, and selecting, marking, picking and link requests are passed on to it.
// OnInitialUpdate enters the pane in the shared views and as the list's cursor; the destructor
// takes the cursor back, so the list must outlive the pane.
CKr7700DataBaseView::CKr7700DataBaseView(NexloViews& views, QWidget* parent)
    : PointListView(views, parent)
{
    setObjectName("CKr7700DataBaseView");
    m_model = new DcsPointModel(views.editing.dcsPoints(), this);
    setModel(m_model);
    resize(200, height());
}

CKr7700DataBaseView::~CKr7700DataBaseView() { m_views.editing.dcsPoints().setCursor(nullptr); }

void CKr7700DataBaseView::OnInitialUpdate()
{
    if (m_views.startStationTimer)
        m_views.startStationTimer();
    m_views.dcs = this;
    m_views.editing.dcsPoints().setCursor(this);
    applyColumnWidths(dcsColumnWidths(viewport()->width(), headerTextWidths()));
}

void CKr7700DataBaseView::OnUpdate() { m_views.editing.dcsPoints().OnUpdate(); }

bool CKr7700DataBaseView::SelectDcsPoint(std::int32_t number, char kind)
{
    return m_views.editing.dcsPoints().SelectDcsPoint(number, kind);
}

bool CKr7700DataBaseView::SetDcsRowMark(std::int32_t number, char kind, bool set)
{
    return m_views.editing.dcsPoints().SetDcsRowMark(number, kind, set);
}

void CKr7700DataBaseView::resizeEvent(QResizeEvent* event)
{
    NexloListView::resizeEvent(event);
    applyColumnWidths(dcsColumnWidths(viewport()->width(), headerTextWidths()));
    // Until both the simulator and the relation pane are set in m_views there are no three widths
    // to line up with, so an early resize only refits the columns.
    if (lineUpSearchBar && m_views.simulator && m_views.relation)
        lineUpSearchBar(searchBarWidths(m_views.simulator->width(), m_views.relation->width(), width()));
}

void CKr7700DataBaseView::pick(std::optional<int> row) { m_views.editing.dcsPoints().PickPoint(row); }

std::optional<PointLinksRequest> CKr7700DataBaseView::pointLinks(int row)
{
    return m_views.editing.dcsPoints().ShowPointLinks(row);
}

} // namespace dcs::simulator
