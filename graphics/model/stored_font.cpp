// The stored font description.
#include "graphics/model/stored_font.h"

#include "graphics/model/text_object.h"

namespace dcs::graphics {

// Exchanges a font description in a fixed order and supplies the default font of new objects; the
// face name is stored from the separate string, and font.faceName is refreshed from it on loading
// only.
void ExchangeStoredFont(CArchive& ar, LogFont& font, std::string& faceName)
{
    ar.ExchangeAll(font.charSet, font.clipPrecision, font.escapement, faceName, font.height, font.italic,
                   font.orientation, font.outPrecision, font.pitchAndFamily, font.quality, font.strikeOut,
                   font.underline, font.weight, font.width);
    if (ar.IsLoading())
        font.faceName = FontFaceName(faceName);
}

LogFont DisplayObjectFont()
{
    LogFont f;
    f.height = 16;
    f.weight = 200;
    f.pitchAndFamily = 0x20;
    f.faceName = "Arial";
    return f;
}

} // namespace dcs::graphics
