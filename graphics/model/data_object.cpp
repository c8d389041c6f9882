// CData: record, drawing, copy and the data dialog's preset and write-back.
#include "graphics/model/data_object.h"

#include "graphics/model/display_formats.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "graphics/model/stored_font.h"
#include "graphics/model/text_object.h"

namespace dcs::graphics {

// Stores, draws and edits a text object bound to one database point. Draw writes the point's tag
// and recomputes the rectangle from the measured text, so the top left corner is the part of the
// rectangle that persists, and moves carry textOrigin along with it. Editing goes through the
// object's own dialog data: EditProperties presets it, runs the dialog and writes back only after
// OK. ValueText formats a value separately, using the stored format and the unit that RefreshUnit
// last found.
DCS_IMPLEMENT_SERIAL(CData, &CDraw::classCRuntime, 1)

namespace {

// Upper end of the valid colour entries, which start at 0; ApplyDataDialog tests each set's first
// entry against it.
constexpr int kLargestComboEntry = 17;

// Limit, colour and entry alternate band by band. The on flag is not part of this block: Serialize
// exchanges both flags before the first set.
void ExchangeBands(CArchive& ar, ColourBands& bands)
{
    for (std::size_t k = 0; k < 5; ++k) {
        ar.Exchange(bands.limits[k]);
        ExchangeColour(ar, bands.colours[k]);
        ar.Exchange(bands.indices[k]);
    }
}

// The band dialog opens on the object's bands, colours too, so that an OK keeps them.
void PresetBands(const ColourBands& bands, BandDialogData& d)
{
    d.colours = bands.colours;
    d.indices = bands.indices;
    d.values = bands.limits;
}

// Leaves the on flag alone; ApplyDataDialog sets it first and calls this only for a set that is
// switched on.
void TakeBands(const BandDialogData& d, ColourBands& bands)
{
    bands.colours = d.colours;
    bands.indices = d.indices;
    bands.limits = d.values;
}

} // namespace

CData::CData() : RectShape(30, true), font(DisplayObjectFont())
{
    backgroundBands.colours.fill(0xFFFFFF);
}

CData::CData(int originX, int originY, const LogFont& font_, const std::string& faceName_, Color textColour_,
             Color fillColour, const std::string& valueFormat_)
    : RectShape(30, true), textOrigin{originX, originY}, font(DisplayObjectFont()), textColour(textColour_),
      backgroundColour(fillColour), faceName(faceName_),
      spareColours{textColour_, fillColour, 255, 0xFF0000, 0, 0xFFFFFF}, valueFormat(valueFormat_)
{
    (void)font_;
    // Two face names are kept: faceName holds the text as given, font.faceName what FontFaceName
    // makes of it. DrawingFont prefers the first unless it is empty.
    font.faceName = FontFaceName(faceName_);
    // All five bands start on the plain colours, so a set switched on with its colours unedited
    // brings in no new colour.
    textBands.colours.fill(textColour_);
    backgroundBands.colours.fill(fillColour);
    station = 1;
    pointNumber = 0;
    pointKind = point_kind::AI;
    pointName = "AI-001";
}

void CData::Serialize(CArchive& ar)
{
    // The call goes to CDraw, not to RectShape, and shapeRect is exchanged right after it. The
    // order of all these calls is the record layout, so a change here breaks stored pictures.
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangePoint(ar, textOrigin);
    ExchangeStoredFont(ar, font, faceName);
    ExchangeRawPoint(ar, textExtent);
    ar.Exchange(fontChosen);
    ExchangeColour(ar, textColour);
    ExchangeColour(ar, backgroundColour);
    for (std::size_t k : {0u, 1u, 4u, 5u, 2u, 3u})
        ExchangeColour(ar, spareColours[k]);
    ar.ExchangeAll(valueFormat, showUnit, unit, textBands.on, backgroundBands.on);
    ExchangeBands(ar, textBands);
    ExchangeBands(ar, backgroundBands);
    ar.Exchange(transparent);
}

void CData::MoveTo(int x, int y)
{
    RectShape::MoveTo(x, y);
    // Derived from the moved rectangle rather than from x and y, so both agree even if the base
    // class adjusts the position.
    textOrigin = TopLeft(shapeRect);
}

void CData::MoveBy(int dx, int dy)
{
    RectShape::MoveBy(dx, dy);
    textOrigin = TopLeft(shapeRect);
}

LogFont CData::DrawingFont() const
{
    LogFont f = font;
    f.faceName = faceName.empty() ? font.faceName : faceName;
    return f;
}

void CData::RefreshUnit(const PointDatabase& db)
{
    // Generic because each kind has its own list. A number that is not found leaves the previous
    // unit standing, as do the kinds without a case below.
    auto take = [this](const auto& list) {
        if (const auto* p = findPoint(list, pointNumber))
            unit = p->m_unit;
    };
    switch (pointKind) {
    case point_kind::AI: take(db.listDataAI); break;
    case point_kind::TC: take(db.listDataTC); break;
    case point_kind::RT: take(db.listDataRT); break;
    case point_kind::AO: take(db.listDataAO); break;
    case point_kind::AM: take(db.listDataAM); break;
    default: break;
    }
}

std::string CData::ValueText(double v) const
{
    std::string text = FormatValue(valueFormat, v);
    // No blank is inserted: 1.2365 with unit "MPa" reads "1.2365MPa".
    if (showUnit == 1)
        text += unit;
    return text;
}

void CData::Draw(DrawContext& dc)
{
    highLimit = 0.9f;
    CheckAlarm();
    textOrigin = TopLeft(shapeRect);
    dc.Save();
    dc.SetTextColor(textColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    dc.SetFont(DrawingFont());
    // The tag drawn below carries no unit; this only keeps the unit member current for ValueText.
    if (showUnit == 1)
        RefreshUnit(g_pointDatabase);
    dc.Text(textOrigin.x, textOrigin.y, pointName);
    // Must be measured before Restore, while the drawing font is still selected; otherwise the
    // rectangle would fit another font.
    textExtent = {dc.TextWidth(pointName), dc.TextHeight()};
    // The sums are formed in 64 bits and then clamped, so an origin near the int limit cannot
    // overflow.
    shapeRect = {textOrigin.x, textOrigin.y, ClampCoordinate(static_cast<std::int64_t>(textOrigin.x) + textExtent.x),
                 ClampCoordinate(static_cast<std::int64_t>(textOrigin.y) + textExtent.y)};
    position = shapeRect;
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

void PresetDataDialog(const CData& o, DataDialogData& d)
{
    PresetBands(o.textBands, d.textBands);
    PresetBands(o.backgroundBands, d.backgroundBands);
    d.textBandsOn = o.textBands.on;
    d.backgroundBandsOn = o.backgroundBands.on;
    d.browse.station = o.station;
    d.browse.number = o.pointNumber;
    d.browse.kind = o.pointKind;
    d.browse.tag = o.pointName;
    d.pointName = o.pointName;
    d.showUnit = o.showUnit;
    d.formatText = FormatTextOf(o.valueFormat);
    d.transparent = o.transparent;
    d.font = o.font;
    // A font chosen once stays the object's: the dialog opens with it chosen.
    d.fontChosen = o.fontChosen;
    d.faceName = o.faceName;
}

std::string CheckDataDialog(const DataDialogData& d)
{
    return NumberFormatFromText(d.formatText) ? std::string() : std::string(kFormatRefused);
}

int ApplyDataDialog(const DataDialogData& d, CData& o)
{
    o.transparent = d.transparent;
    o.station = d.browse.station;
    o.pointNumber = d.browse.number;
    o.pointKind = d.browse.kind;
    o.pointName = d.browse.tag;
    o.showUnit = d.showUnit;
    // A refused text keeps the object's old format if that passes the check, else the default:
    // "abc" typed over "%6.2f" leaves "%6.2f".
    o.valueFormat = NumberFormatFromText(d.formatText).value_or(CheckedNumberFormat(o.valueFormat));
    o.fontChosen = d.fontChosen;
    // Without a chosen font the object's font and face name stay as they were, whatever the dialog
    // data holds.
    if (o.fontChosen == 1) {
        o.font = d.font;
        o.faceName = d.faceName;
        o.font.faceName = FontFaceName(d.faceName);
    }
    // Switching a set off changes just its flag; the object's earlier bands survive and preset the
    // dialog next time.
    o.textBands.on = d.textBandsOn;
    if (o.textBands.on == 1)
        TakeBands(d.textBands, o.textBands);
    o.backgroundBands.on = d.backgroundBandsOn;
    if (o.backgroundBands.on == 1)
        TakeBands(d.backgroundBands, o.backgroundBands);
    int wrong = 0;
    // Both sets are tested even when switched off, and only by their first entry. The count
    // reports; it does not undo the values written above.
    for (const ColourBands* b : {&o.textBands, &o.backgroundBands})
        if (b->indices[0] < 0 || b->indices[0] > kLargestComboEntry)
            ++wrong;
    return wrong;
}

bool CData::EditProperties(PropertyDialogs& dialogs)
{
    // Presetting on each opening replaces the bands, point, format and font that a cancelled run
    // may have left in the dialog data.
    PresetDataDialog(*this, dialog);
    if (!dialogs.RunDataDialog(dialog))
        return false;
    const int wrong = ApplyDataDialog(dialog, *this);
    for (int k = 0; k < wrong; ++k)
        dialogs.Tell("Wrong");
    return true;
}

} // namespace dcs::graphics
