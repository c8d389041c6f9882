// CCondPopDlg: record, frame, and the two-step edit with its dialogs' presets and write-backs.
#include "graphics/model/cond_pop.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"

#include <algorithm>

namespace dcs::graphics {

// Binds a frame in the picture to a point, a condition and a pop-up window. EditProperties runs
// two dialogs in turn, each filled from the object and written back only on its own OK.
// BarePopupWindowName is the shared rule for names: CheckPopupWindowDialog uses it here, and
// BareFileName of the clickable objects builds on it.
DCS_IMPLEMENT_SERIAL(CCondPopDlg, &CDraw::classCRuntime, 1)

CCondPopDlg::CCondPopDlg() : RectShape(30, false) {}

CCondPopDlg::CCondPopDlg(const CRect& rect) : RectShape(30, false)
{
    shapeRect = rect;
    position = rect;
    station = 1;
}

void CCondPopDlg::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRawRect(ar, windowRect);
    ar.Exchange(windowName);
    ExchangeColour(ar, frameColour);
    ar.Exchange(condition);
}

void CCondPopDlg::Draw(DrawContext& dc) { DrawFrameFace(dc, frameColour); }

std::optional<std::string> BarePopupWindowName(const std::string& name)
{
    // Two dots in a row are refused anywhere, so "a..b.wnd" fails as well.
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos)
        return std::nullopt;
    const bool bad = std::any_of(name.begin(), name.end(), [](char c) {
        // The cast matters where char is signed: without it, bytes from 0x80 up, as in Chinese
        // file names, would be negative and count as control characters.
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
    if (bad)
        return std::nullopt;
    return name;
}

void PresetPopupWindowDialog(const CCondPopDlg& o, PopupWindowData& d)
{
    d.name = o.windowName;
    // A window already placed stays where it is; a new one is proposed beside the frame.
    const bool placed = !o.windowName.empty();
    // A frame with right 300 and bottom 200 proposes 320, 170. The sums run in 64 bits so that a
    // coordinate near the int limit cannot overflow before clamping.
    d.x = placed ? o.windowRect.left : ClampCoordinate(std::int64_t{o.shapeRect.right} + 20);
    d.y = placed ? o.windowRect.top : ClampCoordinate(std::int64_t{o.shapeRect.bottom} - 30);
    d.width = ClampCoordinate(std::int64_t{o.windowRect.right} - o.windowRect.left);
    d.height = ClampCoordinate(std::int64_t{o.windowRect.bottom} - o.windowRect.top);
}

std::string CheckPopupWindowDialog(const PopupWindowData& d)
{
    // An empty name passes, as it means that no window is set.
    return d.name.empty() || BarePopupWindowName(d.name) ? std::string() : std::string(kPopupNameRefused);
}

void ApplyPopupWindowDialog(const PopupWindowData& d, CCondPopDlg& o)
{
    o.windowName = d.name;
    o.windowRect = {d.x, d.y, ClampCoordinate(std::int64_t{d.x} + d.width),
                    ClampCoordinate(std::int64_t{d.y} + d.height)};
}

bool CCondPopDlg::EditProperties(PropertyDialogs& dialogs)
{
    CondPopSetData& s = setDialog;
    s.pointName = pointName;
    s.browse.tag = pointName;
    s.browse.station = station;
    s.browse.number = pointNumber;
    s.browse.kind = pointKind;
    s.browse.kindFilter = kind_filter::Digital;
    s.condition = condition;
    if (!dialogs.RunCondPopSetDialog(s))
        return false;
    // The point is written back before the window dialog opens, so it stays even if that one is
    // cancelled.
    station = s.browse.station;
    pointNumber = s.browse.number;
    pointKind = s.browse.kind;
    pointName = s.browse.tag;
    condition = s.condition;
    PresetPopupWindowDialog(*this, windowDialog);
    if (dialogs.RunPopupWindowDialog(windowDialog))
        ApplyPopupWindowDialog(windowDialog, *this);
    // True even after Cancel in the second dialog, because the point and condition have already
    // been taken over.
    return true;
}

} // namespace dcs::graphics
