// The station's type-code table.
#include "station/objects/tick_table.h"

#include "graphics/model/severn_num_pipe.h"
#include "graphics/model/type_codes.h"
#include "platform/clock/clock.h"
#include "station/objects/alarm_list.h"
#include "station/objects/bar.h"
#include "station/objects/clock.h"
#include "station/objects/cond_pop.h"
#include "station/objects/data.h"
#include "station/objects/fold_line.h"
#include "station/objects/group.h"
#include "station/objects/line.h"
#include "station/objects/my_bitmap.h"
#include "station/objects/pointer.h"
#include "station/objects/qv_button.h"
#include "station/objects/severn_num_pipe.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_polygon.h"
#include "station/objects/sol_round_rect.h"
#include "station/objects/sol_sector.h"
#include "station/objects/solid_rect.h"
#include "station/objects/station_display.h"
#include "station/objects/switch.h"
#include "station/objects/text.h"
#include "station/objects/trend_curve.h"
#include "station/objects/xy_curve.h"

namespace dcs::station {

// Adding a code a second time replaces its earlier action.
void TickTable::Add(int typeCode, TickAction action) { m_actions[typeCode] = std::move(action); }

// Null means the code was never added. The result points into the table, so it must not be used
// after the table is gone.
const TickAction* TickTable::Find(int typeCode) const
{
    const auto it = m_actions.find(typeCode);
    return it == m_actions.end() ? nullptr : &it->second;
}

namespace {

// Named templates, so that the table can take their address for each shape. The flag given to
// UpdateInputs has to match the one given to TickFilledShape below; both are true here.
template <class Shape>
void updateWithStateTable(Shape& s, const StationInputs& in)
{
    s.UpdateInputs(in, true);
}

template <class Shape>
void tickWithStateTable(Shape& s, DrawContext& dc)
{
    TickFilledShape(s, dc, true);
}

// Lines, texts, clocks and the value displays.
void addValueDisplays(TickTable& t)
{
    namespace code = graphics::type_code;
    // Each entry pairs two steps: the first brings the object up to date from the inputs, the
    // second draws it. The concrete type in TickTable::Of has to belong to the type code beside
    // it.
    t.Add(code::CLine, TickTable::Of<CLine>([](CLine& l, const StationInputs& in) { l.UpdateInputs(in); },
                                            [](CLine& l, DrawContext& dc) { l.Tick(dc); }));
    t.Add(code::CFoldLine, TickTable::Of<CFoldLine>([](CFoldLine& l, const StationInputs& in) { l.UpdateInputs(in); },
                                                    [](CFoldLine& l, DrawContext& dc) { l.Tick(dc); }));
    // The clock ignores the station inputs and takes the system time in seconds at each update, so
    // its drawing shows the time of the last update and not that of the drawing.
    t.Add(code::CClock, TickTable::Of<CClock>([](CClock& c, const StationInputs&) { c.SetTime(systemSecondsClock()()); },
                                              [](CClock& c, DrawContext& dc) { c.DrawDynamic(dc); }));
    t.Add(code::CData, TickTable::Of<CData>([](CData& d, const StationInputs& in) { d.UpdateInputs(in); },
                                            [](CData& d, DrawContext& dc) { d.DrawDynamic(dc); }));
    t.Add(code::CBar, TickTable::Of<CBar>([](CBar& b, const StationInputs& in) { b.UpdateInputs(in); },
                                          [](CBar& b, DrawContext& dc) { b.DrawDynamic(dc); }));
    t.Add(code::CPointer, TickTable::Of<CPointer>([](CPointer& p, const StationInputs& in) { p.UpdateInputs(in); },
                                                  [](CPointer& p, DrawContext& dc) { p.DrawDynamic(dc); }));
    t.Add(code::CSwitch, TickTable::Of<CSwitch>([](CSwitch& s, const StationInputs& in) { s.UpdateInputs(in); },
                                                [](CSwitch& s, DrawContext& dc) { s.DrawDynamic(dc); }));
    t.Add(code::CMyBitmap, TickTable::Of<CMyBitmap>([](CMyBitmap& b, const StationInputs& in) { b.UpdateInputs(in); },
                                                    [](CMyBitmap& b, DrawContext& dc) { b.Tick(dc); }));
    t.Add(code::CSevernNumPipe,
          TickTable::Of<CSevernNumPipe>([](CSevernNumPipe& s, const StationInputs& in) { s.UpdateInputs(in); },
                                        [](CSevernNumPipe& s, DrawContext& dc) { s.DrawDynamic(dc); }));
}

// The order of the entries does not matter as long as each code is added once.
TickTable makeStationTable()
{
    namespace code = graphics::type_code;
    TickTable t;
    t.Add(code::CSolidRect, TickTable::Of<CSolidRect>(&updateWithStateTable<CSolidRect>, [](CSolidRect& r, DrawContext& dc) {
        // The rectangle has its own drawing step because it also resets the display's group
        // repaint suppression to 0, before it draws itself. A rectangle without a display skips
        // the reset and is still drawn.
        if (r.display)
            r.display->groupRepaintSuppression = 0;
        TickFilledShape(r, dc, true);
    }));
    t.Add(code::CSolEllipse, TickTable::Of<CSolEllipse>(&updateWithStateTable<CSolEllipse>,
                                                        &tickWithStateTable<CSolEllipse>));
    t.Add(code::CSolPolygon, TickTable::Of<CSolPolygon>(&updateWithStateTable<CSolPolygon>,
                                                        &tickWithStateTable<CSolPolygon>));
    // The round rectangle passes false to both the update and the drawing, where the three shapes
    // above pass true. Change the two together.
    t.Add(code::CSolRoundRect,
          TickTable::Of<CSolRoundRect>([](CSolRoundRect& r, const StationInputs& in) { r.UpdateInputs(in, false); },
                                       [](CSolRoundRect& r, DrawContext& dc) { TickFilledShape(r, dc, false); }));
    t.Add(code::CSolSector, TickTable::Of<CSolSector>([](CSolSector& s, const StationInputs& in) { s.UpdateInputs(in); },
                                                      [](CSolSector& s, DrawContext& dc) { s.Tick(dc); }));
    // A fixed text has no inputs to read, hence no update step; its Tick decides by itself whether
    // anything has to be drawn.
    t.Add(code::CText, TickTable::Of<CText>(nullptr, [](CText& text, DrawContext& dc) { text.Tick(dc); }));
    t.Add(code::CGroup, TickTable::Of<CGroup>([](CGroup& g, const StationInputs& in) { g.UpdateInputs(in); },
                                              [](CGroup& g, DrawContext& dc) { g.Tick(dc); }));
    // An empty action, which is not the same as no entry: Find returns a non-null pointer for this
    // code, so whoever runs the action has to allow for both steps being empty.
    t.Add(code::CHot, TickAction{});
    // The state is read directly by point kind and number, whether or not the button's colour is
    // linked to it.
    t.Add(code::CQVButton, TickTable::Of<CQVButton>(
                               [](CQVButton& b, const StationInputs& in) { b.digitalState = in.Digital(b.pointKind, b.pointNumber); },
                               [](CQVButton& b, DrawContext& dc) {
                                   // Only a button with colourLink equal to 1 is redrawn on the
                                   // tick; for others the new state is stored without any drawing.
                                   if (b.colourLink == 1)
                                       b.DrawDynamic(dc);
                               }));
    t.Add(code::CAlarm, TickTable::Of<CAlarm>(nullptr, [](CAlarm& a, DrawContext& dc) { a.DrawDynamic(dc); }));
    t.Add(code::CNewRtCurve, TickTable::Of<CNewRtCurve>([](CNewRtCurve& c, const StationInputs& in) { c.UpdateValues(in); },
                                                        [](CNewRtCurve& c, DrawContext& dc) {
                                                            // The values are taken in the update step,
                                                            // independent of this count, so a tick that
                                                            // CountTick turns down skips the drawing but not the
                                                            // reading. The XY curve below has no such count and
                                                            // draws on each run of its drawing step.
                                                            if (c.CountTick())
                                                                c.DrawDynamic(dc);
                                                        }));
    t.Add(code::CXYCurve, TickTable::Of<CXYCurve>([](CXYCurve& c, const StationInputs& in) { c.UpdateValues(in); },
                                                  [](CXYCurve& c, DrawContext& dc) { c.DrawDynamic(dc); }));
    // Only reads its digital point: there is no drawing step, and TakeReading receives the value
    // at each update.
    t.Add(code::CCondPopDlg, TickTable::Of<CCondPopDlg>(
                                 [](CCondPopDlg& c, const StationInputs& in) { c.TakeReading(in.Digital(c.pointKind, c.pointNumber)); },
                                 nullptr));
    addValueDisplays(t);
    return t;
}

} // namespace

const TickTable& StationTickTable()
{
    // Built on the first call and shared afterwards. Initialisation of a local static is
    // thread-safe in C++, and since the table is const and lives until the program ends, pointers
    // from Find may be kept.
    static const TickTable table = makeStationTable();
    return table;
}

} // namespace dcs::station
