// The relation document: a checked table saved and opened again without the check keeps its
// bookkeeping; saving beyond the file's limits is refused; a bad file or a cancelled database
// choice leaves the document as it was.
#include "simulator/document/check_type_dlg.h"
#include "simulator/document/nexlo_doc.h"
#include "platform/file/file.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/testing/nexlo_point_database.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;

// A document is driven here through new, save and open against a point database written to a
// temporary folder. The services handed to it are lambdas over the fixture's members and read them
// at each call, so a test steers the next open by changing `database` or `dialog` first. What the
// document calls back is recorded in `monitor`, `chooseCalls`, `log` and the two values taken
// while the check choice is asked. Each fixture test builds its own document after its services
// are set, and expectations on messages cover all texts logged since the last clear.
class NexloDocTest : public ::testing::Test {
protected:
    // The leading nullopt takes index 0, so FW_FLOW is analog index 1, T_OUT 2, VALVE_POS 3 and
    // SPARE 4, while PUMP_RUN is digital index 1 and PUMP_CMD 2. The relations built below use
    // these indexes.
    NexloDocTest()
        : analogBytes(testing::pointTableBytes({std::nullopt, "FW_FLOW", "T_OUT", "VALVE_POS", "SPARE"})),
          digitalBytes(testing::pointTableBytes({std::nullopt, "PUMP_RUN", "PUMP_CMD"}))
    {
        // Process id and test name together keep tests that run at the same time in separate
        // folders.
        folder = fs::temp_directory_path() / ("nexlo_doc_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is emptied first;
        // remove_all on a missing path is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
        database = folder / "RDB_E.rdb";
        writeFileAtomic(database, testing::nexloPointDatabaseBytes(testing::smallProject(), true, 3));
    }
    ~NexloDocTest() override { fs::remove_all(folder); }

    DocumentServices services()
    {
        DocumentServices s;
        s.log = &log;
        s.addresses = &addresses;
        // The path is read at the time of the call, so a test can move the database between two
        // opens of the same document.
        s.databasePath = [this] { return database; };
        s.setDatabasePath = [this](const fs::path& p) { database = p; };
        s.chooseDatabaseAgain = [this] {
            ++chooseCalls;
            // False plays the user who cancels, which must make the open fail.
            return false;
        };
        s.simulatorTables = [this] {
            // The counts 5 and 3 include the empty entry at index 0.
            return SimulatorTables{SimulatorPointTable(analogBytes, 5), SimulatorPointTable(digitalBytes, 3)};
        };
        s.runCheckTypeDialog = [this] {
            // The dialog runs in the middle of an open, which makes it the place to look at the
            // half-way state. It looks at `doc`, not at another document that a test opens; -1
            // stands for no `doc`.
            readyDuringOpen = doc ? doc->m_bReady.load() : -1;
            relationsDuringOpen = doc ? static_cast<int>(doc->m_listRelation.GetCount()) : -1;
            return dialog.options();
        };
        s.stopStationMonitor = [this] { monitor += "stop "; };
        s.startStationMonitor = [this] { monitor += "start "; };
        return s;
    }

    void relation(const char* dcs, char kind, std::int32_t number, const char* sim, char type, std::int32_t index)
    {
        auto r = std::make_shared<CRelationshipItem>();
        r->m_strDcsName = dcs;
        r->m_cDcsKind = kind;
        r->m_nDcsNumber = number;
        // The direction follows from the DCS kind: output kinds 'A' and 'D' go to the simulator,
        // input kinds come from it.
        r->m_cDirection = isDcsOutputKind(kind) ? kToSimulator : kToDcs;
        r->m_strSimName = sim;
        r->m_cSimType = type;
        r->m_nSimIndex = index;
        // The item is only appended. No link mark or count is touched, so a test that needs marks
        // must run a check or set them by hand.
        doc->m_listRelation.AddTail(r);
    }

    // Every DCS link mark and the four simulator arrays.
    static std::vector<std::int32_t> bookkeeping(const CNexloDoc& d)
    {
        const CNexloDoc* doc = &d;
        std::vector<std::int32_t> v;
        const auto inputs = [&v](const auto& list) {
            for (const auto& p : list)
                v.push_back(p->bHasInput);
        };
        const auto outputs = [&v](const auto& list) {
            for (const auto& p : list) {
                v.push_back(p->bHasOutput);
                v.push_back(p->nOutputLinks);
            }
        };
        inputs(doc->m_listAI);
        inputs(doc->m_listDI);
        inputs(doc->m_listRT);
        inputs(doc->m_listTC);
        outputs(doc->m_listAO);
        outputs(doc->m_listDO);
        // The first ten entries cover the indexes in use here, at most 4 for analog and 2 for
        // digital points.
        for (const auto* a : {&doc->m_simAnalogHasInput, &doc->m_simDigitalHasInput, &doc->m_simAnalogOutputCount,
                              &doc->m_simDigitalOutputCount})
            v.insert(v.end(), a->begin(), a->begin() + 10);
        return v;
    }

    Bytes analogBytes, digitalBytes;
    fs::path folder, database;
    testing::RecordingLog log;
    AddressBook addresses;
    CCheckTypeDlg dialog;
    std::unique_ptr<CNexloDoc> doc;
    std::string monitor;
    int chooseCalls = 0;
    // -2 means that the dialog was never asked, which keeps that case apart from the -1 for a
    // missing document.
    std::int32_t readyDuringOpen = -2;
    int relationsDuringOpen = -2;
};

// Nine relations are saved, opened with the check, saved again and opened without it in a second
// document. The marks the check worked out must come back from the second file alone.
TEST_F(NexloDocTest, CheckedTableSavedAndOpenedWithoutCheckKeepsMarksAndLists)
{
    doc = std::make_unique<CNexloDoc>(services());
    ASSERT_TRUE(doc->OnNewDocument());
    // The exact text proves one stop followed by one start, with the rebuild in between.
    EXPECT_EQ(monitor, "stop start ");
    EXPECT_EQ(doc->m_bReady, 1);
    EXPECT_EQ(doc->m_listAI.GetCount(), 2u);
    EXPECT_EQ(doc->m_stations.g_stationNumbers, (std::vector<std::int32_t>{3, 1, 60}));

    relation("FW_FLOW", 'a', 10, "FW_FLOW", 'A', 1);
    relation("RT20", 'r', 20, "T_OUT", 'A', 2);
    relation("PUMP_RUN", 'd', 40, "PUMP_RUN", 'D', 1);
    relation("VALVE", 'A', 50, "VALVE_POS", 'A', 3);
    // A second target for AO 50 is allowed, since one output may feed several simulator points;
    // inputs take only one source.
    relation("VALVE", 'A', 50, "SPARE", 'A', 4);
    relation("PUMP_CMD", 'D', 60, "PUMP_CMD", 'D', 2);
    relation("T1", 'a', 11, "FW_FLOW", 'A', 1);   // valid: one simulator point may feed two inputs
    relation("FW_FLOW", 'a', 10, "T_OUT", 'A', 2); // a: AI 10 is linked already
    relation("GONE", 'a', 99, "T_OUT", 'A', 2);    // d
    const fs::path first = folder / "first.rst";
    ASSERT_TRUE(doc->OnSaveDocument(first));

    dialog.m_bNoCheck = 0;
    ASSERT_TRUE(doc->OnOpenDocument(first));
    // The ready flag must already be down while the user is choosing, so that whatever waits for
    // it holds off until the rebuild is over.
    EXPECT_EQ(readyDuringOpen, 0);
    EXPECT_EQ(relationsDuringOpen, 9) << "the views keep a whole document while the check choice is asked";
    EXPECT_EQ(doc->m_bReady, 1);
    // Only the last two of the nine relations give findings: AI 10 is already linked by the first
    // one, and AI 99 does not exist. T1 shares FW_FLOW with AI 10 and gives none.
    ASSERT_EQ(doc->m_listCheck.size(), 2u);
    EXPECT_EQ(doc->m_listCheck[0].m_cCode, 'a');
    EXPECT_EQ(doc->m_listCheck[1].m_cCode, 'd');
    EXPECT_EQ(doc->m_listRelation.GetCount(), 9u);
    // Position 7 is the eighth relation, FW_FLOW from T_OUT. A finding marks the relation invalid
    // but leaves it in the table, hence still nine.
    EXPECT_EQ(doc->m_listRelation.GetAt(7)->m_bValid, 0);
    // VALVE feeds VALVE_POS and SPARE, which makes two links.
    EXPECT_EQ(doc->m_listAO.GetAt(0)->nOutputLinks, 2);
    // Simulator analog point 1 feeds AI 10 and AI 11, so its count is 2.
    EXPECT_EQ(doc->m_simAnalogOutputCount[1], 2);
    const auto checked = bookkeeping(*doc);

    const fs::path second = folder / "second.rst";
    doc->SetModifiedFlag();
    ASSERT_TRUE(doc->OnSaveDocument(second));
    EXPECT_FALSE(doc->IsModified());
    const std::vector<std::int32_t> savedAI(doc->m_linkedAI.begin(), doc->m_linkedAI.end());
    const std::vector<std::int32_t> savedAO(doc->m_linkedAO.begin(), doc->m_linkedAO.end());
    // AI 10 and AI 11 make two; the invalid relations to AI 10 and AI 99 add nothing.
    EXPECT_EQ(doc->m_nLinkedAI, 2);
    // Both links belong to the same AO 50, yet they count as two.
    EXPECT_EQ(doc->m_nLinkedAO, 2);

    dialog.m_bNoCheck = 1;
    // A fresh document holds nothing from the check, so equal bookkeeping can only come from the
    // file.
    CNexloDoc reopened(services());
    ASSERT_TRUE(reopened.OnOpenDocument(second));
    EXPECT_TRUE(reopened.m_listCheck.empty());
    EXPECT_EQ(reopened.m_listRelation.GetCount(), 9u);
    EXPECT_EQ(bookkeeping(reopened), checked);
    EXPECT_EQ(reopened.m_nLinkedAI, 2);
    EXPECT_EQ(reopened.m_nLinkedAO, 2);
    EXPECT_EQ(std::vector<std::int32_t>(reopened.m_linkedAI.begin(), reopened.m_linkedAI.end()), savedAI);
    EXPECT_EQ(std::vector<std::int32_t>(reopened.m_linkedAO.begin(), reopened.m_linkedAO.end()), savedAO);
    EXPECT_EQ(reopened.m_bUseStoredOutputLists, 1);
}

// The save counts marked points, so 10001 marked DI points go one past the limit of 10000 without
// a single relation.
TEST_F(NexloDocTest, SavingMoreLinksThanTheFileHoldsIsRefused)
{
    doc = std::make_unique<CNexloDoc>(services());
    doc->OnNewDocument();
    for (int i = 0; i < 10001; ++i) {
        auto p = std::make_shared<NexloDI>();
        p->m_pointNumber = 1000 + i;
        p->bHasInput = 1;
        doc->m_listDI.AddTail(p);
    }
    doc->SetModifiedFlag();
    EXPECT_FALSE(doc->OnSaveDocument(folder / "big.rst"));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"DI点连接超过10000个，关系表不能保存!"});
    // The refusal comes before anything is written, and the modified flag stays set because the
    // changes are still unsaved.
    EXPECT_FALSE(fs::exists(folder / "big.rst"));
    EXPECT_TRUE(doc->IsModified());

    // A file that cannot be written: a message, nothing left behind.
    doc->m_listDI.RemoveAll();
    // Clearing the log leaves the message of the failed write as the only one counted.
    log.clear();
    EXPECT_FALSE(doc->OnSaveDocument(folder / "missing" / "t.rst"));
    EXPECT_EQ(log.texts().size(), 1u);
}

// Three opens fail, on a file cut short, a missing file and a missing database, and after the
// first and third the lists and the ready flag are looked at. The last open succeeds.
TEST_F(NexloDocTest, ABadFileOrACancelledDatabaseChoiceLeavesTheDocumentAsItWas)
{
    doc = std::make_unique<CNexloDoc>(services());
    doc->OnNewDocument();
    relation("FW_FLOW", 'a', 10, "FW_FLOW", 'A', 1);
    // The mark is set by hand because no check runs before the save; the final expectation reads
    // it back.
    doc->m_listAI.GetAt(0)->bHasInput = 1;
    const fs::path good = folder / "good.rst";
    ASSERT_TRUE(doc->OnSaveDocument(good));

    // Cut short.
    const Bytes whole = readFile(good);
    const fs::path cut = folder / "cut.rst";
    // Dropping the last 30 bytes leaves a file that starts correctly and fails only further on,
    // when part of it has already been read.
    writeFileAtomic(cut, ByteView(whole.data(), whole.size() - 30));
    EXPECT_FALSE(doc->OnOpenDocument(cut));
    EXPECT_EQ(doc->m_bReady, 1);
    EXPECT_EQ(doc->m_listRelation.GetCount(), 1u);
    EXPECT_EQ(doc->m_listAI.GetCount(), 2u);
    EXPECT_EQ(log.texts().size(), 1u);
    EXPECT_FALSE(doc->OnOpenDocument(folder / "none.rst"));

    // Neither the table's database nor the current one exists: the path is shown and the
    // database can be chosen again; cancelling makes the open fail.
    log.clear();
    const fs::path table = database;
    // The table names the same path that is current, so one rename takes away both candidates.
    fs::rename(database, folder / "moved.rdb");
    EXPECT_FALSE(doc->OnOpenDocument(good));
    EXPECT_EQ(chooseCalls, 1);
    EXPECT_EQ(log.texts(), std::vector<std::string>{table.string()});
    EXPECT_EQ(doc->m_listAI.GetCount(), 2u);
    EXPECT_EQ(doc->m_bReady, 1);

    // The table's own database, where it exists, becomes the current one.
    fs::rename(folder / "moved.rdb", table);
    // Now the current path leads nowhere while the path stored in the table exists again, so a
    // successful open must have switched to the latter.
    database = folder / "elsewhere.rdb";
    ASSERT_TRUE(doc->OnOpenDocument(good));
    EXPECT_EQ(database, table);
    EXPECT_EQ(doc->m_listAI.GetAt(0)->bHasInput, 1); // from the saved lists
}

// Untouched, the dialog asks for no check and options() is empty, which is different from a check
// with every choice false. With the check on, the defaults are DCS by number and simulator not by
// index; setting both radios to 0 flips both.
TEST(NexloCheckTypeDlg, ChoicesAndTheirDefaults)
{
    CCheckTypeDlg d;
    EXPECT_FALSE(d.radiosEnabled());
    EXPECT_FALSE(d.options());
    d.m_bNoCheck = 0;
    EXPECT_TRUE(d.radiosEnabled());
    ASSERT_TRUE(d.options());
    EXPECT_TRUE(d.options()->dcsByNumber);
    EXPECT_FALSE(d.options()->simByIndex);
    d.m_nRadioA = 0;
    d.m_nRadioB = 0;
    EXPECT_FALSE(d.options()->dcsByNumber);
    EXPECT_TRUE(d.options()->simByIndex);
}

// Stale states are planted first, so that a new table and then an opened one must overwrite them
// to pass.
TEST_F(NexloDocTest, NewAndOpenedTablesSetUpTheStatesOfTheirStations)
{
    // Stations 3 and 12 at known addresses; 150 lies outside the state tables and ends the set-up,
    // so 7 after it keeps what it had.
    PointDatabase db = testing::smallProject();
    db.listNodeProp.RemoveAll();
    for (const auto& [n, address] : std::vector<std::pair<std::int32_t, std::string>>{
             {3, "192.168.5.13"}, {12, "192.168.6.112"}, {150, "192.168.5.150"}, {7, "192.168.5.17"}}) {
        auto s = std::make_shared<CNodeProp>();
        s->m_station = n;
        s->m_address = address;
        db.listNodeProp.AddTail(s);
    }
    writeFileAtomic(database, testing::nexloPointDatabaseBytes(db, true, 4));
    StationStateTable states;
    // What earlier reports left: station 3 online on network A of 127.0.0.x, station 7 likewise.
    Bytes report(24, 0);
    storeLE<std::int32_t>(report.data(), 1);
    storeLE<std::int32_t>(report.data() + 4, 9);
    for (std::int32_t n : {3, 7}) {
        states.TakeReport(n, report, "127.0.0.5", 0, 1);
        // After the report and this tick the published state of the station reads online, which
        // the checks on station 7 rely on.
        states.AgeingTick(std::vector<std::int32_t>{n});
    }
    DocumentServices s = services();
    // The document takes its services by value at construction, so the table has to be set before
    // that.
    s.stationStates = &states;
    doc = std::make_unique<CNexloDoc>(s);

    const auto expectFresh = [&states](std::int32_t n, const std::string& address) {
        // The working and the published copy must both be reset, or a reader of one would still
        // see the old state.
        for (const StationStateRecord& r : {states.working(n), states.published(n)}) {
            SCOPED_TRACE("station " + std::to_string(n));
            EXPECT_EQ(r.station, n);
            EXPECT_EQ(r.ageA, 4);
            EXPECT_EQ(r.ageB, 4);
            EXPECT_EQ(r.aliveA, 0);
            EXPECT_EQ(r.aliveB, 0);
            EXPECT_EQ(r.senderAddress, address);
            EXPECT_EQ(r.stationAge, 7);
            EXPECT_EQ(r.value, -1);
            EXPECT_EQ(r.secondValue, -1);
            EXPECT_EQ(r.kind2AgeA, 4);
            EXPECT_EQ(r.kind2AgeB, 4);
            EXPECT_EQ(r.kind2AliveA, -1);
            EXPECT_EQ(r.kind2AliveB, -1);
            EXPECT_EQ(r.online, 0);
            EXPECT_EQ(r.triples[0], (std::array<std::int32_t, 3>{1, 0, 0}));
            EXPECT_EQ(r.triples[99], (std::array<std::int32_t, 3>{1, 0, 0}));
            // The first two entries of the block are left out of the comparison.
            EXPECT_EQ(std::vector<std::int32_t>(r.block.begin() + 2, r.block.end()),
                      (std::vector<std::int32_t>{1, 0, 0, -5, -5, 1}));
        }
    };
    ASSERT_TRUE(doc->OnNewDocument());
    expectFresh(3, "192.168.5.13");
    expectFresh(12, "192.168.6.112");
    // Station 7 stands behind 150 in the list, so it is still online with its old sender address.
    EXPECT_EQ(states.published(7).online, 1) << "after a station outside 1..100 nothing is set up";
    EXPECT_EQ(states.published(7).senderAddress, "127.0.0.5");

    // A table opened again starts its stations afresh too.
    states.TakeReport(3, report, "127.0.0.5", 0, 1);
    states.AgeingTick(std::vector<std::int32_t>{3});
    // Station 3 must really be online again here, otherwise the check after the open would prove
    // nothing.
    ASSERT_EQ(states.published(3).online, 1);
    ASSERT_TRUE(doc->OnSaveDocument(folder / "states.rst"));
    dialog.m_bNoCheck = 1;
    ASSERT_TRUE(doc->OnOpenDocument(folder / "states.rst"));
    expectFresh(3, "192.168.5.13");
}

} // namespace
} // namespace dcs::simulator
