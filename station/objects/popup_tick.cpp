// The pop-up windows' display ticks.
#include "station/objects/popup_tick.h"

#include "graphics/model/severn_num_pipe.h"
#include "graphics/model/type_codes.h"
#include "station/objects/data.h"
#include "station/objects/display_tick.h"
#include "station/objects/group.h"
#include "station/objects/my_bitmap.h"
#include "station/objects/picture_restore.h"
#include "station/objects/pointer.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_polygon.h"
#include "station/objects/sol_round_rect.h"
#include "station/objects/solid_rect.h"
#include "station/objects/station_display.h"
#include "station/objects/switch.h"

namespace dcs::station {

namespace {

namespace code = graphics::type_code;

// Keeps the objects of pop-up windows current, with one table of updates and redraws by type code
// for each of the two window kinds. A tick first updates the values of the objects, then goes
// through the list in order: it samples the colour under an object, redraws it and notes the pixel
// the drawing left, which the next sampling compares with. A full repaint does the same with each
// object's Draw on a freshly filled canvas. One form of the tick takes its redraws from a given
// table; the other draws text displays and pointers directly.
template <class Shape>
void UpdateShape(Shape& s, const StationInputs& in)
{
    s.UpdateInputs(in, false);
}

// The Action kind is tested first, so `packedInNested` matters only in a Nested window. Action
// leaves the last argument of TickFilledShape at its default, while Nested passes it explicitly.
template <class Shape>
TickAction ShapeAction(PopupKind kind, bool packedInNested)
{
    if (kind == PopupKind::Action)
        return TickTable::Of<Shape>(&UpdateShape<Shape>, [](Shape& s, DrawContext& dc) { TickFilledShape(s, dc, false); });
    if (packedInNested)
        return TickTable::Of<Shape>(&UpdateShape<Shape>, [](Shape& s, DrawContext& dc) { TickFilledShape(s, dc, false, true); });
    return TickTable::Of<Shape>(&UpdateShape<Shape>, [](Shape& s, DrawContext& dc) { TickFilledShape(s, dc, false, false); });
}

void UpdateGroup(CGroup& g, const StationInputs& in)
{
    // Kinds 0 and 1 read their point only for a group that hides or blinks, as the table's redraw
    // passes over the others. Kind 3 updates regardless, and another kind keeps its old state.
    switch (g.linkKind) {
    case 0:
        if (g.hideOn != 0 || g.blink != 0)
            g.value = static_cast<float>(in.Value(g.pointKind, g.pointNumber));
        break;
    case 1:
        if (g.hideOn != 0 || g.blink != 0)
            g.digitalState = in.Digital(g.pointKind, g.pointNumber);
        break;
    case 3: g.UpdateInputs(in); break;
    default: break;
    }
}

TickTable MakeTable(PopupKind kind)
{
    const TickTable& main = StationTickTable();
    // Starts empty: an object whose type code is not added below has no action and is left alone
    // by the tick.
    TickTable t;
    auto copy = [&](int c) {
        // A code the station's own table lacks is passed over silently.
        if (const TickAction* a = main.Find(c))
            t.Add(c, *a);
    };
    for (int c : {code::CSevernNumPipe, code::CBar, code::CClock, code::CData, code::CSwitch, code::CPointer})
        copy(c);
    if (kind == PopupKind::Action)
        for (int c : {code::CFoldLine, code::CQVButton, code::CMyBitmap})
            copy(c);
    TickAction rect = ShapeAction<CSolidRect>(kind, false);
    if (kind == PopupKind::Action) {
        // Copied before the member is replaced, and captured by value: the new function outlives
        // this block and must call the former redraw, not itself.
        auto draw = rect.redraw;
        rect.redraw = [draw](graphics::CDraw& o, DrawContext& dc) {
            if (auto* s = dynamic_cast<StationObject*>(&o); s && s->display)
                s->display->groupRepaintSuppression = 1;
            draw(o, dc);
        };
    }
    t.Add(code::CSolidRect, rect);
    t.Add(code::CSolEllipse, ShapeAction<CSolEllipse>(kind, true));
    t.Add(code::CSolPolygon, ShapeAction<CSolPolygon>(kind, false));
    t.Add(code::CSolRoundRect, ShapeAction<CSolRoundRect>(kind, false));
    t.Add(code::CGroup, TickTable::Of<CGroup>(&UpdateGroup, [](CGroup& g, DrawContext& dc) {
        // Flipped before the test, so the phase goes on at each tick even for a group that is not
        // drawn.
        FlipPhase(BlinkPhase(g));
        if (g.hideOn != 0 || g.blink != 0)
            g.DrawDynamic(dc);
    }));
    return t;
}

// A value display or switch of a pop-up window: what it drew last and where it reads the colour
// under it; null for other objects.
struct SampledText {
    // Set together with backColour or not at all, so callers test this one alone. Both point into
    // the object and are good only while it lives.
    PaintedText* painted = nullptr;
    Color* backColour = nullptr;
    CPoint at;
};

SampledText sampledText(graphics::CDraw& o)
{
    // The pixel read lies one unit inside the text's origin: an origin of 100,40 gives 101,41.
    if (auto* d = dynamic_cast<CData*>(&o); d && o.typeCode == code::CData)
        return {&d->painted, &d->backColour, {d->textOrigin.x + 1, d->textOrigin.y + 1}};
    if (auto* s = dynamic_cast<CSwitch*>(&o); s && o.typeCode == code::CSwitch)
        return {&s->painted, &s->backColour, {s->textOrigin.x + 1, s->textOrigin.y + 1}};
    return {};
}

} // namespace

const TickTable& PopupTickTable(PopupKind kind)
{
    // Both tables are made at the first call, whichever kind is asked for, and stay, so the
    // reference may be kept.
    static const TickTable action = MakeTable(PopupKind::Action);
    static const TickTable nested = MakeTable(PopupKind::Nested);
    return kind == PopupKind::Action ? action : nested;
}

BackgroundPicture PopupUnderlay(const graphics::DrawObjectList& objects, const CRect& area, LibraryPictureCache& library)
{
    BackgroundPicture found;
    // The search does not stop at a match: of several bitmaps under the area the last in the list
    // wins, the one drawn on top.
    for (const auto& o : objects) {
        auto* b = dynamic_cast<CMyBitmap*>(o.get());
        if (b && b->typeCode == code::CMyBitmap && OverlapsArea(area, b->shapeRect))
            found = {library.Picture(*b), b->shapeRect};
    }
    return found;
}

void SamplePopupBackground(graphics::CDraw& o, const StationCanvas& canvas)
{
    if (const SampledText t = sampledText(o); t.painted) {
        const Color seen = canvas.PixelAt(t.at.x, t.at.y);
        // A pixel that the object's own drawing left says nothing about what lies under it; taking
        // it could turn the text's colour into its background.
        if (!t.painted->LeftPixel(t.at, seen))
            *t.backColour = seen;
    } else if (auto* p = dynamic_cast<CPointer*>(&o); p && o.typeCode == code::CPointer) {
        // Read two units left of the place at rest, beside the triangle: left 50, top 20 gives
        // 48,20. The pointer's DrawDynamic makes it the erase colour.
        p->backColour = canvas.PixelAt(p->shapeRect.left - 2, p->shapeRect.top);
    }
}

void NotePopupDrawing(graphics::CDraw& o, const StationCanvas& canvas)
{
    if (const SampledText t = sampledText(o); t.painted)
        t.painted->NotePixel(t.at, canvas.PixelAt(t.at.x, t.at.y));
}

void RepaintPopupPicture(const graphics::DrawObjectList& objects, StationCanvas& canvas, Color background)
{
    canvas.Repaint({}, background);
    // Must live through the loop, so that displays give nothing back while the picture is still
    // being built up.
    const WholeRepaint whole;
    StationCanvas::Session session(canvas);
    for (const auto& object : objects) {
        // At this moment only the objects earlier in the list are on the canvas, so the colour
        // sampled is the one this object will cover.
        SamplePopupBackground(*object, canvas);
        object->Draw(session.dc());
        NotePopupDrawing(*object, canvas);
    }
}

void RunPopupTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                  const TickTable& table)
{
    // All values come first, so that no redraw runs while later objects still hold the last tick's
    // values.
    UpdateObjectValues(objects, inputs, table);
    StationCanvas::Session session(canvas);
    for (const auto& object : objects) {
        SamplePopupBackground(*object, canvas);
        if (const TickAction* a = table.Find(object->typeCode); a && a->redraw) {
            a->redraw(*object, session.dc());
            // Noted only after a redraw; without one the earlier note still describes the pixel.
            NotePopupDrawing(*object, canvas);
        }
    }
}

void RedrawPopupObjects(const graphics::DrawObjectList& objects, DrawContext& dc, const StationCanvas& canvas,
                        LibraryPictureCache& library, PopupKind kind)
{
    const TickTable& table = PopupTickTable(kind);
    for (const auto& object : objects) {
        graphics::CDraw& o = *object;
        SamplePopupBackground(o, canvas);
        // These type codes are in the table too, so the direct branches have to come before the
        // lookup. In an Action window the display also gets the bitmap under its rectangle; in a
        // Nested one it draws as usual.
        if (auto* d = dynamic_cast<CData*>(&o); d && o.typeCode == code::CData) {
            if (kind == PopupKind::Action)
                d->DrawDynamicPopup(dc, PopupUnderlay(objects, d->shapeRect, library));
            else
                d->DrawDynamic(dc);
            NotePopupDrawing(o, canvas);
        } else if (auto* s = dynamic_cast<CSwitch*>(&o); s && o.typeCode == code::CSwitch) {
            if (kind == PopupKind::Action)
                s->DrawDynamicPopup(dc, PopupUnderlay(objects, s->shapeRect, library));
            else
                s->DrawDynamic(dc);
            NotePopupDrawing(o, canvas);
        } else if (auto* p = dynamic_cast<CPointer*>(&o); p && o.typeCode == code::CPointer) {
            p->DrawDynamic(dc);
        } else if (const TickAction* a = table.Find(o.typeCode); a && a->redraw) {
            a->redraw(o, dc);
        }
    }
}

void RunPopupTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                  LibraryPictureCache& library, PopupKind kind)
{
    UpdateObjectValues(objects, inputs, PopupTickTable(kind));
    // The session's context draws on the same canvas that sampling and noting read, which
    // RedrawPopupObjects relies on.
    StationCanvas::Session session(canvas);
    RedrawPopupObjects(objects, session.dc(), canvas, library, kind);
}

} // namespace dcs::station
