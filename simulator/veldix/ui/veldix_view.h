// The link's list view (CVELDIX_COM_W8DCSView): one row per relation entry of the document with
// nine centred columns, painted by the view itself in the fills of the entry's kind, the
// selected row in its darker fill and the focused row framed in (0, 255, 255). The value column
// of the visible rows is refreshed by the exchange tick.
#pragma once

#include "simulator/veldix/core/exchange_tick.h"
#include "simulator/veldix/core/relation_array.h"

#include <QTableWidget>

#include <vector>

namespace dcs::veldix {

class CVELDIX_COM_W8DCSView : public QTableWidget {
public:
    explicit CVELDIX_COM_W8DCSView(QWidget* parent = nullptr);

    // Every row anew from the relation array.
    void OnUpdate(const std::vector<RelationRecord>& relations);
    // The value column of the visible rows.
    void RefreshValues(const std::vector<RelationRecord>& relations, const CommandValues& commands);
    // The widths for the current client width.
    void setColumnWidths();
    // The entry of a row (nothing beyond the rows).
    const RelationRecord* entry(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const std::vector<RelationRecord>* m_relations = nullptr;
};

} // namespace dcs::veldix
