// The display's geometry and pictures without pixels: rows, slots, icons and connectors; the unit
// pictures by state and role; drops, link and labels of the overview's tick; the card view's
// drops and marks; the channel table's rows.
#include "diagnosis/model/probex_channels.h"
#include "diagnosis/model/probex_drawing.h"

#include "platform/ipc/testing/scratch_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace dcs;
using namespace dcs::diagnosis;

namespace {

class NoLog : public Log {
public:
    void Show(const Message&) override {}
};

TEST(ProbexLayout, RowsSlotsIconsAndConnectors)
{
    EXPECT_EQ(RowCountFor(5 + 0, kSlotsPerRow), 2);
    const BusLines buses = Buses(2);
    // Two A lines and one connector at the right; the same for B.
    ASSERT_EQ(buses.a.size(), 3u);
    EXPECT_EQ(buses.a[0], (Segment{{20, 50}, {1100, 50}}));
    EXPECT_EQ(buses.a[1], (Segment{{20, 170}, {1100, 170}}));
    EXPECT_EQ(buses.a[2], (Segment{{1100, 50}, {1100, 170}}));
    EXPECT_EQ(buses.b[2], (Segment{{1120, 70}, {1120, 190}}));
    EXPECT_EQ(Buses(3).a[4], (Segment{{20, 170}, {20, 290}})) << "after an odd row at the left";

    const Slot six = OverviewSlot(6);
    EXPECT_EQ(six, (Slot{1, 1}));
    EXPECT_EQ(UnitIcon(six), (CRect{258, 220, 298, 260}));
    EXPECT_EQ(PartnerIcon(six), (CRect{328, 220, 368, 260}));
    EXPECT_EQ(DropA(UnitIcon(six), 1), (Segment{{270, 170}, {270, 220}}));
    EXPECT_EQ(DropB(UnitIcon(six), 1), (Segment{{285, 190}, {285, 220}}));
    EXPECT_EQ(DropA(PartnerIcon(six), 1).from.x, 340);
    EXPECT_EQ(OverviewScrollSize(2), (CPoint{1024, 390}));

    EXPECT_EQ(RowCountFor(8, kCardsPerRow), 2);
    EXPECT_EQ(CardIcon(CardSlot(7)), (CRect{58, 220, 98, 260}));
    EXPECT_EQ(CardIcon(CardSlot(1)), (CRect{188, 100, 228, 140}));
    EXPECT_EQ(DropB(CardIcon(CardSlot(1)), 0).from.x, 215);
    EXPECT_EQ(CardScrollSize(2), (CPoint{800, 440}));
}

TEST(ProbexLayout, UnitPictures)
{
    const std::tuple<std::int32_t, Picture, Picture> table[] = {
        {-1, Picture::Red, Picture::Red},    {1, Picture::Olive, Picture::Olive}, {2, Picture::Green, Picture::Blue},
        {4, Picture::Olive, Picture::Olive}, {5, Picture::Green, Picture::Olive}, {0, Picture::Grey, Picture::Grey},
        {3, Picture::Grey, Picture::Grey},
    };
    for (const auto& [state, master, standby] : table) {
        EXPECT_EQ(UnitPicture(state, true), master) << state;
        EXPECT_EQ(UnitPicture(state, false), standby) << state;
    }
}

// Process stations 2, 50 and 3 (station 2 with eight cards), an operator station with its
// network cards, the base address 10.1.212.7.
struct Plant {
    ipctest::ScratchSession session;
    NoLog log;
    ProbexModel model;
    Plant()
    {
        PointDatabase db;
        db.networkAddress = "10.1.212.7";
        for (std::int32_t n : {2, 50, 3}) {
            auto node = std::make_shared<CNodeProp>();
            node->m_station = n;
            node->m_address = "10.1.212." + std::to_string(n);
            db.listNodeProp.AddTail(node);
        }
        auto os = std::make_shared<COSNodeProp>();
        os->m_number = 7;
        os->m_stationKind = 1;
        db.listOSNodeProp.AddTail(os);
        for (std::int32_t c = 1; c <= 8; ++c) {
            auto card = std::make_shared<CCardProp>();
            card->m_station = 2;
            card->m_cardNumber = c;
            card->m_cardKind = c == 1 ? 1 : 5;
            card->m_word1 = 0x200 + c;
            db.listCardProp.AddTail(card);
        }
        for (int i = 0; i < 17; ++i) {
            auto ai = std::make_shared<CDataAI>();
            ai->m_station = 2;
            ai->m_cardNumber = 1;
            ai->m_tag = "AI" + std::to_string(i);
            ai->m_word1 = i;
            db.listDataAI.AddTail(ai);
        }
        db.recordCounts[0] = 3;
        savePointDatabase(db, pointDatabasePath(session.dir()));
        model.Load(session.dir(), log);
    }
    // The area with the three blocks and the operator station.
    void state(std::vector<protocol::NetworkStateBlock> blocks, protocol::OperatorStationState os = {})
    {
        Bytes area(protocol::kNetworkStateAreaSize);
        protocol::encodeNetworkState(area, {1, 1}, blocks, std::vector{os});
        model.OnNSGetData(area);
        model.TickDerivations();
    }
};

protocol::NetworkStateBlock block(std::int32_t station, std::int32_t master, std::int32_t standby,
                                  std::int32_t masterAddress)
{
    protocol::NetworkStateBlock b;
    b.station = station;
    b.word1 = master;
    b.redundancy = standby;
    b.addressNumber = masterAddress;
    b.networkA = b.networkB = b.online = 1;
    b.partnerNetworkA = b.partnerNetworkB = 1;
    b.canA = b.canB = 1;
    b.linkState = 1;
    return b;
}

std::vector<const DrawItem*> ofKind(const DrawList& items, DrawItem::Kind kind)
{
    std::vector<const DrawItem*> out;
    for (const DrawItem& i : items)
        if (i.kind == kind)
            out.push_back(&i);
    return out;
}

const DrawItem* textAt(const DrawList& items, CPoint at)
{
    for (const DrawItem& i : items)
        if (i.kind == DrawItem::Kind::Text && i.at == at)
            return &i;
    return nullptr;
}

const DrawItem* lineFrom(const DrawList& items, CPoint from, std::size_t nth = 0)
{
    for (const DrawItem& i : items)
        if (i.kind == DrawItem::Kind::Line && i.line.from == from && nth-- == 0)
            return &i;
    return nullptr;
}

TEST(ProbexOverview, TickPicturesByStateRoleAndLink)
{
    Plant p;
    // Station 2: state 2, master is the unit; station 3: state 5, master is the partner (53).
    auto two = block(2, 2, 2, 2);
    two.partnerNetworkB = -1;
    auto three = block(3, 5, 5, 53);
    three.linkState = -1;
    three.fileDiff1 = 1;
    auto outside = block(50, 2, -1, 50);
    p.state({two, outside, three}, {0, 1, 1, 212, 0, 213});
    const DrawList items = OverviewTick(p.model);

    EXPECT_EQ(textAt(items, {20, 30})->text, "212");
    EXPECT_EQ(textAt(items, {20, 30})->colour, Rgb(0, 128, 0));
    EXPECT_EQ(textAt(items, {20, 75})->text, "213");

    const auto pictures = ofKind(items, DrawItem::Kind::Picture);
    // Station 2: unit green, partner blue; station 50: one icon; station 3: unit olive (standby),
    // partner green (master); the operator station's computer.
    ASSERT_EQ(pictures.size(), 6u);
    EXPECT_EQ(pictures[0]->picture, Picture::Green);
    EXPECT_EQ(pictures[1]->picture, Picture::Blue);
    EXPECT_EQ(pictures[2]->picture, Picture::Green);
    EXPECT_EQ(pictures[2]->rect, UnitIcon({0, 1}));
    EXPECT_EQ(pictures[3]->picture, Picture::Olive);
    EXPECT_EQ(pictures[4]->picture, Picture::Green);
    EXPECT_EQ(pictures[5]->picture, Picture::Computer);
    EXPECT_FALSE(pictures[0]->stretched);

    EXPECT_EQ(textAt(items, {258 + 15, 144})->text, "外部数据");
    EXPECT_EQ(textAt(items, {258 + 15, 144})->colour, Rgb(0, 0, 255));
    EXPECT_EQ(textAt(items, {328 + 15, 144}), nullptr) << "station 50 has no partner";

    // Station 2's partner (standby): A good, B -1 dotted red.
    EXPECT_EQ(lineFrom(items, {128 + 12, 50})->pen, kGoodDropPen);
    EXPECT_EQ(lineFrom(items, {128 + 27, 70})->pen, kFaultDropPen);
    // Links: station 2 normal green; station 3 (link -1, files differ) yellow, then red on top.
    EXPECT_EQ(lineFrom(items, {98, 115})->pen, kLinkNormalPen);
    EXPECT_EQ(lineFrom(items, {498, 115}, 0)->pen, kLinkFilesDifferPen);
    EXPECT_EQ(lineFrom(items, {498, 115}, 1)->pen, kLinkFaultPen);
    EXPECT_EQ(lineFrom(items, {498, 115}, 2), nullptr);
    EXPECT_EQ(lineFrom(items, {298, 115}), nullptr) << "no link for station 50";

    // The operator station (slot 3): "OS:7", card 1 good on A, card 2 faulty on B.
    const CRect os = UnitIcon(OverviewSlot(3));
    EXPECT_EQ(textAt(items, {os.left, os.bottom + 4})->text, "OS:7");
    EXPECT_EQ(lineFrom(items, {os.left + 12, 50})->pen, kGoodDropPen);
    EXPECT_EQ(lineFrom(items, {os.left + 27, 70})->pen, kFaultDropPen);

    // The paint: grey units labelled n and n + 50, black drops, the station kind.
    const DrawList paint = OverviewPaint(p.model);
    EXPECT_EQ(ofKind(paint, DrawItem::Kind::Picture)[3]->picture, Picture::Grey);
    EXPECT_EQ(textAt(paint, {328 + 15, 144})->text, "100");
    EXPECT_EQ(lineFrom(paint, {70, 50})->pen, kDefaultPen);
    EXPECT_EQ(textAt(paint, {os.left, os.bottom + 4})->text, "操作员站");
}

TEST(ProbexOverview, MasterAddressAboveFiftySwapsTheRolesAndFilesDifferShowYellow)
{
    Plant p;
    auto three = block(3, 2, 2, 3);
    three.fileDiff1 = 4;
    p.state({block(2, 2, 2, 52), block(50, 2, -1, 50), three});
    const DrawList items = OverviewTick(p.model);
    const auto pictures = ofKind(items, DrawItem::Kind::Picture);
    EXPECT_EQ(pictures[0]->picture, Picture::Blue) << "unit 2 is the standby";
    EXPECT_EQ(pictures[1]->picture, Picture::Green) << "unit 52 is the master";
    // Link 1 with the files differing: normal, then yellow on top.
    EXPECT_EQ(lineFrom(items, {498, 115}, 0)->pen, kLinkNormalPen);
    EXPECT_EQ(lineFrom(items, {498, 115}, 1)->pen, kLinkFilesDifferPen);
    EXPECT_EQ(lineFrom(items, {498, 115}, 2), nullptr);
}

TEST(ProbexCardView, CardsRowsDropsAndMarks)
{
    Plant p;
    auto two = block(2, 2, 2, 2);
    two.itemCount = 2;
    two.cards = {{0x201, 0x1C}, {0x202, 0}};
    p.state({two, block(50, 2, -1, 50), block(3, 2, 2, 3)});
    EXPECT_EQ(StationCards(p.model, 2).size(), 8u);
    EXPECT_EQ(CardRowCount(p.model, 2), 2);
    const DrawList tick = CardTick(p.model, 2);
    EXPECT_EQ(textAt(tick, {60, 12})->text, "站号：2");
    EXPECT_EQ(textAt(tick, {150, 12})->text, "IP地址：10.1.212.2");
    EXPECT_EQ(textAt(tick, {63, 140})->text, "AI:1");
    EXPECT_EQ(textAt(tick, {193, 140})->text, "DI:2");
    // 0x1C: CAN A active green, CAN B dotted red, matched; 0: both red and "不匹配".
    EXPECT_EQ(lineFrom(tick, {70, 50})->pen, kCardActivePen);
    EXPECT_EQ(lineFrom(tick, {85, 70})->pen, kCardFaultPen);
    EXPECT_EQ(textAt(tick, {58, 155}), nullptr);
    EXPECT_EQ(lineFrom(tick, {200, 50})->pen, kCardFaultPen);
    EXPECT_EQ(textAt(tick, {188, 155})->text, "不匹配");
    EXPECT_EQ(ofKind(tick, DrawItem::Kind::Picture)[7]->rect, (CRect{58, 220, 98, 260}));
    EXPECT_EQ(lineFrom(tick, {20, 50})->pen, kBusPenA);

    // A silent station: both buses red.
    auto silent = two;
    silent.online = 0;
    p.state({silent, block(50, 2, -1, 50), block(3, 2, 2, 3)});
    const DrawList dark = CardTick(p.model, 2);
    EXPECT_EQ(lineFrom(dark, {20, 50})->pen, kBusFaultPen);
    EXPECT_EQ(lineFrom(dark, {40, 70})->pen, kBusFaultPen);

    // The channel table: the first 16 of the card's 17 points; "超时" while silent.
    const auto rows = CollectChannels(p.model, 2, 1, 1);
    ASSERT_EQ(rows.size(), kChannelRows);
    EXPECT_EQ(rows[15].name, "AI15");
    EXPECT_EQ(rows[15].address, 15);
    EXPECT_EQ(ChannelValueText(rows[0], false), "超时");
    EXPECT_EQ(ChannelValueText(rows[0], true), " 0.00");
    EXPECT_TRUE(CollectChannels(p.model, 2, 1, 7).empty());
}

} // namespace
