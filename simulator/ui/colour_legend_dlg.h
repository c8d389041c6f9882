// Dialog 133, the colour legend ("颜色设置说明"): seventeen rows of a text and its colour painted in
// two columns; a click in a colour cell opens the colour chooser with the colour under the click
// preselected and stores the choice for that row.
#pragma once

#include "simulator/messages/colour_legend.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace dcs::simulator {

// Runs the colour chooser opened at `initial`; nothing on Cancel.
using ColourChooser = std::function<std::optional<COLORREF>(COLORREF initial, QWidget* parent)>;
// Qt's colour dialog, opened in full.
std::optional<COLORREF> chooseColour(COLORREF initial, QWidget* parent);

class CColourLegendDlg : public QDialog {
public:
    static constexpr int kDialog = 133;

    CColourLegendDlg(ColourLegend legend, ColourChooser choose, QWidget* parent = nullptr);

    const ColourLegend& legend() const { return m_legend; }
    // The client rectangle the painting and the clicks are laid out in.
    LegendRect client() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ColourLegend m_legend;
    ColourChooser m_choose;
};

// The legend command: the dialog over the document's sixteen colours and the invalid-relation
// colour; OK copies rows 0 to 15 back (a change of row 16 is dropped). True after OK.
bool runColourLegend(std::array<COLORREF, 16>& documentColours, COLORREF invalidColour, const ColourChooser& choose,
                     QWidget* parent);

} // namespace dcs::simulator
