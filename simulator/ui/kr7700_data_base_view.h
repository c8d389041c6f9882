// CKr7700DataBaseView, the DCS point list pane: the AI, DI, RT, TC, DO and AO points in four
// columns, coloured by their link marks. A double-click picks the selected point for the relation
// list; a right click shows the point's relation, or opens the links dialog for an output that
// feeds several simulator points. When it is resized it tells the main frame the widths of the
// search controls that line up with the three list panes.
#pragma once

#include "simulator/ui/list_models.h"
#include "simulator/ui/point_list_view.h"

#include <array>
#include <functional>

namespace dcs::simulator {

class CKr7700DataBaseView : public PointListView {
public:
    CKr7700DataBaseView(NexloViews& views, QWidget* parent = nullptr);
    ~CKr7700DataBaseView() override;

    void OnInitialUpdate();
    void OnUpdate();

    bool SelectDcsPoint(std::int32_t number, char kind);
    bool SetDcsRowMark(std::int32_t number, char kind, bool set);

    // Where the widths of the main frame's six search controls go.
    std::function<void(const std::array<int, 6>&)> lineUpSearchBar;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void pick(std::optional<int> row) override;
    std::optional<PointLinksRequest> pointLinks(int row) override;

private:
    DcsPointModel* m_model = nullptr;
};

} // namespace dcs::simulator
