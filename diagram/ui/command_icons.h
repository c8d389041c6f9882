// The pictures on Dovo's buttons, drawn here: the standard tool bar's commands, the palette
// switches, the block palettes' buttons (a small block with the kind's sign, or the waveform of a
// signal source) and the program's own icon.
#pragma once

#include <QIcon>

#include <string_view>

namespace dcs::diagram {

// The icon of a command of the standard tool bar (a null icon for others).
QIcon CommandIcon(int id);
// A palette button's icon (18 x 18) from its sign; "~name" draws a waveform.
QIcon PaletteButtonIcon(std::string_view glyph);
// Dovo's application icon.
QIcon DovoIcon();

} // namespace dcs::diagram
