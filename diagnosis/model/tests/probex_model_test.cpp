// Probex's model against a point database built here and state-area bytes written word by word:
// the loading, the state copy field by field and its bad cases, the live values and the tick's
// derivations.
#include "diagnosis/model/probex_model.h"

#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::diagnosis;

namespace {

// Tests the model through its public calls, against a database file that is really written and
// read back. plant() makes the database, Loaded saves it in a scratch session folder and loads the
// model from there, and block() and threeStations() lay out the state bytes that OnNSGetData
// walks. The state tests load first, then hand over an area, and call TickDerivations when they
// want the values derived from the copied records. RefreshPointValues is driven on its own with
// hand-filled point areas. KeptLog keeps the text of each message, so that a silent load can be
// told from a reported one.
class KeptLog : public Log {
public:
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
};

// Three process stations 1, 2 and 3 (station 2 with cards 0x201 and 0x202, station 3 with card
// 0x301), an engineer station 4 and an operator station 5, on the base address 10.1.212.7.
PointDatabase plant(std::int32_t headerCount = 3)
{
    PointDatabase db;
    db.networkAddress = "10.1.212.7";
    for (std::int32_t n : {1, 2, 3}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = n;
        node->m_address = "10.1.212." + std::to_string(n);
        db.listNodeProp.AddTail(node);
    }
    for (std::int32_t n : {4, 5}) {
        auto os = std::make_shared<COSNodeProp>();
        os->m_number = n;
        // Number 4 gives kind 0, the engineer station, and number 5 gives kind 1, the operator
        // station.
        os->m_stationKind = n - 4;
        db.listOSNodeProp.AddTail(os);
    }
    const std::pair<std::int32_t, std::int32_t> cards[] = {{2, 0x201}, {2, 0x202}, {3, 0x301}};
    // Card numbers run on across the stations as 1, 2, 3, and CardFlags() is expected in this
    // order. The key in m_word1 is what ties a card to its entry in the state area.
    std::int32_t number = 1;
    for (const auto& [station, key] : cards) {
        auto card = std::make_shared<CCardProp>();
        card->m_station = station;
        card->m_cardNumber = number++;
        card->m_word1 = key;
        db.listCardProp.AddTail(card);
    }
    for (int i = 0; i < 3; ++i) {
        db.listDataAI.AddTail(std::make_shared<CDataAI>());
        db.listDataDI.AddTail(std::make_shared<CDataDI>());
    }
    // The header's station count is set apart from the list, which has three nodes whatever is
    // passed, so that a test can make the two disagree.
    db.recordCounts[0] = headerCount;
    db.recordCounts[1] = 2;
    db.recordCounts[2] = 3;
    return db;
}

// A model just after loading a saved copy of the given database. Members are destroyed in reverse
// order, so the model goes before the log and the session. The check in the constructor is an
// EXPECT because gtest's ASSERT macros return from the function and cannot be used in a
// constructor.
struct Loaded {
    ipctest::ScratchSession session;
    KeptLog log;
    ProbexModel model;
    explicit Loaded(const PointDatabase& db)
    {
        savePointDatabase(db, pointDatabasePath(session.dir()));
        EXPECT_TRUE(model.Load(session.dir(), log).ok());
    }
};

// A station block word by word.
void block(ByteWriter& w, std::vector<std::int32_t> head, std::vector<std::pair<std::int32_t, std::int32_t>> cards,
           std::vector<std::int32_t> closing)
{
    // The eleven head words are station number, master state, standby state, master address,
    // master net A and B, online, standby net A and B, CAN A and B. With the count, two words per
    // card and three closing words, a block takes 15 words plus 2 per card: 15, 19 and 17 for
    // stations 1, 2 and 3.
    for (std::int32_t v : head)
        w.i32(v);
    // Taken from the list itself, so the count agrees with the entries that follow; the bad counts
    // are patched into the finished bytes instead.
    w.i32(static_cast<std::int32_t>(cards.size()));
    for (const auto& [key, flags] : cards) {
        w.i32(key);
        w.i32(flags);
    }
    // The two file difference words and the link state. They come after the cards, so their place
    // depends on the count.
    for (std::int32_t v : closing)
        w.i32(v);
}

// Stations 1 (no cards), 2 (two) and 3 (one), then the two operator stations.
Bytes threeStations()
{
    ByteWriter w;
    // Two header words, 8 bytes, stand before the first block; the first of them is read back as
    // networkA.
    w.i32(1);
    w.i32(0);
    block(w, {1, 2, -1, 1, 1, 1, 1, -1, -1, 1, 1}, {}, {0, 0, 1});
    block(w, {2, 5, 2, 52, 1, 0, 1, 1, 0, 1, 0}, {{0x201, 0x1D}, {0x202, 0x0C}}, {7, 1, -1});
    block(w, {3, 4, 1, 3, 0, 1, 1, 0, 1, 0, 1}, {{0x301, 0x10}}, {0, 1, 1});
    // Six words per operator station. The leading 99 and 98 appear in no expected record; the
    // other five fill an OperatorStationRuntime in order. The whole area is 2 + 15 + 19 + 17 + 12
    // = 65 words, or 260 bytes.
    for (std::int32_t v : {99, 1, 1, 212, 0, 213, 98, 0, 0, 213, 1, 212})
        w.i32(v);
    return w.take();
}

TEST(ProbexModelLoading, RecordsAndRunTimeMembersAtLoad)
{
    Loaded l(plant());
    const ProbexModel& m = l.model;
    EXPECT_EQ(m.NetA(), 212);
    EXPECT_EQ(m.NetB(), 213);
    EXPECT_EQ(m.StationNumbers(), (std::vector<std::int32_t>{1, 2, 3}));
    const StationStateRecord& r = m.Station(2);
    EXPECT_EQ(r.StationNo, 2);
    EXPECT_EQ(r.NetASilence, 4);
    EXPECT_EQ(r.NetBSilence, 4);
    EXPECT_EQ(r.OnlineSilence, 4);
    EXPECT_EQ(r.MasterNetA, 0);
    EXPECT_EQ(r.MasterNetB, 0);
    EXPECT_EQ(r.AddressText, "10.1.212.2");
    EXPECT_EQ(r.MasterState, -1);
    EXPECT_EQ(r.StandbyState, -1);
    EXPECT_EQ(r.StandbyNetA, -1);
    EXPECT_EQ(r.StandbyNetB, -1);
    EXPECT_EQ(r.Online, 0);
    EXPECT_EQ(r.MasterAddress, 0);
    EXPECT_EQ(r.CardCount, 0);
    // The leading 1 is a start value and not the owner's number: it stands in station 2's record
    // too.
    EXPECT_EQ(r.Cards[0], (CardStateEntry{1, 0, 0}));
    EXPECT_EQ(r.Cards[99], (CardStateEntry{1, 0, 0}));
    EXPECT_EQ(r.CanA, 0);
    EXPECT_EQ(r.CanB, 0);
    EXPECT_EQ(r.LinkState, 1);
    EXPECT_EQ(r.FileDiff1, 0);
    EXPECT_EQ(r.FileDiff2, 0);
    ASSERT_EQ(m.OperatorStations().size(), 2u);
    EXPECT_EQ(m.OperatorStations()[1], (OperatorStationRuntime{0, 0, 212, 0, 213}));
    EXPECT_EQ(m.CardFlags(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(m.Points(IoPointKind::AI).size(), 3u);
    EXPECT_TRUE(l.log.lines.empty());
}

TEST(ProbexModelLoading, TheStationTableIsNoLongerThanTheHeaderCountOrTheList)
{
    {
        Loaded l(plant(2));
        EXPECT_EQ(l.model.StationNumbers(), (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(l.model.Station(3).StationNo, 0) << "station 3 is not in the table";
    }
    // 7 exceeds the three listed nodes and gives 3 stations, -1 gives none. Neither makes the load
    // fail, since Loaded expects ok() in both rounds.
    for (std::int32_t count : {7, -1}) {
        Loaded l(plant(count));
        EXPECT_EQ(l.model.StationNumbers().size(), count < 0 ? 0u : 3u) << count;
    }
}

TEST(ProbexModelLoading, MissingOrDamagedDatabaseGivesTheEmptyModel)
{
    ipctest::ScratchSession session;
    KeptLog log;
    ProbexModel m;
    EXPECT_EQ(m.Load(session.dir(), log).status, LoadResult::Status::NotFound);
    EXPECT_TRUE(log.lines.empty()) << "no message for a missing database";
    EXPECT_TRUE(m.StationNumbers().empty());
    EXPECT_EQ(m.NetA(), 0);
    EXPECT_EQ(m.NetB(), 0);

    // A good load, then a damaged file: the lists are emptied and one line names file and offset.
    const auto file = pointDatabasePath(session.dir());
    savePointDatabase(plant(), file);
    ASSERT_TRUE(m.Load(session.dir(), log).ok());
    Bytes bytes = readFile(file);
    bytes.resize(bytes.size() / 2);
    writeFileAtomic(file, bytes);
    // The same model object is loaded again, so the empty lists below show that the stations of
    // the good load were dropped and not left behind.
    EXPECT_EQ(m.Load(session.dir(), log).status, LoadResult::Status::Damaged);
    EXPECT_TRUE(m.StationNumbers().empty());
    EXPECT_TRUE(m.OperatorStations().empty());
    EXPECT_EQ(m.Station(1).StationNo, 0);
    // All three loads shared this log, so a single line also means that the good load reported
    // nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(file.string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("offset"), std::string::npos) << log.lines[0];
}

TEST(ProbexModelStateCopy, HandBuiltAreaGivesTheRecordsFieldByField)
{
    Loaded l(plant());
    const Bytes area = threeStations();
    l.model.OnNSGetData(area);
    const ProbexModel& m = l.model;
    EXPECT_EQ(m.Header().networkA, 1);

    const StationStateRecord& one = m.Station(1);
    EXPECT_EQ(one.MasterState, 2);
    EXPECT_EQ(one.StandbyState, -1);
    EXPECT_EQ(one.MasterAddress, 1);
    EXPECT_EQ(one.CardCount, 0);
    EXPECT_EQ(one.LinkState, 1);

    const StationStateRecord& two = m.Station(2);
    EXPECT_EQ(two.StationNo, 2);
    EXPECT_EQ(two.MasterState, 5);
    EXPECT_EQ(two.StandbyState, 2);
    EXPECT_EQ(two.MasterAddress, 52);
    EXPECT_EQ(two.MasterNetA, 1);
    EXPECT_EQ(two.MasterNetB, 0);
    EXPECT_EQ(two.Online, 1);
    EXPECT_EQ(two.StandbyNetA, 1);
    EXPECT_EQ(two.StandbyNetB, 0);
    EXPECT_EQ(two.CanA, 1);
    EXPECT_EQ(two.CanB, 0);
    EXPECT_EQ(two.CardCount, 2);
    // An entry in the area has only key and flags; the first field is the number of the station
    // whose block holds it.
    EXPECT_EQ(two.Cards[0], (CardStateEntry{2, 0x201, 0x1D}));
    EXPECT_EQ(two.Cards[1], (CardStateEntry{2, 0x202, 0x0C}));
    EXPECT_EQ(two.Cards[2], (CardStateEntry{1, 0, 0})) << "entries past the count keep their values";
    EXPECT_EQ(two.FileDiff1, 7);
    EXPECT_EQ(two.FileDiff2, 1);
    EXPECT_EQ(two.LinkState, -1);
    EXPECT_EQ(two.AddressText, "10.1.212.2") << "the address text is not in the area";

    const StationStateRecord& three = m.Station(3);
    EXPECT_EQ(three.MasterState, 4);
    EXPECT_EQ(three.StandbyState, 1);
    EXPECT_EQ(three.MasterNetA, 0);
    EXPECT_EQ(three.MasterNetB, 1);
    EXPECT_EQ(three.CanB, 1);
    EXPECT_EQ(three.Cards[0], (CardStateEntry{3, 0x301, 0x10}));
    EXPECT_EQ(three.FileDiff1, 0);
    EXPECT_EQ(three.FileDiff2, 1);
    EXPECT_EQ(three.LinkState, 1);

    ASSERT_EQ(m.OperatorStations().size(), 2u);
    EXPECT_EQ(m.OperatorStations()[0], (OperatorStationRuntime{1, 1, 212, 0, 213}));
    EXPECT_EQ(m.OperatorStations()[1], (OperatorStationRuntime{0, 0, 213, 1, 212}));
}

TEST(ProbexModelStateCopy, BadCountsAndCutWalksLeaveTheLaterRecords)
{
    // Word offsets in threeStations(): station 2's block starts at word 2 + 15, its count at +11.
    constexpr std::size_t kSecondBlock = 4 * (2 + 15);
    // In bytes, the block starts at 4 * 17 = 68 and its count stands at 68 + 44 = 112.
    constexpr std::size_t kSecondCount = kSecondBlock + 4 * 11;
    // One way to disturb the walk and how far the copy must still get. Zero means "leave alone" in
    // the numeric inputs, so station number 0 has to be written as -100 and is turned into 0 when
    // the database is built.
    struct Case {
        const char* name;
        std::int32_t tableStation; // the second station's number in the database (0: keep 2)
        std::size_t patchAt;       // a word to patch (0: none)
        std::int32_t patch;
        std::size_t cut;            // the view's length (0: the whole 50000 bytes)
        bool laterCopied;           // station 3 copied
        std::size_t operatorsCopied; // of the two operator stations
    };
    const Bytes whole = threeStations();
    // The first cut, at byte 98, falls in the eighth head word of station 2. The second leaves 250
    // of 260 bytes: the last operator record starts at byte 236 and has only 14 of its 24 bytes,
    // so one operator station is copied.
    const Case cases[] = {
        {"station 0 in the table: passed over", -100, 0, 0, 0, true, 2},
        {"station 101 in the table: passed over", 101, 0, 0, 0, true, 2},
        {"count -1 stops the walk", 0, kSecondCount, -1, 0, false, 0},
        {"count 101 stops the walk", 0, kSecondCount, 101, 0, false, 0},
        {"a walk cut by the view's end", 0, 0, 0, kSecondBlock + 30, false, 0},
        {"the operator section cut", 0, 0, 0, whole.size() - 10, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointDatabase db = plant();
        if (c.tableStation != 0)
            db.listNodeProp.GetAt(1)->m_station = c.tableStation == -100 ? 0 : c.tableStation;
        Loaded l(db);
        Bytes area = whole;
        // Grown to the full area size, so that without a cut the walk stops for the reason under
        // test and not because the bytes run out.
        area.resize(protocol::kNetworkStateAreaSize);
        if (c.patchAt != 0)
            storeLE<std::int32_t>(area.data() + c.patchAt, c.patch);
        // The cut must follow the growth, which would otherwise undo it.
        if (c.cut != 0)
            area.resize(c.cut);
        l.model.OnNSGetData(area);
        const ProbexModel& m = l.model;
        EXPECT_EQ(m.Station(1).MasterState, 2) << "the block before is copied";
        // 4 and 0x301 can only be found if the walk stepped over station 2's block by its true
        // length; -1 and 0 are the values from loading.
        EXPECT_EQ(m.Station(3).MasterState, c.laterCopied ? 4 : -1);
        EXPECT_EQ(m.Station(3).Cards[0].Key, c.laterCopied ? 0x301 : 0);
        if (c.tableStation == 0) {
            // A block is taken whole or not at all: with a bad count, station 2 keeps -1 although
            // its master state 5 stands before the count.
            EXPECT_EQ(m.Station(2).MasterState, c.laterCopied ? 5 : -1);
        }
        EXPECT_EQ(m.OperatorStations()[0].Online, c.operatorsCopied >= 1 ? 1 : 0);
        // The area gives this station 213 and loading gave it 212, so the value tells whether the
        // second record was copied.
        EXPECT_EQ(m.OperatorStations()[1].Nic1Net, c.operatorsCopied >= 2 ? 213 : 212);
    }
    // An absent or header-short area changes nothing.
    Loaded l(plant());
    l.model.OnNSGetData(ByteView());
    // Seven bytes are one short of the two header words.
    l.model.OnNSGetData(Bytes(7, 0xFF));
    EXPECT_EQ(l.model.Station(1).MasterState, -1);
}

TEST(ProbexModelTick, CardFlagsByKeyAndSilentStations)
{
    Loaded l(plant());
    ProbexModel& m = l.model;
    // Station 2's two entries hold key 0x201; the later one decides. Station 3's card is unmatched.
    ByteWriter w;
    w.zeros(8);
    block(w, {1, 2, -1, 1, 1, 1, 1, -1, -1, 1, 1}, {}, {0, 0, 1});
    block(w, {2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}, {{0x201, 0x1D}, {0x201, 0x0C}}, {0, 0, 1});
    block(w, {3, 2, 2, 3, 1, 1, 1, 1, 1, 1, 1}, {{0x301, 0x1F}}, {0, 0, 1});
    // Without an operator section the area ends with station 3's block, so the patches below count
    // from the end: the card key is 5 words back, the block's start 17 words back, and the online
    // word is word 6 of the block.
    Bytes area = w.take();
    m.OnNSGetData(area);
    m.TickDerivations();
    // Card 0x202 is in no entry and keeps the 0 from loading.
    EXPECT_EQ(m.CardFlags(), (std::vector<std::int32_t>{0x0C, 0, 0x1F}));
    ASSERT_EQ(m.StationCopies().size(), 3u);
    EXPECT_EQ(m.StationCopies()[1].MasterState, 2);

    // Station 3's card key no longer listed: the card keeps its earlier flags.
    storeLE<std::int32_t>(area.data() + area.size() - 20, 0x999);
    m.OnNSGetData(area);
    m.TickDerivations();
    EXPECT_EQ(m.CardFlags()[2], 0x1F);

    // Station 3 goes silent: CAN A and B and all its cards' flags 0, whatever the area says.
    storeLE<std::int32_t>(area.data() + area.size() - 4 * 17 + 4 * 6, 0);
    m.OnNSGetData(area);
    // The copy takes CAN A as the area has it, online or not; only the tick below sets it to 0.
    EXPECT_EQ(m.Station(3).CanA, 1);
    m.TickDerivations();
    EXPECT_EQ(m.Station(3).Online, 0);
    EXPECT_EQ(m.Station(3).CanA, 0);
    EXPECT_EQ(m.Station(3).CanB, 0);
    // Silence clears the 0x1F that an unlisted key had left in place, while station 2's cards keep
    // their flags.
    EXPECT_EQ(m.CardFlags(), (std::vector<std::int32_t>{0x0C, 0, 0}));
    EXPECT_EQ(m.StationCopies()[2].CanA, 1) << "the copy is taken before the silence is applied";
}

TEST(ProbexModelTick, RefreshPointValuesReadsRecordsByPosition)
{
    Loaded l(plant());
    ProbexModel& m = l.model;
    // AI records of 16 bytes: status 0x41 and 0x42 bad, 0x01 without 0x40 good.
    ByteWriter ai;
    // A two-byte count comes before the records, so this area is 2 + 3 * 16 = 50 bytes.
    ai.i16(3);
    const std::pair<std::int32_t, float> aiRecords[] = {{0x41, 1.5f}, {0x42, -2.0f}, {0x01, 3.25f}};
    for (const auto& [status, value] : aiRecords) {
        ai.i32(77); // the point number is not compared
        ai.i32(status);
        ai.f32(value);
        ai.i32(0);
    }
    // DI records of 14 bytes: 0x42 good, 0x41 bad; the value -1 sign-extended. Only two records:
    // the third point lies beyond this hand-filled area and keeps its value.
    ByteWriter di;
    di.i16(3);
    const std::pair<std::int32_t, std::int16_t> diRecords[] = {{0x42, 1}, {0x41, -1}};
    for (const auto& [status, value] : diRecords) {
        di.i32(0);
        di.i32(status);
        di.i16(value);
        di.i32(0);
    }
    // Held in named variables because the views only refer to these bytes, which must live until
    // the refresh has read them.
    const Bytes aiArea = ai.take(), diArea = di.take();
    PointAreaViews views{};
    views[static_cast<std::size_t>(IoPointKind::AI)] = aiArea;
    views[static_cast<std::size_t>(IoPointKind::DI)] = diArea;
    m.RefreshPointValues(views);
    // Bound by reference and read again after the second refresh, so the later checks see the
    // model's current points.
    const auto& a = m.Points(IoPointKind::AI);
    EXPECT_TRUE(a[0].bad);
    EXPECT_TRUE(a[1].bad);
    EXPECT_FALSE(a[2].bad);
    // 1.5, -2.0 and 3.25 are exact in a float, so widening them to double loses nothing.
    EXPECT_DOUBLE_EQ(a[0].value, 1.5);
    EXPECT_DOUBLE_EQ(a[1].value, -2.0);
    EXPECT_DOUBLE_EQ(a[2].value, 3.25);
    const auto& d = m.Points(IoPointKind::DI);
    // 0x42 is good here but bad for an AI point: the two kinds judge the status word differently.
    EXPECT_FALSE(d[0].bad);
    EXPECT_TRUE(d[1].bad);
    EXPECT_EQ(d[0].intValue, 1);
    EXPECT_EQ(d[1].intValue, -1);
    EXPECT_EQ(d[2].intValue, 0);

    // A longer list over a cut area and absent areas: the values stay, the bad flags are cleared.
    PointAreaViews cut{};
    // 18 bytes hold the count and the first record only, so the second AI point finds no record
    // although the count still says 3. The DI view stays empty.
    cut[static_cast<std::size_t>(IoPointKind::AI)] = ByteView(aiArea.data(), 2 + 16);
    m.RefreshPointValues(cut);
    EXPECT_DOUBLE_EQ(a[1].value, -2.0);
    EXPECT_FALSE(a[1].bad);
    EXPECT_EQ(d[1].intValue, -1);
    EXPECT_FALSE(d[1].bad);
}

} // namespace
