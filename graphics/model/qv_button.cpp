// CQVButton: record (with and without its marker), face, copy and the edit in "按钮属性".
#include "graphics/model/qv_button.h"

#include "graphics/model/point_browse.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "graphics/model/stored_font.h"
#include "graphics/model/text_object.h"

namespace dcs::graphics {

// Implements a push button's archived record, its face and its property edit. Serialize handles
// both directions in one fixed field order, where values read early decide which later fields are
// present. EditProperties fills the sheet from the button, runs it and takes the pages back only
// on OK; for a database command it then rebuilds the command from the page. Draw and the edit
// share the same text, font and colour fields, so an accepted edit shows at the next drawing.
DCS_IMPLEMENT_SERIAL(CQVButton, &CDraw::classCRuntime, 1)

void DrawButtonEdge(DrawContext& dc, const CRect& r, bool raised)
{
    // Right and bottom lie just outside the rectangle, so the far lines sit at right - 1 and
    // bottom - 1: for 0, 0, 10, 6 they run at x 9 and y 5.
    const auto edge = [&dc](const CRect& e, Color topLeft, Color bottomRight) {
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, topLeft});
        dc.Line({e.left, e.bottom - 1}, {e.left, e.top});
        dc.Line({e.left, e.top}, {e.right - 1, e.top});
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, bottomRight});
        dc.Line({e.right - 1, e.top}, {e.right - 1, e.bottom - 1});
        dc.Line({e.right - 1, e.bottom - 1}, {e.left - 1, e.bottom - 1});
    };
    // A second ring one pixel further in gives the edge its depth. The sunken look uses the raised
    // look's four colours, with the rings exchanged and light and dark swapped in each.
    const CRect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (raised) {
        edge(r, 0xE3E3E3, 0x000000);
        edge(inner, 0xFFFFFF, 0xA0A0A0);
    } else {
        edge(r, 0xA0A0A0, 0xFFFFFF);
        edge(inner, 0x000000, 0xE3E3E3);
    }
}

CQVButton::CQVButton() : font(DisplayObjectFont())
{
    station = 1;
    pointName = "AI_001";
}

// Only the caption colour comes from the caller; the face keeps its default kButtonGrey.
CQVButton::CQVButton(const CRect& rect, Color textColour_)
    : ClickableObject(rect), textColour(textColour_), font(DisplayObjectFont())
{
    station = 1;
    pointName = "AI_001";
}

void CQVButton::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    // Stays true when storing, so the face colour is always written along with the marker, even
    // for a button that was loaded from a record without one.
    bool marker = true;
    if (ar.IsStoring()) {
        ar.WriteInt(kButtonMarker);
        ar.WriteInt(actionKind);
    } else {
        actionKind = ar.ReadInt();
        // The first int is either the marker, with the action kind after it, or the action kind
        // itself. An action kind must therefore never equal kButtonMarker.
        marker = actionKind == kButtonMarker;
        if (marker)
            actionKind = ar.ReadInt();
        faceColourStored = marker;
    }
    // The has20050714 flag passed here decides further down whether later.reserved is exchanged,
    // so this call must stay ahead of that test.
    ExchangeMarked(ar, password, kMarker20050714, later.has20050714);
    ExchangeRect(ar, shapeRect);
    ExchangeRawRect(ar, popupRect);
    ar.ExchangeAll(text, pictureName, windowName, program);
    ExchangeColour(ar, textColour);
    ar.ExchangeAll(reservedInt, electric);
    ExchangeStoredFont(ar, font, faceName);
    if (marker)
        ExchangeColour(ar, faceColour);
    ar.ExchangeAll(reservedText1, reservedText2);
    ar.ExchangeAll(command.text, command.page, command.blockNumber, command.blockKind, operationChoice, command.code);
    ExchangeBufferLength(ar, command.commandLength, "command buffer length");
    ExchangeBufferLength(ar, command.releaseLength, "release buffer length");
    ar.Exchange(command.pageBlock);
    ExchangeMarked(ar, command.station, kMarker20050622, later.has20050622);
    if (later.has20050714)
        ar.Exchange(later.reserved);
    ar.ExchangeAll(confirm, prompt);
    ExchangeKeypad(ar);
    ar.Exchange(colourLink);
    ExchangeColour(ar, colour0);
    ExchangeColour(ar, colour1);
    ExchangeLaterTexts(ar);
    ExchangeBuffers(ar);
}

void CQVButton::Draw(DrawContext& dc)
{
    DrawButtonFace(dc, faceColour, textColour, true);
    // Comes after the face, which would otherwise paint over the handles.
    if (selected == 1)
        InvertHandles(dc);
}

void CQVButton::DrawButtonFace(DrawContext& dc, Color face, Color captionColour, bool raised)
{
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, 0xFFFFFF});
    dc.SetBrush(LogBrush{BS_SOLID, face, 0});
    dc.Rectangle(shapeRect);
    DrawButtonEdge(dc, shapeRect, raised);
    LogFont f = font;
    // A face name of the button's own wins over the one in the font. The change is made on a copy,
    // so drawing leaves the stored font alone.
    f.faceName = FontFaceName(faceName.empty() ? font.faceName : faceName);
    dc.SetFont(f);
    dc.SetTextColor(captionColour);
    dc.SetBackground(true, face);
    // Measured only now because the size depends on the font set above. With left 10, right 110
    // and a text 41 wide, x is 10 + 50 - 20 = 40; a text wider than the button starts left of it.
    const int width = dc.TextWidth(text), height = dc.TextHeight();
    const int x = shapeRect.left + (shapeRect.right - shapeRect.left) / 2 - width / 2;
    const int y = shapeRect.top + (shapeRect.bottom - shapeRect.top) / 2 - height / 2;
    dc.Text(x, y, text);
    dc.Restore();
}

bool CQVButton::EditProperties(PropertyDialogs& dialogs)
{
    sheet.title = kButtonSheetTitle;
    sheet.withDynamicPage = true;
    ButtonPage1& p = sheet.basic;
    p.hotSpotMode = 0;
    p.buttonText = text;
    p.logFont = font;
    p.faceName = faceName;
    // The page opens with the button's own face colour, so that an edit keeps it.
    p.back = faceColour;
    PresetBasicPage();
    if (operationChoice == operation::Pu && actionKind != action::Keypad) {
        p.electric = electric;
        p.confirm = confirm;
        p.prompt = prompt;
    } else if (operationChoice == operation::Database) {
        // The whole database command as stored: its point (named from the point lists), the
        // command, amplitude and speed, so that an OK rebuilds the same buffers.
        ReadBackDatabaseCommand(command, p);
        // The first point with the stored number gives the name. When the list has none,
        // dbPointName stays as it was.
        for (const BrowsePoint& point : PointsOfKind(dialogs.Points(), p.dbKind, p.station))
            if (point.number == p.dbPointNumber) {
                p.dbPointName = point.tag;
                break;
            }
        p.confirm = confirm;
        p.prompt = prompt;
        p.password = password;
    }
    ButtonPage2& d = sheet.dynamic;
    if (colourLink)
        d.binding = 0;
    d.station = station;
    d.pointNumber = pointNumber;
    d.pointName = pointName;
    d.pointKind = pointKind;
    d.digital0 = colour0;
    d.digital1 = colour1;

    // Cancel leaves here, before any of the assignments below reach the button.
    if (!dialogs.RunButtonSheet(sheet))
        return false;

    faceColour = p.back;
    text = p.buttonText;
    font = p.logFont;
    faceName = p.faceName;
    ApplyBasicPage();
    if (p.operation == operation::Pu && p.puType == pu_type::Direct) {
        electric = p.electric;
        confirm = p.confirm;
        prompt = p.prompt;
    } else if (p.operation == operation::Database) {
        confirm = p.confirm;
        prompt = p.prompt;
        password = p.password;
        // Set after ApplyBasicPage, so Command stands whatever that call left in actionKind.
        actionKind = action::Command;
        BuildDatabaseCommand(p, command);
    }
    if (d.binding == 0)
        colourLink = 1;
    station = d.station;
    pointNumber = d.pointNumber;
    pointName = d.pointName;
    pointKind = d.pointKind;
    colour0 = d.digital0;
    colour1 = d.digital1;
    return true;
}

} // namespace dcs::graphics
