// The stored form of a font description in the records of texts, data, clocks and the other objects
// that write text: its members in the alphabetical order of their names, the face name as a string.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/draw_context.h"

#include <string>

namespace dcs::graphics {

// charset, clip precision, escapement, face name, height, italic, orientation, out precision,
// pitch and family, quality, strike-out, underline, weight, width. `faceName` takes the face-name
// place; loading also copies it (cut to the stored 31 bytes) into font.faceName.
void ExchangeStoredFont(CArchive& ar, LogFont& font, std::string& faceName);

// The font numbers of a new data object or clock: height 16, weight 200, ANSI character set,
// default precisions and quality, swiss family, face "Arial".
LogFont DisplayObjectFont();

} // namespace dcs::graphics
