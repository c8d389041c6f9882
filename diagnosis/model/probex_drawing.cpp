// The display's pictures as item lists.
#include "diagnosis/model/probex_drawing.h"

#include <string>

namespace dcs::diagnosis {

namespace {

// Turns the model into ordered lists of drawing items; nothing is drawn here. The Paint functions
// give the layout without states, and the Tick functions give the same places with the current
// states. Builder collects the items and carries a pen and a text colour from call to call, so the
// order of assignments and calls decides how each item looks. Paint and Tick have to walk the same
// records in the same order, since an icon's place comes only from a running count. Later items
// cover earlier ones where they overlap.
class Builder {
public:
    DrawList items;
    // Each item takes a copy of the pen or colour at the moment it is added, so a later change
    // affects only the items that follow.
    LogPen pen = kDefaultPen;
    Color colour = kDefaultText;

    // The braces fill DrawItem by position; a field added or moved there has to be followed in all
    // four push_back calls of this class.
    void line(const Segment& s) { items.push_back({DrawItem::Kind::Line, s, pen, {}, {}, 0, {}, {}, false}); }
    void text(int x, int y, std::string t)
    {
        items.push_back({DrawItem::Kind::Text, {}, {}, {x, y}, std::move(t), colour, {}, {}, false});
    }
    void picture(const CRect& r, Picture p, bool stretched)
    {
        items.push_back({DrawItem::Kind::Picture, {}, {}, {}, {}, 0, r, p, stretched});
    }
    void button(DrawItem::Kind kind, const CRect& r) { items.push_back({kind, {}, {}, {}, {}, 0, r, {}, false}); }
    // Leaves the pen of bus B in hand, so a caller has to set its own pen before drawing more
    // lines.
    void buses(int rows, const LogPen& a, const LogPen& b)
    {
        const BusLines lines = Buses(rows);
        pen = a;
        for (const Segment& s : lines.a)
            line(s);
        pen = b;
        for (const Segment& s : lines.b)
            line(s);
    }
};

// The pen of a drop by its network state: `good` for 1, the fault pen for `fault`; another value
// keeps the pen in hand.
LogPen dropPen(std::int32_t state, std::int32_t fault, const LogPen& current)
{
    if (state == 1)
        return kGoodDropPen;
    if (state == fault)
        return kFaultDropPen;
    return current;
}

// A unit's two drops by its network states.
void drops(Builder& b, const CRect& icon, int row, std::int32_t netA, std::int32_t netB, std::int32_t fault)
{
    // The pen that net A leaves is the one in hand for net B. With fault -1, states -1 and 0 give
    // two fault drops, while 0 and 0 keep the good pen that OverviewTick sets before each station.
    b.pen = dropPen(netA, fault, b.pen);
    b.line(DropA(icon, row));
    b.pen = dropPen(netB, fault, b.pen);
    b.line(DropB(icon, row));
}

std::size_t processCount(const ProbexModel& m) { return m.Database().listNodeProp.GetCount(); }

} // namespace

int OverviewRowCount(const ProbexModel& model)
{
    // A process station and its partner share one slot, so the sum counts list records, not icons.
    const auto slots = processCount(model) + model.Database().listOSNodeProp.GetCount();
    return RowCountFor(static_cast<int>(slots), kSlotsPerRow);
}

DrawList OverviewPaint(const ProbexModel& model)
{
    Builder b;
    b.buses(OverviewRowCount(model), kBusPenA, kBusPenB);
    // Needed because buses leaves the pen of bus B in hand.
    b.pen = kDefaultPen;
    const PointDatabase& db = model.Database();
    int k = 0;
    for (const auto& node : db.listNodeProp) {
        const Slot slot = OverviewSlot(k++);
        // A null record still takes its slot and shows as number 0, so the stations after it keep
        // their places and the row count stays right.
        const std::int32_t n = node ? node->m_station : 0;
        const CRect unit = UnitIcon(slot), partner = PartnerIcon(slot);
        b.picture(unit, Picture::Grey, true);
        b.text(unit.left + 15, unit.bottom + 4, std::to_string(n));
        b.line(DropA(unit, slot.row));
        b.line(DropB(unit, slot.row));
        b.picture(partner, Picture::Grey, true);
        b.text(partner.left + 15, partner.bottom + 4, std::to_string(n + kPartnerNumberOffset));
        b.line(DropA(partner, slot.row));
        b.line(DropB(partner, slot.row));
    }
    // The count k runs on from the process stations: with three of them the first operator station
    // gets slot 3.
    for (const auto& os : db.listOSNodeProp) {
        const Slot slot = OverviewSlot(k++);
        const CRect icon = UnitIcon(slot);
        b.picture(icon, Picture::Computer, true);
        b.text(icon.left, icon.bottom + 4, os && os->m_stationKind == 0 ? "工程师站" : "操作员站");
        b.line(DropA(icon, slot.row));
        b.line(DropB(icon, slot.row));
    }
    return b.items;
}

// Gives the overview with its current states. The slots are counted as in OverviewPaint, so each
// picture falls on the place laid out there.
DrawList OverviewTick(const ProbexModel& model)
{
    Builder b;
    b.colour = kNetAColour;
    b.text(kBusLeftA, 30, std::to_string(model.NetA()));
    b.colour = kNetBColour;
    b.text(kBusLeftA, 75, std::to_string(model.NetB()));
    b.buses(OverviewRowCount(model), kBusPenA, kBusPenB);

    const PointDatabase& db = model.Database();
    b.pen = kGoodDropPen;
    int k = 0;
    for (std::size_t i = 0; i < db.listNodeProp.GetCount(); ++i) {
        const CNodeProp* node = db.listNodeProp.GetAt(i);
        const Slot slot = OverviewSlot(k++);
        const std::int32_t n = node ? node->m_station : 0;
        // Index i of the node list is also the index of the state copies; a station without a copy
        // gets a default record. The conditional yields a temporary, which the reference keeps
        // alive for this pass of the loop.
        const StationStateRecord& r = i < model.StationCopies().size() ? model.StationCopies()[i] : StationStateRecord{};
        // The left icon is the station's own number and the right one that number plus the offset.
        // A master address above the offset therefore means that the right-hand unit is the
        // master, and the two icons exchange their states.
        const bool unitIsMaster = r.MasterAddress <= kPartnerNumberOffset;
        const CRect unit = UnitIcon(slot), partner = PartnerIcon(slot);
        const bool outside = n == kOutsideDataStation;

        b.pen = kGoodDropPen;
        b.picture(unit, unitIsMaster ? UnitPicture(r.MasterState, true) : UnitPicture(r.StandbyState, false), false);
        b.text(unit.left + 15, unit.bottom + 4, outside ? "外部数据" : std::to_string(n));
        // The states follow the role, not the place on the screen, and so does the fault value: 0
        // for a master's networks, -1 for a standby's.
        if (unitIsMaster)
            drops(b, unit, slot.row, r.MasterNetA, r.MasterNetB, 0);
        else if (!outside)
            drops(b, unit, slot.row, r.StandbyNetA, r.StandbyNetB, -1);
        if (outside) {
            // No partner and no link; of the drops only the master unit's.
            if (!unitIsMaster)
                drops(b, partner, slot.row, r.MasterNetA, r.MasterNetB, 0);
            continue;
        }

        // Set again because the first unit's drops may have left the fault pen, which an unlisted
        // state of the partner would then keep.
        b.pen = kGoodDropPen;
        b.picture(partner, unitIsMaster ? UnitPicture(r.StandbyState, false) : UnitPicture(r.MasterState, true), false);
        b.text(partner.left + 15, partner.bottom + 4, std::to_string(n + kPartnerNumberOffset));
        if (unitIsMaster)
            drops(b, partner, slot.row, r.StandbyNetA, r.StandbyNetB, -1);
        else
            drops(b, partner, slot.row, r.MasterNetA, r.MasterNetB, 0);

        // The link: normal, then files differing, then fault; the last drawn shows.
        const int y = (unit.top + unit.bottom) / 2 - 5;
        // The link runs five units above the middle of the icons: with a top of 100 and a bottom
        // of 132, y is 116 - 5 = 111.
        const Segment link{{unit.right, y}, {partner.left - 1, y}};
        // A link state that is neither normal nor fault adds no line of its own; without a file
        // difference the list then holds no link for this pair.
        if (r.LinkState == protocol::kLinkNormal) {
            b.pen = kLinkNormalPen;
            b.line(link);
        }
        if (r.FileDiff1 != 0 || r.FileDiff2 == 1) {
            b.pen = kLinkFilesDifferPen;
            b.line(link);
        }
        if (r.LinkState == protocol::kLinkFault) {
            b.pen = kLinkFaultPen;
            b.line(link);
        }
    }
    for (std::size_t j = 0; j < db.listOSNodeProp.GetCount(); ++j) {
        const COSNodeProp* os = db.listOSNodeProp.GetAt(j);
        const Slot slot = OverviewSlot(k++);
        const CRect icon = UnitIcon(slot);
        const OperatorStationRuntime s =
            j < model.OperatorStations().size() ? model.OperatorStations()[j] : OperatorStationRuntime{};
        b.picture(icon, Picture::Computer, false);
        const std::int32_t number = os ? os->m_number : 0;
        // A null record shows as "OS:0".
        b.text(icon.left, icon.bottom + 4, (os && os->m_stationKind == 0 ? "ES:" : "OS:") + std::to_string(number));
        // A network card is drawn on the drop of the network it reports, not by its own number:
        // with NetA 3 and NetB 4, a first card on net 4 draws drop B. A card on neither network
        // draws nothing. Here every state but 1 counts as a fault, unlike in dropPen.
        const auto card = [&](std::int32_t state, std::int32_t net) {
            b.pen = state == 1 ? kGoodDropPen : kFaultDropPen;
            if (net == model.NetA())
                b.line(DropA(icon, slot.row));
            else if (net == model.NetB())
                b.line(DropB(icon, slot.row));
        };
        card(s.Nic1State, s.Nic1Net);
        card(s.Nic2State, s.Nic2Net);
    }
    return b.items;
}

// Returns indexes into the whole card list, not card numbers, because CardTick looks up the card
// flags with the same index. Null records are left out, and the callers rely on that when they
// dereference the entries unchecked. Cards beyond kMaxLaidOutCards are dropped.
std::vector<std::size_t> StationCards(const ProbexModel& model, std::int32_t station)
{
    std::vector<std::size_t> cards;
    const CCardPropList& list = model.Database().listCardProp;
    for (std::size_t i = 0; i < list.GetCount() && cards.size() < static_cast<std::size_t>(kMaxLaidOutCards); ++i)
        if (list.GetAt(i) && list.GetAt(i)->m_station == station)
            cards.push_back(i);
    return cards;
}

int CardRowCount(const ProbexModel& model, std::int32_t station)
{
    return RowCountFor(static_cast<int>(StationCards(model, station).size()), kCardsPerRow);
}

std::string CardPrefix(std::int32_t cardKind)
{
    // Kinds count from 1, so kind 3 reads entry 2, "TC:". The range test keeps the index inside
    // the table; any other kind gets no prefix, and its label is the bare card number.
    static const char* const prefixes[] = {"AI:", "RT:", "TC:", "AO:", "DI:", "DO:"};
    return cardKind >= 1 && cardKind <= 6 ? prefixes[cardKind - 1] : "";
}

namespace {

// The header of the card view: the station and its address (of its last node record).
void cardHeader(Builder& b, const ProbexModel& model, std::int32_t station)
{
    std::string address;
    for (const auto& node : model.Database().listNodeProp)
        if (node && node->m_station == station)
            address = node->m_address;
    b.colour = kDefaultText;
    b.text(kBackRect.right + 10, kBackRect.top + 7, "站号：" + std::to_string(station));
    b.text(150, kBackRect.top + 7, "IP地址：" + address);
}

void cardLabel(Builder& b, const CCardProp& card, const CRect& icon)
{
    b.text(icon.left + 5, icon.bottom, CardPrefix(card.m_cardKind) + std::to_string(card.m_cardNumber));
}

} // namespace

DrawList CardPaint(const ProbexModel& model, std::int32_t station)
{
    Builder b;
    cardHeader(b, model, station);
    b.button(DrawItem::Kind::Button, kBackRect);
    b.text(kBackRect.left + 7, kBackRect.top + 7, "返回");
    b.text(30, 75, "B网");
    b.buses(CardRowCount(model, station), kBusPenA, kBusPenB);
    b.pen = kDefaultPen;
    int k = 0;
    // Here i is the card's index in the list and k its place on the screen: cards at indexes 4 and
    // 9 take slots 0 and 1.
    for (const std::size_t i : StationCards(model, station)) {
        const Slot slot = CardSlot(k++);
        const CRect icon = CardIcon(slot);
        cardLabel(b, *model.Database().listCardProp.GetAt(i), icon);
        b.picture(icon, Picture::Card, true);
        b.line(DropA(icon, slot.row));
        b.line(DropB(icon, slot.row));
    }
    return b.items;
}

// Walks StationCards in the same order as CardPaint, so every state falls on the icon laid out for
// its card.
DrawList CardTick(const ProbexModel& model, std::int32_t station)
{
    Builder b;
    cardHeader(b, model, station);
    b.button(DrawItem::Kind::RaisedButton, kBackRect);
    b.text(kBackRect.left + 7, kBackRect.top + 7, "返回");
    b.text(20, 53, "CanA");
    b.text(30, 75, "CanB");

    const StationStateRecord& r = model.Station(station);
    const BusLines lines = Buses(CardRowCount(model, station));
    b.pen = kBusPenA;
    if (r.CanA == 0)
        b.pen = kBusFaultPen;
    for (const Segment& s : lines.a)
        b.line(s);
    // A CanB value other than 0 and 1 keeps the pen that bus A was drawn with.
    if (r.CanB == 1)
        b.pen = kBusPenB;
    else if (r.CanB == 0)
        b.pen = kBusFaultPen;
    for (const Segment& s : lines.b)
        b.line(s);

    int k = 0;
    for (const std::size_t i : StationCards(model, station)) {
        const Slot slot = CardSlot(k++);
        const CRect icon = CardIcon(slot);
        const CCardProp& card = *model.Database().listCardProp.GetAt(i);
        // A card without flags counts as 0: it is labelled as not matching, and both its drops get
        // the fault pen.
        const std::int32_t f = i < model.CardFlags().size() ? model.CardFlags()[i] : 0;
        cardLabel(b, card, icon);
        if ((f & kCardMatches) == 0)
            b.text(icon.left, icon.bottom + 15, "不匹配");
        b.picture(icon, Picture::Card, false);
        // The good bit is tested first, so a card whose active bit is set without it is still
        // drawn as a fault.
        const auto link = [](std::int32_t flags, std::int32_t good, std::int32_t active) {
            if ((flags & good) == 0)
                return kCardFaultPen;
            return (flags & active) != 0 ? kCardActivePen : kCardGoodPen;
        };
        b.pen = link(f, kCardCanAGood, kCardCanAActive);
        b.line(DropA(icon, slot.row));
        b.pen = link(f, kCardCanBGood, kCardCanBActive);
        b.line(DropB(icon, slot.row));
    }
    return b.items;
}

} // namespace dcs::diagnosis
