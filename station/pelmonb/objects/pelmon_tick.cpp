// PelmonB's tick by type code.
#include "station/pelmonb/objects/pelmon_tick.h"

#include "graphics/model/type_codes.h"
#include "station/pelmonb/objects/fold_line.h"
#include "station/pelmonb/objects/group.h"
#include "station/pelmonb/objects/line.h"
#include "station/pelmonb/objects/my_bitmap.h"
#include "station/pelmonb/objects/alarm_list.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/sol_round_rect.h"
#include "station/pelmonb/objects/sol_sector.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/text.h"
// Value displays.
#include "platform/clock/clock.h"
#include "station/pelmonb/objects/bar.h"
#include "station/pelmonb/objects/clock.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/pointer.h"
#include "station/pelmonb/objects/switch.h"

namespace dcs::station::pelmonb {

// Describes the tick in two forms that must agree for each type code. The switch here only names
// the kind of redraw and draws nothing, while the table built further down pairs a code with the
// calls that take in the station inputs and then repaint. Filled shapes can also be redrawn
// without the table, through a chain of casts that finds the concrete class. A new picture class
// therefore needs an entry in both the switch and the table, and a new filled shape also needs a
// place in the cast chain.
TickRedraw PelmonTickRedraw(int typeCode)
{
    namespace code = graphics::type_code;
    switch (typeCode) {
    case code::CLine:
    case code::CFoldLine:
    case code::CClock:
    case code::CData:
    case code::CBar:
    case code::CXYCurve:
    case code::CAlarm:
    case code::CGroup:
    case code::CSwitch:
    case code::CMyBitmap: return TickRedraw::Dynamic;
    case code::CSolidRect:
    case code::CSolRoundRect:
    case code::CSolEllipse:
    case code::CSolSector:
    case code::CSolPolygon: return TickRedraw::EachCondition;
    case code::CText: return TickRedraw::StaticWhileBlinking;
    case code::CNewRtCurve: return TickRedraw::OnDivider;
    case code::CQVButton: return TickRedraw::WhenColourBound;
    case code::CPointer: return TickRedraw::Slot24;
    case code::CHot:
    case code::CCondPopDlg: return TickRedraw::None;
    // Kept apart from None, so that a caller can tell a code without a class here from a class
    // that is deliberately not redrawn.
    default: return TickRedraw::Unknown;
    }
}

// Finds the concrete class by casting, sector first because it has a tick of its own instead of
// the shared shape redraw. The input update is not part of this call, so the shape is drawn from
// the values it already holds.
bool TickFilledShape(graphics::CDraw& object, DrawContext& dc)
{
    if (auto* s = dynamic_cast<CSolSector*>(&object)) {
        s->Tick(dc);
        return true;
    }
    // The lambda is generic so that the shared redraw receives the shape as its concrete class,
    // not as CDraw. A failed cast arrives as null and returns false, which lets the || chain below
    // try the next class and stop at the first match.
    auto tick = [&](auto* shape) {
        if (shape)
            station::TickFilledShape(*shape, dc, false);
        return shape != nullptr;
    };
    return tick(dynamic_cast<CSolidRect*>(&object)) || tick(dynamic_cast<CSolEllipse*>(&object)) ||
           tick(dynamic_cast<CSolPolygon*>(&object)) || tick(dynamic_cast<CSolRoundRect*>(&object));
}

namespace {

// Pairs the input update with the same shared redraw that TickFilledShape reaches by casting; here
// the template argument already fixes the class, so it must match the type code the action is
// registered under.
template <class Shape>
TickAction shapeAction()
{
    return TickTable::Of<Shape>([](Shape& s, const StationInputs& in) { s.UpdateInputs(in, false); },
                                [](Shape& s, DrawContext& dc) { station::TickFilledShape(s, dc, false); });
}

// The object update and the per-tick redraw of a value display.
template <class T>
TickAction valueAction()
{
    return TickTable::Of<T>([](T& o, const StationInputs& in) { o.UpdateInputs(in); },
                            [](T& o, DrawContext& dc) { o.DrawDynamic(dc); });
}

// Builds the table entry by entry. Each type code must go with the class its objects are created
// as, since the lambdas work on that class directly.
TickTable makePelmonTable()
{
    namespace code = graphics::type_code;
    TickTable t;
    t.Add(code::CSolidRect, shapeAction<CSolidRect>());
    t.Add(code::CSolEllipse, shapeAction<CSolEllipse>());
    t.Add(code::CSolPolygon, shapeAction<CSolPolygon>());
    t.Add(code::CSolRoundRect, shapeAction<CSolRoundRect>());
    // The sector cannot use shapeAction: it is not built on PelmonFilled, and its update takes the
    // inputs alone.
    t.Add(code::CSolSector, TickTable::Of<CSolSector>([](CSolSector& s, const StationInputs& in) { s.UpdateInputs(in); },
                                                      [](CSolSector& s, DrawContext& dc) { s.Tick(dc); }));
    // Text has no input update. The blink flag is read on every tick rather than when the table is
    // built, so a change of the flag takes effect at the next tick.
    t.Add(code::CText, TickTable::Of<CText>(nullptr, [](CText& text, DrawContext& dc) {
              if (text.blink != 0)
                  text.Tick(dc);
          }));
    // An empty action still registers the hot spot, as a known kind with nothing to do.
    t.Add(code::CHot, TickAction{});
    t.Add(code::CLine, TickTable::Of<CLine>([](CLine& l, const StationInputs& in) { l.UpdateInputs(in); },
                                            [](CLine& l, DrawContext& dc) { l.Tick(dc); }));
    t.Add(code::CFoldLine, TickTable::Of<CFoldLine>([](CFoldLine& l, const StationInputs& in) { l.UpdateInputs(in); },
                                                    [](CFoldLine& l, DrawContext& dc) { l.Tick(dc); }));
    t.Add(code::CGroup, TickTable::Of<CGroup>([](CGroup& g, const StationInputs& in) { g.UpdateInputs(in); },
                                              [](CGroup& g, DrawContext& dc) { g.Tick(dc); }));
    t.Add(code::CMyBitmap, TickTable::Of<CMyBitmap>([](CMyBitmap& b, const StationInputs& in) { b.UpdateInputs(in); },
                                                    [](CMyBitmap& b, DrawContext& dc) { b.Tick(dc); }));
    // Value displays: the clock is given the current time, the others their point's reading.
    t.Add(code::CClock, TickTable::Of<CClock>([](CClock& c, const StationInputs&) { c.SetTime(systemSecondsClock()()); },
                                              [](CClock& c, DrawContext& dc) { c.DrawDynamic(dc); }));
    t.Add(code::CData, valueAction<CData>());
    t.Add(code::CBar, valueAction<CBar>());
    t.Add(code::CPointer, valueAction<CPointer>());
    t.Add(code::CSwitch, valueAction<CSwitch>());
    t.Add(code::CAlarm, TickTable::Of<CAlarm>(nullptr, [](CAlarm& a, DrawContext& dc) { a.DrawDynamic(dc); }));
    // PelmonB's button, trend, X-Y curve and conditional pop-up tick as the station's.
    for (int kind : {code::CQVButton, code::CNewRtCurve, code::CXYCurve, code::CCondPopDlg})
        t.Add(kind, *StationTickTable().Find(kind));
    return t;
}

} // namespace

// The table is built once, on the first call, and every later call returns the same one. The
// station's table must already hold the four kinds borrowed from it by then, because their entries
// are dereferenced as found.
const TickTable& PelmonTickTable()
{
    static const TickTable table = makePelmonTable();
    return table;
}

} // namespace dcs::station::pelmonb
