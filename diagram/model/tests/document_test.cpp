// The diagram document and the diagram file: the current and older versions, conversion of old
// connector kinds on opening, saving, saving for another station, and the object list.
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_net_connector.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_line.h"
#include "diagram/testing/test_bytes.h"
#include "platform/file/file.h"
#include "runfile/kind_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <unistd.h>

namespace {
// The documents and archives below load block classes by name.
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

using namespace dcs;
using namespace dcs::diagram;
using dcs::diagram::test::commonRecord;
using dcs::diagram::test::Fixture;
using dcs::diagram::test::RecordFields;

namespace {

// Contents of one diagram file for diagramFile() to write. The defaults describe the current
// layout with 500 page positions. A test changes only the fields it is about, and count must agree
// with the number of entries in objects, because the header words start right behind the last
// object.
struct FileFields {
    std::int32_t version = 20050816;
    std::int32_t blockCounter = 4;
    int count = 0;
    Bytes objects;
    // The highest number must not be 0 by default: a stored 0 makes loading count blocks and lines
    // afresh, which would hide the stored counts.
    int station = 5, highest = 4, blocks = 4, lines = 2, page = 1;
    std::string pageText = "Main";
    int positions = 500;
    std::optional<std::int32_t> tableVersion = 20050607; // none: the periods follow the titles
    // Page size by position. 1024 x 768 is also the minimum that loading enforces, so pages of the
    // default size come back unchanged.
    std::function<std::pair<int, int>(int)> size = [](int) { return std::pair{1024, 768}; };
};

// Only the first two positions have titles: position 1 gives "2:      Page2", position 2 and above
// give an empty string.
std::string entryTitle(int i) { return i < 2 ? std::to_string(i + 1) + ":      Page" + std::to_string(i + 1) : ""; }
// The text names its own place, so a mixed-up slot shows at once: position 1, slot 3 gives "tb1d".
std::string titleBlock(int i, int k) { return i < 2 ? std::string("tb") + char('0' + i) + char('a' + k) : ""; }

// Writes the file independently of CDovoDoc, so an error made alike in loading and saving still
// shows. The order is fixed: version, block counter, object count, objects, header words, page
// text, titles, optional table version, periods, and then sizes with their title block texts.
Bytes diagramFile(const FileFields& s)
{
    Fixture f;
    // Two 32-bit values and one 16-bit word, so the objects begin at byte 10.
    // DamagedFilesChangeNothing relies on this offset.
    f.i({s.version, s.blockCounter}).w({s.count}).append(s.objects);
    f.w({s.station, s.highest, s.blocks, s.lines, s.page}).s(s.pageText);
    for (int i = 0; i < s.positions; ++i)
        f.s(entryTitle(i));
    if (s.tableVersion)
        f.i({*s.tableVersion});
    // Periods run 1, 2, 3, 1 and so on: position 1 holds 2, position 2 holds 3 and position 300
    // holds 1.
    for (int i = 0; i < s.positions; ++i)
        f.i({1 + i % 3});
    // Sizes exist only in a file with a table version. The four texts follow each size, within the
    // same pass over the positions, and only from table version 20050607 on.
    if (s.tableVersion) {
        for (int i = 0; i < s.positions; ++i) {
            auto [w, h] = s.size(i);
            f.w({w, h});
            if (*s.tableVersion >= 20050607)
                for (int k = 0; k < 4; ++k)
                    f.s(titleBlock(i, k));
        }
    }
    return f.b;
}

// The classes whose stored record is the common record alone, with their kind's type code, pins,
// computation class and default size.
struct CommonOnlyClass {
    // The name is written into the archive as the class tag, so it must match the registered class
    // name letter for letter.
    const char* name;
    int type, ai, di, ao, dout, execClass, width, height;
};
// clang-format off
constexpr CommonOnlyClass kCommonOnlyClasses[] = {
    {"CIoNetAo",           28, 1, 0, 0, 0, 1, 80, 20},
    {"CIoNetDo",           30, 0, 1, 0, 0, 1, 80, 20},
    {"CIoInput",           31, 0, 0, 1, 0, 3, 30, 30},
    {"CIoOutput",          32, 1, 0, 0, 0, 3, 30, 30},
    {"CIoPageDi",          33, 0, 0, 0, 1, 3, 30, 30},
    {"CIoPageDo",          34, 0, 1, 0, 0, 3, 30, 30},
    {"CLogicAnd",          35, 0, 4, 0, 1, 1, 50, 50},
    {"CLogicOr",           36, 0, 4, 0, 1, 1, 50, 50},
    {"CLogicNot",          37, 0, 1, 0, 1, 1, 30, 30},
    {"CLogicXor",          38, 0, 2, 0, 1, 1, 50, 45},
    {"CLogicSign",         39, 1, 0, 0, 1, 1, 30, 30},
    {"CLogicRstrig",       40, 0, 2, 0, 1, 1, 50, 45},
    {"CChoiceDisel",       47, 0, 3, 0, 1, 1, 60, 40},
    {"CChoiceDosel",       48, 0, 2, 0, 2, 1, 60, 45},
    {"CChoiceMed",         49, 3, 0, 1, 0, 1, 60, 40},
    {"CChoiceMax",         50, 4, 0, 1, 0, 1, 60, 50},
    {"CChoiceMin",         51, 4, 0, 1, 0, 1, 60, 50},
    {"CChoiceHi",          52, 2, 0, 1, 1, 1, 60, 45},
    {"CChoiceLow",         53, 2, 0, 1, 1, 1, 60, 45},
    {"CChoiceDg2of3",      54, 0, 3, 0, 1, 1, 60, 40},
    {"CNonLinearityRange", 82, 3, 0, 1, 0, 1, 60, 40},
    {"CNonLinearityRatio", 84, 3, 0, 1, 0, 1, 60, 40},
    {"CIoReturnOutput",    96, 0, 1, 0, 0, 1, 30, 30},
    {"CLogicDpqc",         97, 1, 0, 0, 1, 1, 60, 40},
    {"CControl2IB",        98, 6, 2, 2, 0, 2, 60, 90},
    {"CIoReturnAO",       103, 1, 0, 0, 0, 0, 30, 30},
    {"CTimeSysCur",       104, 0, 0, 6, 0, 1, 50, 70},
    {"CTimeSysCurSec",    105, 0, 0, 1, 0, 1, 50, 40},
};
// clang-format on
constexpr int kCommonOnlyCount = static_cast<int>(std::size(kCommonOnlyClasses));
// These are row numbers counted from 1, since commonOnlyBlock() gives row k the sequence number k
// + 1. A row inserted above CLogicAnd or CLogicNot shifts them, and with them the class index used
// for the second CLogicAnd.
constexpr int kAndSequence = 7, kNotSequence = 9; // CLogicAnd and CLogicNot in the table
// The fixture's objects: one block of each class above (sequence numbers 1 to 28 on page 1), two
// lines (one with a junction) and a second CLogicAnd and a second line, whose classes the archive
// names by index.
constexpr int kFixtureObjectCount = kCommonOnlyCount + 3;

// Builds the record for row k. Blocks are stacked downwards, 100 units apart, with y growing
// negative: row 0, 80 x 20, gets left 100, top -100, right 180, bottom -120. Sequence and block
// number are both k + 1.
RecordFields commonOnlyBlock(const CommonOnlyClass& c, int k)
{
    RecordFields r;
    r.type = c.type, r.ai = c.ai, r.di = c.di, r.ao = c.ao, r.dout = c.dout, r.execClass = c.execClass;
    r.seq = k + 1, r.block = k + 1;
    r.left = 100, r.top = -100 * (k + 1), r.right = 100 + c.width, r.bottom = r.top - c.height;
    // Two different values per row let the load test see that each object got its own words and
    // not a neighbour's.
    r.ref[1] = c.type, r.ref[2] = k; // the reference words travel in the common record
    return r;
}

// Builds the object list as the archive stores it. The archive numbers classes and objects in one
// common series, so the order of the entries decides every index used further down.
Bytes fixtureObjects()
{
    Fixture f;
    for (int k = 0; k < kCommonOnlyCount; ++k) {
        RecordFields r = commonOnlyBlock(kCommonOnlyClasses[k], k);
        if (r.seq == kAndSequence)
            r.firstInputLine = 1, r.label = "\xd2\xb3"; // GBK text
        f.cls(kCommonOnlyClasses[k].name).append(commonRecord(r)); // class 2k + 1, object 2k + 2
    }
    // The 28 classes and their 28 objects use indices 1 to 56, so CQvLine becomes 57.
    const int lineClass = 2 * kCommonOnlyCount + 1;

    // A line has no pins, and sequence and block number 0; it is identified by its line number
    // instead.
    RecordFields line1;
    line1.type = 0, line1.di = 0, line1.dout = 0, line1.seq = 0, line1.lineNumber = 1, line1.block = 0;
    line1.fromBlock = kNotSequence, line1.fromPin = 1, line1.toBlock = kAndSequence, line1.toPin = 1;
    line1.points = {{50, -115}, {75, -115}, {75, -110}, {95, -110}};
    f.cls("CQvLine").append(commonRecord(line1));

    // Repeats row 7 with a new sequence and block number, 29, the first one free after the table.
    RecordFields and2 = commonOnlyBlock(kCommonOnlyClasses[kAndSequence - 1], kAndSequence - 1);
    and2.seq = kCommonOnlyCount + 1, and2.block = kCommonOnlyCount + 1;
    // A class already met is written as 0x8000 plus its index instead of its name. CLogicAnd is
    // row 7, so its index is 2 * 7 - 1 = 13 and the word is 0x800D.
    f.w({0x8000 | (2 * kAndSequence - 1)}).append(commonRecord(and2));

    RecordFields line2 = line1;
    line2.lineNumber = 2, line2.toBlock = 0, line2.toPin = 0, line2.signalKind = 1;
    line2.points = {{75, -115}, {75, -160}, {95, -160}};
    line2.junctions = {0};
    f.w({0x8000 | lineClass}).append(commonRecord(line2));
    return f.b;
}

// The complete consistent file: 31 objects, of which 29 are blocks and 2 are lines. The line count
// comes from the default in FileFields.
FileFields fixtureFields()
{
    FileFields s;
    s.count = kFixtureObjectCount;
    s.highest = s.blocks = kCommonOnlyCount + 1;
    s.objects = fixtureObjects();
    return s;
}

// Loads through Serialize() alone, without the further steps of opening a file. Bytes left over
// would mean that fixture and reader disagree about the layout, even if all checked values happen
// to fit.
void load(CDovoDoc& doc, const Bytes& file)
{
    CArchive ar(file, &CDovoDoc::Classes());
    doc.Serialize(ar);
    EXPECT_EQ(ar.remaining(), 0u);
}

// A folder that lives as long as the object. Its path comes from the test name and the process
// number, so test programs running side by side stay apart. Create it inside a test body, where
// current_test_info() is not null, and only once per test: a second one would get the same path
// and empty the first.
class TempFolder {
public:
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("diagram_test_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same number is removed, so tests that count
        // files start from an empty folder.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void writeBytes(const std::filesystem::path& p, const Bytes& b) { writeFileAtomic(p, b); }

} // namespace

// Checks the loaded values first and the saved bytes last. The byte comparison alone could not
// tell whether values reached the right members.
TEST(DiagramFile, FixtureLoadsAndSavesByteIdentical)
{
    const Bytes file = diagramFile(fixtureFields());
    CDovoDoc doc;
    load(doc, file);
    EXPECT_EQ(doc.m_fileVersion, 20050816);
    EXPECT_EQ(doc.m_blockCounter, 4);
    EXPECT_EQ(doc.m_station, 5);
    EXPECT_EQ(doc.m_highestSequence, kCommonOnlyCount + 1);
    EXPECT_EQ(doc.m_blockCount, kCommonOnlyCount + 1);
    EXPECT_EQ(doc.m_lineCount, 2);
    EXPECT_EQ(doc.m_currentPageText, "Main");
    EXPECT_EQ(doc.m_pageTitles[1], "2:      Page2");
    EXPECT_EQ(doc.m_pagePeriods[2], 3);
    EXPECT_EQ(doc.TitleBlockText(1, 3), "tb1d");

    ASSERT_EQ(doc.Objects().size(), static_cast<std::size_t>(kFixtureObjectCount));
    for (int k = 0; k < kCommonOnlyCount; ++k) {
        const CQvObj& obj = *doc.Objects()[static_cast<std::size_t>(k)];
        EXPECT_STREQ(obj.GetRuntimeClass()->m_lpszClassName, kCommonOnlyClasses[k].name);
        EXPECT_EQ(obj.m_typeCode, kCommonOnlyClasses[k].type);
        EXPECT_EQ(obj.m_partnerRef[2], k);
    }
    const char* tail[] = {"CQvLine", "CLogicAnd", "CQvLine"};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_STREQ(doc.Objects()[kCommonOnlyCount + k]->GetRuntimeClass()->m_lpszClassName, tail[k]);
    // Each object must point back to the document that holds it; the pointer is not stored and has
    // to be set while loading.
    for (const auto& obj : doc.Objects())
        EXPECT_EQ(obj->m_document, &doc);
    // The two GBK bytes d2 b3 become UTF-8 in memory. The byte comparison at the end shows that
    // saving turns them back.
    EXPECT_EQ(doc.Objects()[kAndSequence - 1]->m_label, "页");
    // The last entry names its class only by index, so the cast also confirms that the index led
    // to CQvLine.
    auto* branch = dynamic_cast<CQvLine*>(doc.Objects().back().get());
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->m_pointCount, 3);
    EXPECT_TRUE(branch->IsJunction(0));
    EXPECT_EQ(branch->Point(1), (CPoint{75, -160}));

    EXPECT_EQ(doc.StoreBytes(), file);
}

// The table holds every class whose run record, by the block-kind catalogue, is the common part
// alone.
TEST(DiagramFile, FixtureHoldsEveryClassOfTheCommonRecordAlone)
{
    // Compares both ways: a class missing from the table fails just as one that does not belong
    // there.
    std::set<std::string_view> table;
    for (const auto& c : kCommonOnlyClasses)
        table.insert(c.name);
    std::set<std::string_view> catalogue;
    for (const BlockKind& k : BlockKinds()) {
        const runfile::KindInfo* e = k.catalogueEntry();
        // The common part takes 192 bytes, plus 8 per analog and 4 per digital input: CLogicAnd
        // with 4 digital inputs has 208, CControl2IB with 6 and 2 has 248. A longer record means
        // the class has fields of its own. Kinds without a catalogue entry are passed over.
        if (e && e->recordLength == 192 + 8 * e->analogInputs + 4 * e->digitalInputs)
            catalogue.insert(k.className);
    }
    EXPECT_EQ(table, catalogue);
}

// Separates three outcomes for each page value: read from the file, set to a default, or left as
// it was. The document is filled beforehand with values that neither the file nor the defaults
// contain, so each outcome gives a different result.
TEST(DiagramFile, OlderVersionsLoadWithTheirDefaults)
{
    struct Case {
        const char* what;
        std::int32_t version;
        int positions;
        std::optional<std::int32_t> tableVersion;
        bool hasSizes, hasTitleTexts;
    } cases[] = {
        {"version 20050607", 20050607, 200, 20050607, true, true},
        {"page table before 20050607", 20050607, 200, 20050301, true, false},
        {"no page table version", 20050106, 200, std::nullopt, false, false},
        {"current file, old page table", 20050816, 500, 20050520, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileFields s = fixtureFields();
        s.version = c.version;
        s.positions = c.positions;
        s.tableVersion = c.tableVersion;
        // Position 0 is larger than the minimum size in both directions, so a size that was read
        // cannot be confused with the default 1024 x 768.
        s.size = [](int i) { return i == 0 ? std::pair{1100, 900} : std::pair{1024, 768}; };

        CDovoDoc doc;
        // Values the file may leave alone.
        doc.m_pageTitles[1] = doc.m_pageTitles[300] = "kept";
        // Position 300 lies beyond the 200 positions of the older files but within the 500 of the
        // current one.
        doc.m_pagePeriods[300] = 7;
        doc.m_pageWidths[0] = doc.m_pageWidths[300] = 2000;
        doc.SetTitleBlockText(0, 0, "old");
        doc.SetTitleBlockText(300, 2, "kept");
        const Bytes file = diagramFile(s);
        CArchive ar(file, &CDovoDoc::Classes());
        doc.Serialize(ar);
        EXPECT_EQ(ar.remaining(), 0u);

        EXPECT_EQ(doc.m_fileVersion, c.version);
        EXPECT_EQ(doc.Objects().size(), static_cast<std::size_t>(kFixtureObjectCount));
        EXPECT_EQ(doc.m_pageTitles[1], "2:      Page2");
        EXPECT_EQ(doc.m_pagePeriods[1], 2);
        // Without sizes in the file the width becomes 1024 and does not stay at the 2000 set
        // above.
        EXPECT_EQ(doc.m_pageWidths[0], c.hasSizes ? 1100 : 1024);
        EXPECT_EQ(doc.m_pageHeights[0], c.hasSizes ? 900 : 768);
        // Three outcomes: a table from 20050607 supplies the text, an older table version clears
        // it, and a file without a table version leaves "old" in place.
        EXPECT_EQ(doc.TitleBlockText(0, 0), c.hasTitleTexts ? "tb0a" : (c.tableVersion ? "" : "old"));
        // A file with 200 positions leaves position 300 untouched in all four tables. With 500
        // positions the values are replaced, even where the new title or text is empty.
        const bool short200 = c.positions == 200;
        EXPECT_EQ(doc.m_pageTitles[300], short200 ? "kept" : "");
        EXPECT_EQ(doc.m_pagePeriods[300], short200 ? 7 : 1);
        EXPECT_EQ(doc.m_pageWidths[300], short200 ? 2000 : 1024);
        EXPECT_EQ(doc.TitleBlockText(300, 2), short200 ? "kept" : "");

        // Whatever was read, saving writes the current version with 500 positions.
        Bytes again = doc.StoreBytes();
        // A second document starts without the preset values, so what it holds can only come from
        // the saved bytes.
        CDovoDoc reread;
        load(reread, again);
        EXPECT_EQ(reread.m_fileVersion, 20050816);
        EXPECT_EQ(reread.m_pageWidths, doc.m_pageWidths);
        EXPECT_EQ(reread.m_pageTitles, doc.m_pageTitles);
    }
}

// Width and height are raised separately: 1200 x 700 becomes 1200 x 768 and keeps its width.
TEST(DiagramFile, SmallPagesGrowToTheMinimum)
{
    FileFields s = fixtureFields();
    s.size = [](int i) {
        switch (i) {
        case 0: return std::pair{800, 600};
        case 1: return std::pair{1200, 700};
        // As signed 16-bit words these are -1 and -32768, both below the minimum. Read as unsigned
        // they would be 65535 and 32768 and would wrongly pass as large pages.
        case 2: return std::pair{0xFFFF, 0x8000}; // negative as stored: signed comparison
        default: return std::pair{1024, 768};
        }
    };
    CDovoDoc doc;
    load(doc, diagramFile(s));
    EXPECT_EQ(doc.m_pageWidths[0], 1024);
    EXPECT_EQ(doc.m_pageHeights[0], 768);
    EXPECT_EQ(doc.m_pageWidths[1], 1200);
    EXPECT_EQ(doc.m_pageHeights[1], 768);
    EXPECT_EQ(doc.m_pageWidths[2], 1024);
    EXPECT_EQ(doc.m_pageHeights[2], 768);
}

TEST(DiagramFile, HighestSequenceZeroRecomputesTheCounts)
{
    FileFields s = fixtureFields();
    s.highest = 0;
    // Deliberately wrong counts: if they survive, nothing was recomputed; if 29 and 2 appear, the
    // objects were counted.
    s.blocks = 77;
    s.lines = 88;
    CDovoDoc doc;
    load(doc, diagramFile(s));
    EXPECT_EQ(doc.m_highestSequence, kCommonOnlyCount + 1);
    EXPECT_EQ(doc.m_blockCount, kCommonOnlyCount + 1);
    EXPECT_EQ(doc.m_lineCount, 2);

    s.highest = 9; // stored counts are taken as they are otherwise
    CDovoDoc kept;
    load(kept, diagramFile(s));
    EXPECT_EQ(kept.m_blockCount, 77);
}

// Loading is all or nothing: after a refused file the document must still save exactly the bytes
// it was loaded from. One document serves for all the damaged files, so a trace left by one
// refusal would also show in the next comparison.
TEST(DiagramFile, DamagedFilesChangeNothing)
{
    const Bytes good = diagramFile(fixtureFields());
    CDovoDoc doc;
    load(doc, good);
    // Set to a value that a successful load or save might reset, to show at the end that the
    // refusals left it alone.
    doc.m_changed = 1;

    auto expectRefused = [&](const Bytes& bad, const char* what) {
        CArchive ar(bad, &CDovoDoc::Classes());
        EXPECT_THROW(doc.Serialize(ar), ArchiveError) << what;
        EXPECT_EQ(doc.StoreBytes(), good) << what;
    };
    // Cut anywhere.
    for (std::size_t n = 0; n + 1 < good.size(); n += 7)
        expectRefused(Bytes(good.begin(), good.begin() + n), "cut short");
    // A class that no diagram holds.
    Bytes unknown = good;
    // Three words stand before the name of a new class, so the name starts at byte 16 and its
    // second letter is at 17. This needs CIoNetAo as the first row of the table.
    std::size_t at = 10 + 6; // version, counter, count, class tag words: the class name
    ASSERT_EQ(unknown[at + 1], 'I'); // "CIoNetAo"
    unknown[at + 1] = 'X';
    expectRefused(unknown, "unknown class");
    // An object listed twice.
    FileFields twice = fixtureFields();
    // The count must include the extra entry; otherwise its word would be taken for the station
    // number and the file would fail for another reason.
    twice.count = kFixtureObjectCount + 1;
    twice.objects = fixtureObjects();
    Fixture extra;
    // The first class has index 1 and the first object index 2. A word without the 0x8000 bit
    // refers to an object already read.
    extra.w({2}); // reference to the first object again
    twice.objects.insert(twice.objects.end(), extra.b.begin(), extra.b.end());
    expectRefused(diagramFile(twice), "object twice");
    // A null entry.
    FileFields withNull = fixtureFields();
    withNull.count = kFixtureObjectCount + 1;
    // Two zero bytes form one 16-bit tag of 0, the archive's null pointer.
    withNull.objects.push_back(0);
    withNull.objects.push_back(0);
    expectRefused(diagramFile(withNull), "null entry");
    EXPECT_EQ(doc.m_changed, 1);
}

// Opening replaces the types 102, 103, 96 and 95 by CIoInput, CIoOutput, CIoPageDo and CIoPageDi
// at the same place in the list. The stored sizes differ from the new 30 x 30 on purpose, so that
// the edge kept by each kind can be seen.
TEST(DiagramFile, OpeningConvertsReturnPointsAndRecordsTheStation)
{
    Fixture objs;
    RecordFields ai; // 102: 40 x 40, partner block 4 on page 2
    ai.type = 102, ai.di = 0, ai.ao = 1, ai.dout = 0, ai.execClass = 0, ai.seq = 1, ai.block = 1, ai.page = 3;
    ai.left = 200, ai.top = -100, ai.right = 240, ai.bottom = -140, ai.label = "r";
    objs.cls("CIoReturnAI").append(commonRecord(ai)).i({2, 4, 0}); // page, block, sequence
    RecordFields ao; // 103: 50 wide, fed by line 9
    ao.type = 103, ao.ai = 1, ao.di = 0, ao.dout = 0, ao.seq = 2, ao.block = 2, ao.firstInputLine = 9;
    ao.left = 300, ao.top = -100, ao.right = 350, ao.bottom = -130;
    objs.cls("CIoReturnAO").append(commonRecord(ao));
    RecordFields dout; // 96: 35 high
    dout.type = 96, dout.di = 1, dout.dout = 0, dout.seq = 3, dout.block = 3;
    dout.left = 400, dout.top = -100, dout.right = 430, dout.bottom = -135;
    objs.cls("CIoReturnOutput").append(commonRecord(dout));
    RecordFields din; // 95: 20 wide, partner block 7 on page 3
    din.type = 95, din.di = 0, din.dout = 1, din.execClass = 0, din.seq = 4, din.block = 4;
    din.left = 500, din.top = -100, din.right = 520, din.bottom = -130;
    objs.cls("CIoReturnInput").append(commonRecord(din)).i({3, 7, 0});
    RecordFields netAo;
    netAo.type = 28, netAo.ai = 1, netAo.di = 0, netAo.dout = 0, netAo.seq = 5, netAo.right = 80;
    objs.cls("CIoNetAo").append(commonRecord(netAo));
    RecordFields netAi;
    netAi.type = 27, netAi.di = 0, netAi.ao = 1, netAi.dout = 0, netAi.seq = 6, netAi.right = 80;
    // The words of the common record and the class's own fields below carry the same station, page
    // and block.
    netAi.ref[0] = 2, netAi.ref[1] = 4, netAi.ref[2] = 6;
    objs.cls("CIoNetAi").append(commonRecord(netAi)).i({2, 4, 6, 11}); // station, page, block, key

    FileFields s;
    s.count = 6;
    s.objects = objs.b;
    s.station = 7;
    s.highest = 6;
    TempFolder dir;
    writeBytes(dir / "dovo_7.fbd", diagramFile(s));

    CDovoDoc doc;
    doc.OpenFile(dir / "dovo_7.fbd");
    EXPECT_EQ(doc.m_loadedFromFile, 1);
    // Opening counts as unchanged even though four objects were converted.
    EXPECT_EQ(doc.m_changed, 0);
    ASSERT_EQ(doc.Objects().size(), 6u);
    const auto& o = doc.Objects();

    auto* input = dynamic_cast<CIoInput*>(o[0].get());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_typeCode, 31);
    // From 40 x 40 to 30 x 30: the right edge stays at 240, so left becomes 210, and the 10 units
    // of height come off evenly, 5 at the top and 5 at the bottom.
    EXPECT_EQ(input->m_rect, (CRect{210, -105, 240, -135})); // centre kept, right edge kept
    EXPECT_EQ(input->PartnerPage(), 2);
    EXPECT_EQ(input->PartnerBlock(), 4);
    EXPECT_EQ(input->m_page, 3);
    EXPECT_EQ(input->rectCount, 1);
    EXPECT_EQ(input->m_label, "r");
    // The computation class is that of the new kind; the record had 0.
    EXPECT_EQ(input->m_executionClass, 3);
    EXPECT_EQ(input->m_document, &doc);

    auto* output = dynamic_cast<CIoOutput*>(o[1].get());
    ASSERT_NE(output, nullptr);
    // An output block is fed from the left, so its left edge stays and the right one moves from
    // 350 to 330. The line number of its input is carried over too.
    EXPECT_EQ(output->m_rect, (CRect{300, -100, 330, -130})); // left edge kept
    EXPECT_EQ(output->m_inputLines[0], 9);
    EXPECT_EQ(output->rectCount, 2);

    auto* pageDo = dynamic_cast<CIoPageDo*>(o[2].get());
    ASSERT_NE(pageDo, nullptr);
    // The 5 surplus units of height cannot be halved: the top moves by 2 to -102 and the bottom by
    // 3 to -132.
    EXPECT_EQ(pageDo->m_rect, (CRect{400, -102, 430, -132}));
    EXPECT_EQ(std::vector<int>(pageDo->m_partnerRef, pageDo->m_partnerRef + 5), std::vector<int>(5, 0));

    auto* pageDi = dynamic_cast<CIoPageDi*>(o[3].get());
    ASSERT_NE(pageDi, nullptr);
    // A block narrower than the new size grows: the right edge stays at 520 and the left one moves
    // from 500 to 490.
    EXPECT_EQ(pageDi->m_rect, (CRect{490, -100, 520, -130}));
    EXPECT_EQ(pageDi->PartnerPage(), 3);
    EXPECT_EQ(pageDi->PartnerBlock(), 7);

    EXPECT_EQ(o[4]->OwnStation(), 7); // station-to-station output: the diagram's station
    EXPECT_EQ(o[5]->OwnStation(), 7); // station-to-station input: the same, in memory only
    // The partner's station 2 and the diagram's own station 7 are separate values; setting one
    // must not overwrite the other.
    EXPECT_EQ(o[5]->m_partnerRef[0], 2); // reference words untouched

    // Saving stores the new kinds.
    CDovoDoc reread;
    load(reread, doc.StoreBytes());
    const char* kinds[] = {"CIoInput", "CIoOutput", "CIoPageDo", "CIoPageDi", "CIoNetAo", "CIoNetAi"};
    for (int k = 0; k < 6; ++k)
        EXPECT_STREQ(reread.Objects()[k]->GetRuntimeClass()->m_lpszClassName, kinds[k]);
    // After conversion the partner block travels in reference word 4 of the common record, since
    // CIoPageDi has no stored fields of its own.
    EXPECT_EQ(reread.Objects()[3]->m_partnerRef[4], 7); // partner block of the converted input
}

TEST(DiagramFile, SaveReplacesTheFileWhole)
{
    TempFolder dir;
    CDovoDoc doc;
    load(doc, diagramFile(fixtureFields()));
    doc.m_changed = 1;
    // An older, shorter file is already there, so saving has to replace it and not merely create
    // one.
    writeBytes(dir / "dovo_5.fbd", Bytes{1, 2, 3});
    doc.SaveFile(dir / "dovo_5.fbd");
    EXPECT_EQ(doc.m_changed, 0);
    EXPECT_EQ(readFile(dir / "dovo_5.fbd"), diagramFile(fixtureFields()));
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1); // no temporary file left behind
}

// The other station number goes into the written file only. The document keeps its station and its
// changed mark, because its own file has not been saved.
TEST(DiagramFile, SaveForAnotherStationStoresThatStation)
{
    TempFolder dir;
    CDovoDoc doc;
    load(doc, diagramFile(fixtureFields()));
    doc.m_changed = 1;
    doc.SaveForOtherStation(12, dir / "dovo_12.fbd");
    EXPECT_EQ(doc.m_station, 5);
    EXPECT_EQ(doc.m_changed, 1);
    CDovoDoc other;
    other.OpenFile(dir / "dovo_12.fbd");
    EXPECT_EQ(other.m_station, 12);
    EXPECT_EQ(other.Objects().size(), static_cast<std::size_t>(kFixtureObjectCount));
}

TEST(DiagramFile, OpenFindsTheStationFileBelowTheProgramFolder)
{
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "PROJECT" / "fbd");
    writeBytes(dir.path() / "PROJECT" / "fbd" / "dovo_5.fbd", diagramFile(fixtureFields()));
    ::setenv("DCS_HOME", dir.path().c_str(), 1);
    CDovoDoc doc;
    // The file name is formed from the station, so it must be set before Open().
    doc.m_station = 5;
    doc.Open();
    EXPECT_EQ(doc.Objects().size(), static_cast<std::size_t>(kFixtureObjectCount));
    ::unsetenv("DCS_HOME");
}

// The two blocks on page 1 overlap from (25, -25) to (50, -50). At (30, -30) the one added later
// wins, although the block on page 2 was added later still and covers that point too.
TEST(DiagramDocument, ObjectAtTakesTheLastObjectOfThePage)
{
    CDovoDoc doc;
    auto first = std::make_shared<CLogicAnd>(CRect{0, 0, 50, -50});
    auto second = std::make_shared<CLogicAnd>(CRect{25, -25, 75, -75});
    auto elsewhere = std::make_shared<CLogicAnd>(CRect{0, 0, 100, -100});
    elsewhere->m_page = 2;
    doc.AddObject(first);
    doc.AddObject(second);
    doc.AddObject(elsewhere);
    EXPECT_EQ(doc.ObjectAt(1, {30, -30}), second.get());
    EXPECT_EQ(doc.ObjectAt(1, {10, -10}), first.get());
    EXPECT_EQ(doc.ObjectAt(1, {90, -90}), nullptr);
    EXPECT_EQ(doc.ObjectAt(2, {90, -90}), elsewhere.get());

    doc.m_changed = 0;
    // The local shared pointer keeps the removed block alive, so the raw pointer stays valid
    // during the call.
    doc.RemoveObject(second.get());
    EXPECT_EQ(doc.m_changed, 1);
    EXPECT_EQ(doc.ObjectAt(1, {30, -30}), first.get());
}

// The next number is one above the largest of the block counter, the highest sequence number and
// the numbers on the objects: from 5, 3 and 9 comes 10. Both document members are then moved up,
// so a second call gives 11 although no object carries 10 yet.
TEST(DiagramDocument, OneAllocatorForSequenceNumbers)
{
    CDovoDoc doc;
    auto block = std::make_shared<CLogicAnd>(CRect{0, 0, 50, -50});
    block->rectCount = 9; // e.g. pasted earlier
    doc.AddObject(block);
    doc.m_blockCounter = 5;
    doc.m_highestSequence = 3;
    EXPECT_EQ(doc.AllocateSequenceNumber(), 10); // the block tool
    EXPECT_EQ(doc.AllocateSequenceNumber(), 11); // a paste right after never repeats it
    EXPECT_EQ(doc.m_blockCounter, 11);
    EXPECT_EQ(doc.m_highestSequence, 11);
    doc.m_blockCounter = 40;
    EXPECT_EQ(doc.AllocateSequenceNumber(), 41);
}

// The diagram file keeps sequence, line and block numbers in 16 bits: a number above 65535 is never
// handed out, so that none is cut onto another object's number when saved.
TEST(DiagramDocument, NumbersBeyond16BitsAreNotHandedOut)
{
    // Everything starts at 65534, so exactly one more number, 65535, is available from each of the
    // three sources.
    CDovoDoc doc;
    auto block = std::make_shared<CLogicAnd>(CRect{0, 0, 50, -50});
    block->m_page = 2;
    block->m_blockNumber = 65534;
    block->rectCount = 65534;
    doc.AddObject(block);
    auto line = std::make_shared<CQvLine>(CRect{0, 0, 10, -10});
    line->m_lineNumber = 65534;
    doc.AddObject(line);

    EXPECT_EQ(doc.AllocateSequenceNumber(), 65535);
    EXPECT_EQ(doc.NextLineNumber(), 65535);
    EXPECT_EQ(doc.NextBlockNumber(2), 65535);
    // Block numbers are counted per page: page 3 is empty and starts at 1, however full page 2 is.
    EXPECT_EQ(doc.NextBlockNumber(3), 1);

    // The numbers returned above were not given to any object, so they are put on the objects
    // here. The sequence number needs no such step, since its counter already stands at 65535.
    block->m_blockNumber = 65535;
    line->m_lineNumber = 65535;
    EXPECT_EQ(doc.AllocateSequenceNumber(), std::nullopt);
    EXPECT_EQ(doc.m_blockCounter, 65535); // the refusal leaves the counter
    EXPECT_EQ(doc.NextLineNumber(), std::nullopt);
    EXPECT_EQ(doc.NextBlockNumber(2), std::nullopt);
    EXPECT_EQ(doc.NextBlockNumber(3), 1);
    EXPECT_STREQ(kMsgNumberError, "模块号出现错误，请不要保存修改，退出后重新进入.");
}

// The diagram file keeps the lines of 20 inputs per block; the extended device drive has 22. Its
// inputs 21 and 22 get their line numbers back from the lines that end there.
TEST(DiagramFile, InputsBeyondTheStoredSlotsGetTheirLinesBack)
{
    CDovoDoc doc;
    auto dev = std::make_shared<CControlDeviceEx>(CRect{300, -100, 370, -330});
    dev->rectCount = 4;
    doc.AddObject(dev);
    auto other = std::make_shared<CLogicAnd>(CRect{0, 0, 50, -50}); // same pins, other block
    other->rectCount = 5;
    doc.AddObject(other);
    // Adds a line that ends at the given block and pin. Pins count from 1 and m_inputLines from 0,
    // so pin 22 belongs to index 21.
    auto lineTo = [&](int number, int toBlock, int toPin) {
        auto line = std::make_shared<CQvLine>(CRect{0, 0, 10, -10});
        line->m_lineNumber = number;
        line->m_toBlock = toBlock;
        line->m_toPin = toPin;
        line->AppendPoint({0, 0}, nullptr);
        line->AppendPoint({10, 0}, nullptr);
        doc.AddObject(line);
    };
    lineTo(7, 4, 20);
    dev->m_inputLines[19] = 7;
    lineTo(8, 4, 22);
    dev->m_inputLines[21] = 8;
    lineTo(9, 5, 3);
    other->m_inputLines[2] = 0; // the block does not name this line: stored slots stay as stored

    CDovoDoc back;
    back.OpenBytes(doc.StoreBytes(), "dovo_1.fbd");
    const auto& reDev = dynamic_cast<const CControlDeviceEx&>(*back.Objects()[0]);
    ASSERT_EQ(reDev.m_inputLines.size(), 22u);
    EXPECT_EQ(reDev.m_inputLines[19], 7);
    // No line ends at pin 21, so its slot stays 0.
    EXPECT_EQ(reDev.m_inputLines[20], 0);
    EXPECT_EQ(reDev.m_inputLines[21], 8);
    EXPECT_EQ(back.Objects()[1]->m_inputLines[2], 0);
}

// A plain rectangle carries pin counts but no pin tables; it is stored with as many words as its
// counts say, so the object after it loads from its own bytes.
TEST(DiagramFile, PlainRectangleFollowedByABlockLoadsBack)
{
    CDovoDoc doc;
    auto rect = std::make_shared<CQvRect>(CRect{0, 0, 40, -30});
    doc.AddObject(rect);
    auto gate = std::make_shared<CLogicAnd>(CRect{100, 0, 150, -50});
    gate->rectCount = 3;
    doc.AddObject(gate);
    // The block must come second: a rectangle written with too few or too many words would only
    // show in the object read after it.
    const Bytes stored = doc.StoreBytes();

    CDovoDoc back;
    back.OpenBytes(stored, "dovo_1.fbd");
    ASSERT_EQ(back.Objects().size(), 2u);
    EXPECT_EQ(back.Objects()[0]->m_rect, (CRect{0, 0, 40, -30}));
    EXPECT_EQ(back.Objects()[1]->rectCount, 3);
}

// Page numbers run from 1 to 500 while the file has positions 0 to 499, so text for page 500
// exists in memory only. Asking for page 501 gives an empty text and no error.
TEST(DiagramDocument, TitleBlockSlotsCoverPage500)
{
    CDovoDoc doc;
    doc.SetTitleBlockText(500, 1, "p500");
    EXPECT_EQ(doc.TitleBlockText(500, 1), "p500");
    EXPECT_EQ(doc.TitleBlockText(501, 1), "");
    // The file holds slots 0..499 as before.
    CDovoDoc reread;
    load(reread, doc.StoreBytes());
    EXPECT_EQ(reread.TitleBlockText(500, 1), "");
}

// Every entry of the corpus folder must open without an exception. The folder is found through
// DCS_TEST_DATA, and the test fails when that is not set.
TEST(DiagramFile, FuzzSeedsAreValidDiagrams)
{
    const char* data = std::getenv("DCS_TEST_DATA");
    ASSERT_NE(data, nullptr);
    int seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(data) / "fuzz" / "corpus")) {
        CDovoDoc doc;
        EXPECT_NO_THROW(doc.OpenFile(e.path())) << e.path();
        ++seeds;
    }
    // Without a lower bound an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(seeds, 3);
}

TEST(DiagramDocument, AnalogBlocksAreCreatedAndOpenedLikeEveryOtherKind)
{
    // CreateBlock() is given 78 but the block has type code 74, so the two numbers must not be
    // exchanged.
    auto block = CreateBlock(78, CRect{0, 0, 50, -40});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_typeCode, 74);
    dynamic_cast<CConst&>(*block).m_k = 2.5;

    CDovoDoc doc;
    doc.AddObject(block);
    const Bytes file = doc.StoreBytes();

    CDovoDoc open;
    open.OpenBytes(file, "d");
    ASSERT_EQ(open.Objects().size(), 1u);
    // The cast to a reference throws if another class was loaded, so this line checks the class as
    // well as the value.
    EXPECT_EQ(dynamic_cast<CConst&>(*open.Objects()[0]).m_k, 2.5);
}
