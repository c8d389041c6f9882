// CDataRelationView, the relation list pane: one row per relation in six columns. In the modify
// state a left click on column 0 or 3 of a row opens an editor on that cell and a double-click
// deletes the row's relation; in the new state the editor opens on the last row or the empty
// slot below it. A name typed there is picked in the simulator list (column 0) or the DCS list
// through that list's own double-click; the list's text is never changed by it. A right click
// selects the row's two points. (A Qt line editor on the cell takes the place of the list's
// label edit with its forced rectangle.)
#pragma once

#include "simulator/ui/list_models.h"
#include "simulator/ui/nexlo_list_view.h"
#include "simulator/ui/nexlo_views.h"

#include <QPoint>

class QLineEdit;

namespace dcs::simulator {

class CDataRelationView : public NexloListView {
public:
    CDataRelationView(NexloViews& views, QWidget* parent = nullptr);
    ~CDataRelationView() override;

    void OnInitialUpdate();
    void OnUpdate();

    bool SelectRelation(const CRelationshipItem* relation);
    bool SelectRow(int row);

    // The cell editor (visible while a name is being typed).
    QLineEdit* editor() const { return m_edit; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startEdit(const QPoint& pos);
    // Ends the edit; with `take` the typed name is looked up and picked.
    void endEdit(bool take);
    void applyWidths(double minFactor);

    NexloViews& m_views;
    RelationListModel* m_model = nullptr;
    QLineEdit* m_edit = nullptr;
    std::int32_t m_bEditing = 0;
    std::int32_t m_nEditRow = -1;
    std::int32_t m_nEditColumn = -1;
    std::int32_t m_bEditBelow = 0;
    std::int32_t m_nClientWidth = 0;
    QPoint m_ptClick;
};

// Sends a left double-click to the centre of the first cell of a row of a list, as a user's.
void doubleClickRow(NexloListView& list, int row);

} // namespace dcs::simulator
