// PelmonB's pop-up windows' ticks by type code.
#include "station/pelmonb/popups/popup_ticks.h"

#include "graphics/model/property_rules.h"
#include "graphics/model/type_codes.h"
#include "station/objects/popup_tick.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/group.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/sol_round_rect.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/switch.h"

#include <cstdint>
#include <optional>

namespace dcs::station::pelmonb {

namespace {

namespace code = graphics::type_code;

// Two tables, one for each window kind, tell a tick how to refresh and redraw an object by its
// type code. MakeTable fills them from the action builders and borrows some entries from the
// picture view's table. Packed links read their bit through a look-up that depends on the window
// kind and falls back to the bits of the block number. BitOf ends each look-up: with word 5, bits
// 0 and 2 read 1 and bit 1 reads 0, and the range test comes before the shift because shifting a
// 32-bit word by a negative count or by 32 and more is undefined.
int BitOf(std::int32_t word, int bit)
{
    return bit >= 0 && bit <= 31 && ((static_cast<std::uint32_t>(word) >> bit) & 1u) != 0 ? 1 : 0;
}

using BitLookup = int (*)(const StationTables&, int, int, int, int);

// Called while a table is built; the shape and group actions capture the chosen function, so they
// need not test the window kind for it on a tick.
BitLookup LookupOf(PelmonPopupKind kind)
{
    return kind == PelmonPopupKind::ViewA ? &DeviceTableBit : &PelmonBlockBit;
}

// Shape must have the link, packed-address and acknowledged members used below. Each lambda casts
// dynamically and does nothing when the object's class does not fit its type code.
template <class Shape>
TickAction ShapeAction(PelmonPopupKind kind)
{
    TickAction a;
    const BitLookup bit = LookupOf(kind);
    const bool keepAcknowledged = kind == PelmonPopupKind::ViewA;
    a.update = [bit, keepAcknowledged](graphics::CDraw& o, const StationInputs& in) {
        auto* s = dynamic_cast<Shape*>(&o);
        if (!s)
            return;
        // A packed link sets both digital states from the same bit and returns, so UpdateInputs is
        // not called for it.
        if (s->linkKind == 3) {
            s->digitalState = s->secondDigitalState =
                bit(in.tables(), s->packedStation, s->packedType, s->packedBlock, s->packedBit);
            return;
        }
        // Saved before UpdateInputs and put back afterwards in window A, which undoes whatever
        // that call does to the flag; in window B the result of the call stands.
        const int acknowledged = s->alarmAcknowledged;
        s->UpdateInputs(in, false);
        if (keepAcknowledged)
            s->alarmAcknowledged = acknowledged;
    };
    if (kind == PelmonPopupKind::ViewA)
        a.redraw = [](graphics::CDraw& o, DrawContext& dc) {
            if (auto* s = dynamic_cast<Shape*>(&o))
                PopupNestedShapeCalls(*s, dc, false);
        };
    else
        a.redraw = [](graphics::CDraw& o, DrawContext& dc) {
            if (auto* s = dynamic_cast<Shape*>(&o))
                station::TickFilledShape(*s, dc, false);
        };
    return a;
}

TickAction SwitchAction(PelmonPopupKind kind)
{
    TickAction a;
    a.update = [kind](graphics::CDraw& o, const StationInputs& in) {
        auto* s = dynamic_cast<CSwitch*>(&o);
        if (!s)
            return;
        // Must come before the new state is written, or the previous and current values would be
        // equal after each refresh.
        s->previousDigitalValue = s->digitalState;
        // Only window B reads the packed address. In window A a switch with a packed link still
        // takes its state from pointKind and pointNumber.
        if (kind == PelmonPopupKind::ActionB && s->connectionKind == graphics::switch_link::PackedPoint) {
            s->digitalState = PelmonBlockBit(in.tables(), s->packedStation, s->packedType, s->packedBlock, s->packedBit);
            // Copied before the online test below, which is given the whole switch.
            s->station = s->packedStation;
        } else {
            s->digitalState = in.Digital(s->pointKind, s->pointNumber);
        }
        s->online = !BoundStationOffline(in.tables(), *s);
    };
    a.redraw = [](graphics::CDraw& o, DrawContext& dc) {
        if (auto* s = dynamic_cast<CSwitch*>(&o))
            s->DrawDynamic(dc);
    };
    return a;
}

TickAction GroupAction(PelmonPopupKind kind)
{
    TickAction a;
    const BitLookup bit = LookupOf(kind);
    a.update = [bit](graphics::CDraw& o, const StationInputs& in) {
        auto* g = dynamic_cast<CGroup*>(&o);
        if (!g)
            return;
        // A group that neither hides nor blinks is not drawn by the redraw below, so link kinds 0
        // and 1 skip their point look-up for it.
        const bool animated = g->hideOn != 0 || g->blink != 0;
        switch (g->linkKind) {
        case 0:
            if (animated)
                g->value = static_cast<float>(in.Value(g->pointKind, g->pointNumber));
            break;
        case 1:
            if (animated)
                g->digitalState = in.Digital(g->pointKind, g->pointNumber);
            break;
        // This link reuses the point fields as a block address: pointKind is the block's kind,
        // pointNumber its number, and the bit number is taken from pointName. It is read even when
        // the group is not animated.
        case 3:
            g->digitalState = g->secondDigitalState =
                bit(in.tables(), g->station, g->pointKind, g->pointNumber, graphics::LeadingDecimal(g->pointName));
            break;
        // Other link kinds leave the group's last values as they are.
        default: break;
        }
    };
    a.redraw = [](graphics::CDraw& o, DrawContext& dc) {
        auto* g = dynamic_cast<CGroup*>(&o);
        if (!g)
            return;
        // The phase flips before the test, so it advances on each redraw call whether or not the
        // group is drawn.
        FlipPhase(BlinkPhase(*g));
        if (g->hideOn != 0 || g->blink != 0)
            g->DrawDynamic(dc);
    };
    return a;
}

TickTable MakeTable(PelmonPopupKind kind)
{
    const TickTable& view = PelmonTickTable();
    TickTable t;
    t.Add(code::CSolidRect, ShapeAction<CSolidRect>(kind));
    t.Add(code::CSolEllipse, ShapeAction<CSolEllipse>(kind));
    t.Add(code::CSolPolygon, ShapeAction<CSolPolygon>(kind));
    t.Add(code::CSolRoundRect, ShapeAction<CSolRoundRect>(kind));
    t.Add(code::CData, TickTable::Of<CData>([](CData& d, const StationInputs& in) { d.UpdateInputs(in, FlagPreset::Keep); },
                                            [](CData& d, DrawContext& dc) { d.DrawDynamic(dc); }));
    t.Add(code::CSwitch, SwitchAction(kind));
    t.Add(code::CGroup, GroupAction(kind));
    // The picture view's table must hold an entry for each of these codes, since the result of
    // Find is dereferenced without a test. The same holds for the button below.
    for (int c : {code::CClock, code::CBar, code::CPointer})
        t.Add(c, *view.Find(c));
    if (kind == PelmonPopupKind::ActionB)
        t.Add(code::CQVButton, *view.Find(code::CQVButton));
    return t;
}

} // namespace

int PelmonBlockBit(const StationTables& tables, int station, int kind, int blockNumber, int bit)
{
    // Without a matching entry the block number serves as the word: for number 6, bit 1 gives 1
    // and bit 0 gives 0.
    return BitOf(tables.BlockValue(station, kind, blockNumber).value_or(blockNumber), bit);
}

int DeviceTableBit(const StationTables& tables, int station, int kind, int blockNumber, int bit)
{
    // For kind 3 and number 6 the tables are not consulted, so bit 1 gives 1 whatever they hold.
    const auto value = kind == 0 ? tables.BlockValue(station, kind, blockNumber) : std::nullopt;
    return BitOf(value.value_or(blockNumber), bit);
}

const TickTable& PelmonPopupTickTable(PelmonPopupKind kind)
{
    // Both tables are built by the first call, whichever kind it asks for, and live until the
    // program ends, so callers may keep the reference.
    static const TickTable viewA = MakeTable(PelmonPopupKind::ViewA);
    static const TickTable actionB = MakeTable(PelmonPopupKind::ActionB);
    return kind == PelmonPopupKind::ViewA ? viewA : actionB;
}

} // namespace dcs::station::pelmonb
