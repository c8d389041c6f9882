// Dialog 200 "实时曲线：".
#include "graphics/ui/new_rt_curve_dlg.h"

#include "graphics/model/trend_curve.h"
#include "graphics/ui/pen_rows.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Builds the settings form of a four-pen trend from the caller's data and stores the edited values
// when accepted. The constructor fills the controls; accept first reads every number into locals,
// then writes all results together, so a refused number changes nothing in the data. The dialog
// keeps a reference to that data, so the caller's object must outlive it, while the services are
// held as a copy. Point names go another way: each pen row gets its browse state by reference, and
// accept does not touch the names.
CNewRtCurveDlg::CNewRtCurveDlg(TrendDialogData& data, const DialogServices& services, const PointDatabase& db,
                               QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("实时曲线：");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel("背景色：", this), 0, 0);
    m_background = new ColourSwatch("chartBackground", m_services, this);
    m_background->setColour(data.chartBackground);
    top->addWidget(m_background, 0, 1);
    top->addWidget(new QLabel("轴线色：", this), 0, 2);
    m_axis = new ColourSwatch("axisColour", m_services, this);
    m_axis->setColour(data.axisColour);
    top->addWidget(m_axis, 0, 3);
    top->addWidget(new QLabel("X轴分割线：", this), 1, 0);
    m_xDivisions = MakeEdit("xDivisions", this);
    ShowInteger(m_xDivisions, data.xDivisions);
    top->addWidget(m_xDivisions, 1, 1);
    top->addWidget(new QLabel("Y轴分割线：", this), 1, 2);
    m_yDivisions = MakeEdit("yDivisions", this);
    ShowInteger(m_yDivisions, data.yDivisions);
    top->addWidget(m_yDivisions, 1, 3);
    layout->addLayout(top);

    auto* pens = new QGridLayout;
    AddPenHeader(pens, "连接点", this);
    for (std::size_t p = 0; p < 4; ++p) {
        const PenRow row = AddPenRow(pens, p, data.enabled[p], data.names[p], data.browse[p], db, data.lows[p],
                                     data.highs[p], this);
        m_enabled[p] = row.enabled;
        m_lows[p] = row.low;
        m_highs[p] = row.high;
        m_colours[p] = new ColourSwatch("penColour" + QString::number(p + 1), m_services, this);
        m_colours[p]->setColour(data.penColours[p]);
        // AddPenRow leaves column 2 free for this swatch. The row has to match its 1 + pen, so pen
        // 0 lands in row 1, below the header.
        pens->addWidget(m_colours[p], 1 + static_cast<int>(p), 2, Qt::AlignCenter);
    }
    layout->addLayout(pens);

    auto* spanRow = new QHBoxLayout;
    spanRow->addWidget(new QLabel("显示时间长度：", this));
    m_span = new QComboBox(this);
    m_span->setObjectName("span");
    for (const TrendSpan& s : kTrendSpans)
        m_span->addItem(s.text);
    // An index outside the span list selects nothing rather than some other span.
    m_span->setCurrentIndex(data.spanIndex >= 0 && data.spanIndex < kTrendSpanCount ? data.spanIndex : -1);
    spanRow->addWidget(m_span);
    spanRow->addStretch();
    layout->addLayout(spanRow);
    layout->addWidget(MakeOkCancel(this));
}

void CNewRtCurveDlg::accept()
{
    const auto x = ReadIntegerInRange(m_xDivisions, kTrendDivisionsMin, kTrendDivisionsMax, m_services);
    if (!x)
        return;
    const auto y = ReadIntegerInRange(m_yDivisions, kTrendDivisionsMin, kTrendDivisionsMax, m_services);
    if (!y)
        return;
    // Limits are gathered here first: a refusal at the third pen must not leave the first two
    // pens' new limits in the data.
    std::array<double, 4> lows{}, highs{};
    for (std::size_t p = 0; p < 4; ++p) {
        const auto low = ReadNumber(m_lows[p], m_services);
        if (!low)
            return;
        const auto high = ReadNumber(m_highs[p], m_services);
        if (!high)
            return;
        lows[p] = *low;
        highs[p] = *high;
    }
    m_data.xDivisions = *x;
    m_data.yDivisions = *y;
    m_data.lows = lows;
    m_data.highs = highs;
    m_data.chartBackground = m_background->colour();
    m_data.axisColour = m_axis->colour();
    for (std::size_t p = 0; p < 4; ++p) {
        // Stored as exactly 1 or 0, because AddPenRow ticks the box only for a value equal to 1.
        m_data.enabled[p] = m_enabled[p]->isChecked() ? 1 : 0;
        m_data.penColours[p] = m_colours[p]->colour();
    }
    // With nothing selected the stored index survives, so an index the list could not show is not
    // overwritten with -1.
    m_data.spanIndex = m_span->currentIndex() >= 0 ? m_span->currentIndex() : m_data.spanIndex;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
