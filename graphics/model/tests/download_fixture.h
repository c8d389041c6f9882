// Hand-built pieces of picture files and download streams: a hollow rectangle's header and record
// (after its class framing) and a picture's properties, as the archive stores them.
#pragma once

#include "graphics/model/tests/record_fixture.h"

#include <string>

namespace dcs::graphics::test {

inline const std::string kGbkHollowRect = "\xbf\xd5\xbe\xd8\xd0\xce"; // 空矩形

inline void hollowRect(Fixture& f, int index, CRect r)
{
    Header h;
    h.reserved1 = h.selected = h.reserved2 = 0;
    h.index = index;
    h.typeCode = 3;
    h.caption2 = h.caption = kGbkHollowRect;
    h.highLimit = 100.0f;
    h.lowLimit = 0.0f;
    h.position = r;
    h.valueBits = 0;
    h.blink = h.reserved3 = h.station = h.pointNumber = h.pointKind = 0;
    h.pointName = "";
    h.backColour = 0xFFFFFF;
    h.write(f);
    f.i({r.left, r.top, r.right, r.bottom, 1, 0x000000, 0x0000FF, 0xFF0000});
}

// Background colour 0xC0C0C0, extent 300 x 200.
inline void pictureProperties(Fixture& f, int level, const std::string& parent, int backIndex,
                              const std::string& name)
{
    f.bits(0xC0C0C0).i({level}).s(parent).i({300, 200, backIndex}).s(name);
}

} // namespace dcs::graphics::test
