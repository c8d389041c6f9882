// The definitions file against bytes composed by hand from its layout, its damaged forms, and
// saves that fail.
#include "history/defs/history_definitions.h"
#include "history/testing/history_builders.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace ht = dcs::history::testing;
using namespace dcs;
using namespace dcs::history;
using ht::DefinitionsBuilder;
using ht::TemporaryFolder;

namespace {

using ht::cat;
Bytes str(const std::string& s) { return Bytes(s.begin(), s.end()); }
// A CString of fewer than 255 bytes: its length byte and its characters.
Bytes cs(const std::string& s) { return cat({{static_cast<std::uint8_t>(s.size())}, str(s)}); }
// Lowest byte first, as the archive stores it: 1000000 is 0x000F4240 and gives 40 42 0F 00, and -1
// gives four FF bytes.
Bytes i32(std::int32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }
// The form a class takes at its first object: the tag 0xFFFF, a two-byte schema 0, a two-byte name
// length and the name. "CNomalStyle" has 11 letters and so takes 17 bytes.
Bytes newClass(const std::string& name)
{
    return cat({{0xFF, 0xFF, 0x00, 0x00, static_cast<std::uint8_t>(name.size()), 0x00}, str(name)});
}
// The short form for a class already met in the file: its index with the top bit set, low byte
// first, so classTag(3) is 03 80. It holds only for indexes below 0x8000; LargeFiles covers what
// comes after.
Bytes classTag(std::uint16_t index) { return {std::uint8_t(index), std::uint8_t(0x80 | (index >> 8))}; }

// The one-record file: address "1.2.3.4", one normal record AI01 of kind 0 with the dead band 0.01.
const Bytes kOneRecord = cat({
    {0xFF, 0xFF, 0xFF, 0xFF},
    cs("1.2.3.4"),
    {0x01, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0x01, 0x00},
    newClass("CNomalStyle"),
    cs("AI01"), {0x00}, {0, 0, 0, 0},
    {0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0x84, 0x3F},
    {0, 0}, {0, 0}, {0, 0},
    {0, 0, 0, 0},
});

// Every list used: class indexes 1 CNomalStyle (record 2), 3 CHourStyle (4, 5), 6 CDayStyle (7),
// 8 CMemStyle (group 1: 9, group 2: 10), 11 CMemGroup (12, 13). Group 1 has one trigger and no
// items, so the first CMemGroup is written inside group 2, with three triggers.
const Bytes kAllLists = cat({
    {0xFF, 0xFF, 0xFF, 0xFF}, cs("10.1.2.3"),
    i32(1), i32(2), i32(1), i32(2),
    {0x01, 0x00}, newClass("CNomalStyle"), cs("AI01"),
    {0x08, 0xBD, 0xF8, 0xBF, 0xDA, 0xCE, 0xC2, 0xB6, 0xC8}, // "进口温度" in GBK
    i32(0),
    {0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0x84, 0x3F},
    {0x02, 0x00}, newClass("CHourStyle"), cs("AI01"), cs(""), i32(0), i32(1),
    classTag(3), cs("DI01"), cs(""), i32(4), i32(5),
    {0x01, 0x00}, newClass("CDayStyle"), cs("AI01"), cs(""), i32(0), i32(2),
    {0x02, 0x00},
    newClass("CMemStyle"), i32(1), cs(""), i32(1), cs("DI01"), cs(""), i32(4), i32(1), {0x00, 0x00},
    classTag(8), i32(2), cs("G2"), i32(3),
    cs("DI01"), cs(""), i32(4), i32(1),
    cs("DI02"), cs(""), i32(4), i32(0),
    cs("DM01"), cs(""), i32(7), i32(1),
    {0x02, 0x00}, newClass("CMemGroup"), cs("AI01"), cs(""), i32(0), i32(10), i32(50), i32(50),
    classTag(11), cs("DI01"), cs(""), i32(4), i32(2), i32(10), i32(10),
    i32(2), cs("DI01"), cs("DI02"),
});

// The same content as kAllLists, built through objects instead of bytes. The two must be changed
// together, and the order of the calls matters, since it decides the class and object indexes in
// the file.
HistoryDefinitions allLists()
{
    using ht::RecallGroupRow;
    return DefinitionsBuilder()
        .address("10.1.2.3")
        .normal("AI01", HistoryPointKind::AI, 0.01, "进口温度")
        .hour("AI01", HistoryPointKind::AI, StatisticCode::Average)
        .hour("DI01", HistoryPointKind::DI, StatisticCode::Changes)
        .day("AI01", HistoryPointKind::AI, StatisticCode::Maximum)
        .recall(RecallGroupRow{1, "", {{"DI01", HistoryPointKind::DI, 1}}, {}})
        .recall(RecallGroupRow{2,
                               "G2",
                               {{"DI01", HistoryPointKind::DI, 1}, {"DI02", HistoryPointKind::DI, 0},
                                {"DM01", HistoryPointKind::DM, 1}},
                               {{"AI01", HistoryPointKind::AI, 10, 50, 50}, {"DI01", HistoryPointKind::DI, 2, 10, 10}}})
        .soe("DI01")
        .soe("DI02")
        .build();
}

HistoryDefinitionsLoad load(const Bytes& bytes) { return readHistoryDefinitionsFromBytes(bytes, "Parvek.def"); }

} // namespace

TEST(HistoryDefinitions, OneRecordFileByteForByte)
{
    HistoryDefinitions defs = DefinitionsBuilder().address("1.2.3.4").normal("AI01", HistoryPointKind::AI, 0.01).build();
    // Comparing with bytes composed by hand catches a mistake that writer and reader share, which
    // a mere round trip would let pass.
    EXPECT_EQ(storeHistoryDefinitions(defs), kOneRecord);

    const auto r = load(kOneRecord);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.definitions.m_strHisStationIP, "1.2.3.4");
    // This count comes from the file's header field, while the list length below comes from the
    // list's own count.
    EXPECT_EQ(r.definitions.m_nNormalCount, 1);
    ASSERT_EQ(r.definitions.m_NormalList.GetCount(), 1u);
    const CNomalStyle& n = *r.definitions.m_NormalList.GetAt(0);
    EXPECT_EQ(n.m_strName, "AI01");
    EXPECT_EQ(n.m_strDesc, "");
    EXPECT_EQ(n.kind(), HistoryPointKind::AI);
    // Exact equality is right here: the file holds all eight bytes of the double, so nothing is
    // rounded on the way.
    EXPECT_EQ(n.m_dDeadBand, 0.01);
    EXPECT_EQ(r.trailingBytes, 0u);
}

TEST(HistoryDefinitions, EveryListAndItsNumbering)
{
    EXPECT_EQ(storeHistoryDefinitions(allLists()), kAllLists);

    const auto r = load(kAllLists);
    ASSERT_TRUE(r.ok()) << r.message;
    const HistoryDefinitions& d = r.definitions;
    EXPECT_EQ(d.m_NormalList.GetAt(0)->m_strDesc, "进口温度");
    ASSERT_EQ(d.m_HourList.GetCount(), 2u);
    // The second hour record is stored behind a short class tag and not a class name, so this also
    // checks that the reader resolves index 3 to CHourStyle.
    EXPECT_EQ(d.m_HourList.GetAt(1)->m_strName, "DI01");
    EXPECT_EQ(d.m_HourList.GetAt(1)->statistic(), StatisticCode::Changes);
    EXPECT_EQ(d.m_DayList.GetAt(0)->statistic(), StatisticCode::Maximum);
    ASSERT_EQ(d.m_MemList.GetCount(), 2u);
    // Dereferenced without a check of its own; if no group had number 2, the test would crash here
    // and not report a failure.
    const CMemStyle& g2 = *d.findGroup(2);
    EXPECT_EQ(g2.m_nTrigCount, 3);
    EXPECT_EQ(g2.m_strTrigName[2], "DM01");
    EXPECT_EQ(g2.m_nTrigType[2], 7);
    EXPECT_EQ(g2.m_nTrigValue[1], 0);
    EXPECT_EQ(g2.m_strTrigName[3], ""); // unused entries stay empty
    ASSERT_EQ(g2.m_pItemList->GetCount(), 2u);
    EXPECT_EQ(g2.m_pItemList->GetAt(1)->m_nInterval, 2);
    EXPECT_EQ(g2.m_pItemList->GetAt(1)->m_nAfter, 10);
    EXPECT_EQ(g2.m_nRunFlag, 0);
    // A group without items still has a list object, so the pointer can be followed.
    EXPECT_TRUE(d.findGroup(1)->m_pItemList->IsEmpty());
    EXPECT_EQ(d.findGroup(3), nullptr);
    EXPECT_EQ(d.m_strSOEName, (std::vector<std::string>{"DI01", "DI02"}));
    // What was read writes back to the same bytes.
    EXPECT_EQ(storeHistoryDefinitions(d), kAllLists);
}

TEST(HistoryDefinitions, EmptyFileAndOddMarkers)
{
    // Marker, the address, four counts, four empty lists, no SOE names: 33 bytes and the address.
    HistoryDefinitions empty;
    empty.m_strHisStationIP = "192.168.10.100";
    const Bytes bytes = storeHistoryDefinitions(empty);
    // The 33 bytes are 4 for the marker, 1 for the address length, 16 for the four counts, 2 for
    // each of the four empty lists and 4 for the SOE count. The address adds its 14 characters.
    EXPECT_EQ(bytes.size(), 33u + 14u);

    // Any marker loads as -1 does.
    for (const std::int32_t marker : {0, 1, 20050816}) {
        Bytes b = kOneRecord;
        const Bytes m = i32(marker);
        // The marker is the first field, so overwriting the first four bytes changes nothing else
        // in the file.
        std::copy(m.begin(), m.end(), b.begin());
        const auto r = load(b);
        ASSERT_TRUE(r.ok()) << marker;
        EXPECT_EQ(r.definitions.m_NormalList.GetAt(0)->m_strName, "AI01");
    }
}

TEST(HistoryDefinitions, LargeFiles)
{
    // 1000 and 1500 SOE names (the editor's array held 1000).
    for (const int n : {1000, 1500}) {
        // The reader has no fixed limit for names, only the bytes left in the file, so 1500 must
        // load just as 1000 does.
        DefinitionsBuilder b;
        for (int i = 0; i < n; ++i)
            b.soe("DI" + std::to_string(i));
        const auto r = load(b.bytes());
        ASSERT_TRUE(r.ok()) << r.message;
        ASSERT_EQ(r.definitions.m_strSOEName.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(r.definitions.m_strSOEName.back(), "DI" + std::to_string(n - 1));
    }

    // 32766 normal records take the indexes up to 32767; CHourStyle then takes 0x8000, so the second
    // hour record's class tag no longer fits 15 bits: 0x7FFF and the 32-bit 0x80008000.
    DefinitionsBuilder b;
    // The class itself takes index 1 and the records 2 to 32767, which is 0x7FFF. One record
    // fewer, and the second hour record would still get a short class tag.
    for (int i = 0; i < 32766; ++i)
        b.normal("", HistoryPointKind::AI);
    b.hour("A", HistoryPointKind::AI, StatisticCode::Sum).hour("B", HistoryPointKind::AI, StatisticCode::Sum);
    const Bytes bytes = b.bytes();
    // Header 21 (an empty address), normal count 2, first normal 17 + 14, the others 2 + 14 each,
    // hour count 2, first hour 16 + 11.
    const std::size_t at = 21 + 2 + 31 + 32765 * 16 + 2 + 27;
    // Has to stop the test when it fails, because the iterators below would otherwise run past the
    // end of the buffer.
    ASSERT_GT(bytes.size(), at + 6);
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 6), (Bytes{0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}));
    const auto r = load(bytes);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.definitions.m_NormalList.GetCount(), 32766u);
    EXPECT_EQ(r.definitions.m_HourList.GetAt(1)->m_strName, "B");
}

TEST(HistoryDefinitions, DamagedFilesAreClearErrors)
{
    // Gives a copy of kAllLists with `replaced` bytes at `at` exchanged for `bytes`. The lengths
    // may differ: the list count case puts six bytes in place of two and moves everything behind
    // them by four.
    auto with = [](std::size_t at, const Bytes& bytes, std::size_t replaced) {
        Bytes b = kAllLists;
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + replaced));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
        return b;
    };
    // Marker 4, address 1 + 8, four counts 16 and the list's own count 2 put the tag at offset 31.
    const std::size_t normalTag = 4 + 9 + 16 + 2; // the 0xFFFF in front of "CNomalStyle"
    // Counted from the end: the count takes 4 bytes and the two names, each a length byte and four
    // characters, take 10.
    const std::size_t soeCount = kAllLists.size() - 4 - 10;
    const std::size_t group2TrigCount = 204;
    // The 204 is counted by hand, so this makes sure that group 2's trigger count of 3 still lies
    // there after any change to kAllLists.
    ASSERT_EQ(Bytes(kAllLists.begin() + group2TrigCount, kAllLists.begin() + group2TrigCount + 4), i32(3));
    struct Case {
        const char* name;
        Bytes bytes;
        ArchiveError::Kind kind;
        std::size_t offset;
    };
    // The expected offsets show where each error points: class errors at the start of the tag, a
    // cut string at its length byte, a negative SOE count and a bad trigger count at the count
    // itself, and a count larger than the file just behind it. The oversized list count uses the
    // long form, FFFF and then 65535 in 32 bits, so it ends at normalTag + 4. An offset of 0 means
    // that the position is not compared.
    const Case cases[] = {
        {"unknown class", with(normalTag + 6, str("CNomalStylf"), 11), ArchiveError::Kind::UnknownClass, normalTag},
        {"schema 1", with(normalTag + 2, {0x01, 0x00}, 2), ArchiveError::Kind::BadSchema, normalTag},
        {"cut in the address", Bytes(kAllLists.begin(), kAllLists.begin() + 8), ArchiveError::Kind::Truncated, 4},
        {"cut in a record", Bytes(kAllLists.begin(), kAllLists.begin() + 60), ArchiveError::Kind::Truncated, 0},
        {"cut in the SOE names", Bytes(kAllLists.begin(), kAllLists.end() - 3), ArchiveError::Kind::Truncated, 0},
        {"SOE count beyond the file", with(soeCount, i32(1000000), 4), ArchiveError::Kind::BadCount, soeCount + 4},
        {"negative SOE count", with(soeCount, i32(-1), 4), ArchiveError::Kind::BadCount, soeCount},
        {"list count beyond the file", with(normalTag - 2, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, 2),
         ArchiveError::Kind::BadCount, normalTag + 4},
        {"nine triggers", with(group2TrigCount, i32(9), 4), ArchiveError::Kind::BadValue, group2TrigCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = load(c.bytes);
        // Must hold before the error is used below, since a loaded result has none to dereference.
        ASSERT_EQ(r.status, HistoryDefinitionsLoad::Status::Damaged);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->kind(), c.kind) << r.message;
        if (c.offset) {
            EXPECT_EQ(r.error->offset(), c.offset) << r.message;
        }
        EXPECT_NE(r.message.find("Parvek.def"), std::string::npos) << r.message;
        // Nothing of it is handed out.
        EXPECT_TRUE(r.definitions.m_NormalList.IsEmpty());
        // In most of these cases the address had been read before the error came up, so finding it
        // empty shows that partly loaded definitions are dropped.
        EXPECT_TRUE(r.definitions.m_strHisStationIP.empty());
    }
}

TEST(HistoryDefinitions, FilesOnDisk)
{
    TemporaryFolder home("parvek_def");
    // Resolved while the folders do not exist yet, so this path also serves as the place where the
    // save creates them.
    const auto file = historyDefinitionsPath(home.path());
    EXPECT_EQ(ReadHistoryDefinitions(file).status, HistoryDefinitionsLoad::Status::NotFound);

    // Written below the program folder (folder made), read back whole.
    WriteHistoryDefinitions(allLists(), file);
    EXPECT_EQ(file, home.path() / "Project" / "History" / "Parvek.def");
    EXPECT_EQ(readFile(file), kAllLists);
    const auto r = ReadHistoryDefinitions(file);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.definitions.m_MemList.GetCount(), 2u);

    // Found again under other letter cases of its folders.
    std::filesystem::rename(home.path() / "Project", home.path() / "PROJECT");
    // The path is resolved anew, because `file` still spells the folder as "Project", which a
    // case-sensitive file system no longer finds.
    EXPECT_TRUE(ReadHistoryDefinitions(historyDefinitionsPath(home.path())).ok());

    // A folder where the file should be cannot be read.
    const auto folder = home.path() / "x.def";
    std::filesystem::create_directories(folder);
    // The folder exists, so the check for a missing file lets it pass and the failure comes from
    // the read.
    EXPECT_EQ(ReadHistoryDefinitions(folder).status, HistoryDefinitionsLoad::Status::Unreadable);
}

TEST(HistoryDefinitions, FailedSaveLeavesTheOldFile)
{
    TemporaryFolder home("parvek_save");
    const auto file = home.path() / "Project" / "History" / "Parvek.def";
    WriteHistoryDefinitions(DefinitionsBuilder().address("1.2.3.4").normal("AI01", HistoryPointKind::AI).build(), file);
    const Bytes old = readFile(file);
    DefinitionsBuilder big;
    // With 19 to 21 bytes for nearly every record this makes about 4100 bytes, well above the
    // 1024-byte limit set below.
    for (int i = 0; i < 200; ++i)
        big.normal("AI" + std::to_string(i), HistoryPointKind::AI);
    // Counts what lies in the folder. One entry means that only the definitions file is there and
    // that the failed save left no temporary file behind.
    auto entries = [&] { return std::distance(std::filesystem::directory_iterator(file.parent_path()), {}); };

    // A file-size limit below the new file's size: the write fails with EFBIG.
    {
        struct rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process; with the signal ignored, the write returns an error
        // that can become a FileError.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit low = saved;
        // Only the soft limit is lowered. The hard limit stays, so that the old value can be
        // restored without privileges.
        low.rlim_cur = 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
        // An EXPECT and not an ASSERT: the limit applies to the whole process, and leaving the
        // test here would skip restoring it and the signal handler.
        EXPECT_THROW(WriteHistoryDefinitions(big.build(), file), FileError);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(entries(), 1);

    // A folder that cannot be written (root may write anyway: then only the limit above is tried).
    if (::geteuid() != 0) {
        // Read and execute still allow the folder to be listed and the old file to be opened, but
        // no temporary file can be created in it.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
        EXPECT_THROW(WriteHistoryDefinitions(big.build(), file), FileError);
        // Restored even when the expectation above fails, since entries cannot be removed from a
        // folder without write permission.
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(readFile(file), old);
        EXPECT_EQ(entries(), 1);
    }
}
