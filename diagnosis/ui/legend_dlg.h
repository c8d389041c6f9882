// The legend dialog (138, "图例"): the unit state colours, the network card lines, and the CAN and
// VORNE lines of the cards, drawn into the dialog beside its group boxes.
#pragma once

#include "platform/draw/geometry.h"

#include <QDialog>

#include <array>

class QPainter;

namespace dcs::diagnosis {

// One line of the legend: its ends, pen and label.
struct LegendLine {
    CPoint from;
    CPoint to;
    LogPen pen;
    const char* label;
    CPoint labelAt;
};

class CLegendDlg : public QDialog {
public:
    explicit CLegendDlg(QWidget* parent = nullptr);

    // The four state squares: normal, offline, initial, tracking.
    const std::array<CRect, 4>& StateRects() const { return m_stateRects; }
    static const std::array<LegendLine, 8>& Lines();

    // The drawing, in the dialog's pixel coordinates.
    void OnPaint(QPainter& painter) const;

protected:
    // A left press has no function.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnInitDialog();

    std::array<CRect, 4> m_stateRects{};
};

} // namespace dcs::diagnosis
