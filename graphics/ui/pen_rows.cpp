// The pen rows of the curve dialogs.
#include "graphics/ui/pen_rows.h"

#include "graphics/ui/browse_row.h"
#include "graphics/ui/number_edits.h"

#include <QLabel>

namespace dcs::graphics::ui {

// Lays out the part of the pen table that the curve dialogs share: one header row, then a row per
// pen. Each row hands its check box and limit edits back to the dialog, which reads them later,
// while the point control works on the browse state passed by reference.
void AddPenHeader(QGridLayout* grid, const QString& pointTitle, QWidget* parent)
{
    grid->addWidget(new QLabel(pointTitle, parent), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel("颜色", parent), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel("下限", parent), 0, 3, Qt::AlignCenter);
    grid->addWidget(new QLabel("上限", parent), 0, 4, Qt::AlignCenter);
}

PenRow AddPenRow(QGridLayout* grid, std::size_t pen, int enabled, const std::string& name, BrowseState& browse,
                 const PointDatabase& db, double low, double high, QWidget* parent)
{
    // Row 0 holds the header, so pen 2 goes to row 3, and its object names end in 3 as well.
    const int row = 1 + static_cast<int>(pen);
    const QString n = QString::number(pen + 1);
    PenRow r{};
    // The pen indexes a four-entry array without a check, so it must be below 4.
    r.enabled = new QCheckBox(kPenTexts[pen], parent);
    r.enabled->setObjectName("pen" + n);
    r.enabled->setChecked(enabled == 1);
    grid->addWidget(r.enabled, row, 0);
    auto* point = new BrowseRow("", name, browse, db, parent);
    point->edit()->setObjectName("pointName" + n);
    point->button()->setObjectName("browse" + n);
    grid->addLayout(point, row, 1);
    r.low = MakeEdit("low" + n, parent);
    ShowNumber(r.low, low);
    grid->addWidget(r.low, row, 3);
    r.high = MakeEdit("high" + n, parent);
    ShowNumber(r.high, high);
    grid->addWidget(r.high, row, 4);
    return r;
}

} // namespace dcs::graphics::ui
