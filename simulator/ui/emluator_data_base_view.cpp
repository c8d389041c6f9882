// The simulator point list pane.
#include "simulator/ui/emluator_data_base_view.h"
#include "simulator/editing/column_widths.h"

namespace dcs::simulator {

// Connects the simulator point list of the shared editing state to a widget. The model reads its
// rows from that list, and the pane's commands, picks and link requests are passed on to the same
// list, so the pane keeps no point data itself. OnInitialUpdate must run before other panes can
// reach this one through m_views or the list can use it as its cursor.
CEmluatorDataBaseView::CEmluatorDataBaseView(NexloViews& views, QWidget* parent)
    : PointListView(views, parent)
{
    setObjectName("CEmluatorDataBaseView");
    m_model = new SimulatorPointModel(views.editing.simulatorPoints(), this);
    setModel(m_model);
}

// Undoes the setCursor of OnInitialUpdate, so that the list does not keep a pointer to a destroyed
// pane.
CEmluatorDataBaseView::~CEmluatorDataBaseView() { m_views.editing.simulatorPoints().setCursor(nullptr); }

void CEmluatorDataBaseView::OnInitialUpdate()
{
    // The relation pane finds this pane here when a typed name has to be picked by a double-click.
    m_views.simulator = this;
    m_views.editing.simulatorPoints().setCursor(this);
    applyColumnWidths(simulatorColumnWidths(viewport()->width(), headerTextWidths()));
}

void CEmluatorDataBaseView::OnUpdate() { m_views.editing.simulatorPoints().OnUpdate(); }
void CEmluatorDataBaseView::ListAnalogPoints() { m_views.editing.simulatorPoints().ListAnalogPoints(); }
void CEmluatorDataBaseView::ListDigitalPoints() { m_views.editing.simulatorPoints().ListDigitalPoints(); }
void CEmluatorDataBaseView::ListAllPoints() { m_views.editing.simulatorPoints().ListAllPoints(); }

bool CEmluatorDataBaseView::SelectSimulatorPoint(std::int32_t index, char type, const std::string& name)
{
    return m_views.editing.simulatorPoints().SelectSimulatorPoint(index, type, name);
}

bool CEmluatorDataBaseView::SetSimulatorRowMark(std::int32_t index, char type, bool set, bool written)
{
    return m_views.editing.simulatorPoints().SetSimulatorRowMark(index, type, set, written);
}

bool CEmluatorDataBaseView::AppendNewSimulatorPoints()
{
    return m_views.editing.simulatorPoints().AppendNewSimulatorPoints();
}

void CEmluatorDataBaseView::resizeEvent(QResizeEvent* event)
{
    NexloListView::resizeEvent(event);
    // Fitted again after the base class has handled the resize, because the widths depend on the
    // viewport's width.
    applyColumnWidths(simulatorColumnWidths(viewport()->width(), headerTextWidths()));
}

void CEmluatorDataBaseView::pick(std::optional<int> row) { m_views.editing.simulatorPoints().PickPoint(row); }

std::optional<PointLinksRequest> CEmluatorDataBaseView::pointLinks(int row)
{
    return m_views.editing.simulatorPoints().ShowPointLinks(row);
}

} // namespace dcs::simulator
