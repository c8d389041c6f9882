// CPaletteToolBar: one block palette, a tool bar of 26 x 24 buttons with 18 x 18 pictures, one per
// block kind of a family. A button is pressed (its radio state) while its kind is the one to draw;
// choosing a pressed button releases it. Palettes start hidden and dock at the left edge.
#pragma once

#include "diagram/ui/core/frame_tables.h"

#include <QActionGroup>
#include <QToolBar>

#include <map>

namespace dcs::diagram {

class CPaletteToolBar : public QToolBar {
    Q_OBJECT
public:
    // The buttons join `radio`, the group of all palettes' buttons, of which at most one is pressed.
    CPaletteToolBar(const PaletteSpec& def, QActionGroup& radio, QWidget* parent = nullptr);

    const PaletteSpec& definition() const { return m_spec; }
    // The action of a button's command; null for a command that is not on this palette.
    QAction* buttonAction(int id) const;

signals:
    // A button was chosen (its command identifier).
    void commandChosen(int id);

private:
    const PaletteSpec& m_spec;
    std::map<int, QAction*> m_buttons;
};

} // namespace dcs::diagram
