// The report definitions against report list bytes composed by hand: the empty list, class tags,
// the point lists, the defaults of new definitions; the point list's growth and removal; station
// numbers.
#include "reports/model/tabulo_doc.h"

#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::reports;
using dcs::history::testing::cat;

namespace {

// Checks the stored form of report lists against bytes put together by small helpers,
// independently of the archive code. A list is a count, then for each definition its class, the
// CForm fields and a tail of the class's own fields. Most list tests store objects through listOf,
// compare with the composed bytes and read those bytes back, so both directions are held to the
// same layout. The remaining tests feed in damaged or odd bytes, or work on the point arrays and
// the station number parser directly.
Bytes str(const std::string& s) { return Bytes(s.begin(), s.end()); }
// A text is one length byte and its characters without a terminator: "tpl" gives 03 74 70 6C. The
// test texts are short enough for a single length byte.
Bytes cs(const std::string& s) { return cat({{static_cast<std::uint8_t>(s.size())}, str(s)}); }
// Low byte first, whatever the machine's own order: 1000 gives E8 03 00 00, and -1 gives four FF
// bytes.
Bytes i32(std::int32_t v)
{
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
Bytes ints(std::initializer_list<std::int32_t> values)
{
    Bytes out;
    for (const std::int32_t v : values) {
        const Bytes b = i32(v);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}
// The first object of a class carries the new-class mark FF FF, a 16-bit zero, the 16-bit length
// of the name and the name itself. For "CDayForm" that is FF FF 00 00 08 00 and eight letters.
Bytes newClass(const std::string& name)
{
    return cat({{0xFF, 0xFF, 0x00, 0x00, static_cast<std::uint8_t>(name.size()), 0x00}, str(name)});
}
// Later objects of a class refer back to it by index. The top bit of the 16-bit value marks it as
// a class reference, so index 1 is stored as 01 80.
Bytes classTag(std::uint16_t index) { return {std::uint8_t(index), std::uint8_t(0x80 | (index >> 8))}; }

// The CForm fields of a definition.
Bytes formFields(ReportKind kind, const std::string& name, const std::string& title, std::int32_t row = 1,
                 std::int32_t col = 1)
{
    return cat({i32(static_cast<std::int32_t>(kind)), cs(name), cs(title), ints({row, col})});
}

constexpr std::int32_t kDate = 1112400000; // 2005-04-02 UTC

// Sets the two texts alone and leaves the other fields at their defaults. Where the class stores a
// date, a test that compares bytes has to fix the date or read it from the object.
template <class Form>
std::shared_ptr<Form> named(const std::string& name, const std::string& title)
{
    auto f = std::make_shared<Form>();
    f->m_strFormName = name;
    f->m_strTemplate = title;
    return f;
}

// Goes through the same storing function as the Save command, so the bytes compared are those a
// saved file holds. The order of the arguments is the stored order.
Bytes listOf(std::initializer_list<std::shared_ptr<CForm>> forms)
{
    CTypedObList<CForm> list;
    for (const auto& f : forms)
        list.AddTail(f);
    return storeReportList(list);
}

} // namespace

TEST(ReportList, EmptyListIsTwoBytes)
{
    // The count takes 16 bits, and an empty list adds nothing behind it.
    EXPECT_EQ(listOf({}), (Bytes{0x00, 0x00}));
    EXPECT_EQ(readReportList(Bytes{0x00, 0x00}, "t").GetCount(), 0u);
}

TEST(ReportList, TwoDayReportsTheSecondBehindTheClassTag)
{
    auto a = named<CDayForm>("d1", "tpl");
    a->m_tDate = CTime{kDate};
    auto b = named<CDayForm>("d2", "tpl");
    b->m_tDate = CTime{kDate};
    b->m_nDataMode = 0;
    b->m_nStartRow = 4;
    // Index 1 in the tag is the first class met in the archive. The second definition differs in
    // two places: its start row 4 stands in the CForm fields, and its m_nDataMode 0 is the first
    // of the last five numbers, where the first definition has 1.
    const Bytes expected = cat({
        {0x02, 0x00},
        newClass("CDayForm"), formFields(ReportKind::Day, "d1", "tpl"), ints({0, 0}), ints({1, 2, 1, kDate, 2}),
        classTag(1), formFields(ReportKind::Day, "d2", "tpl", 4), ints({0, 0}), ints({0, 2, 1, kDate, 2}),
    });
    EXPECT_EQ(listOf({a, b}), expected);
    const auto back = readReportList(expected, "t");
    ASSERT_EQ(back.GetCount(), 2u);
    const auto* second = dynamic_cast<const CDayForm*>(back.GetAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_strFormName, "d2");
    EXPECT_EQ(second->m_nStartRow, 4);
    EXPECT_EQ(second->m_nDataMode, 0);
    EXPECT_EQ(second->m_tDate, CTime{kDate});
}

TEST(ReportList, ElevenPointsStoreCapacityTwentyAndTheirValuesOnly)
{
    auto f = named<CDayForm>("d", "t");
    f->m_tDate = CTime{kDate};
    Bytes points;
    // The eleventh point no longer fits the first ten slots, so the capacity goes from 10 to 20.
    // The kinds run from 0 to 7 and start again, so the last point, i = 10, has number 110 and
    // kind 2.
    for (int i = 0; i < 11; ++i) {
        const std::string n = "P" + std::to_string(i);
        f->AddPoint(n, "D" + std::to_string(i), "U", 100 + i, i % 8);
        points = cat({points, cs(n), cs("D" + std::to_string(i)), cs("U"), ints({100 + i, i % 8})});
    }
    // Count and capacity are stored first, then eleven points; the nine free slots leave no bytes.
    // The capacity still comes back as 20 because it is stored as a number of its own.
    const Bytes expected = cat({{0x01, 0x00}, newClass("CDayForm"), formFields(ReportKind::Day, "d", "t"),
                                ints({11, 20}), points, ints({1, 2, 1, kDate, 2})});
    EXPECT_EQ(listOf({f}), expected);
    const auto back = readReportList(expected, "t");
    const auto* day = dynamic_cast<const CDayForm*>(back.GetAt(0));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->m_nPointCapacity, 20);
    EXPECT_EQ(day->m_pPointName[10], "P10");
    EXPECT_EQ(day->m_pPointKind[10], 2);
}

TEST(ReportList, NewDefinitionsStoreTheirDefaults)
{
    auto shift = named<CReliefForm>("s", "t");
    // This date is not set by the test, so it is taken from the object and expected at its place
    // among the stored numbers.
    const auto created = static_cast<std::int32_t>(shift->m_tDate.seconds);
    EXPECT_EQ(listOf({shift}), cat({{0x01, 0x00}, newClass("CReliefForm"), formFields(ReportKind::Shift, "s", "t"),
                                    ints({0, 0, 1, 2, 1, 6, 0, created, 1, 2})}));

    // Kind codes and the fields of the other kinds, in stored order.
    struct Case {
        std::shared_ptr<CForm> form;
        std::string cls;
        Bytes tail; // after the CForm fields
    };
    auto month = named<CMonthForm>("m", "t");
    auto year = named<CYearForm>("y", "t");
    auto current = named<CCurrentForm>("c", "t");
    auto memory = named<CMemoryForm>("r", "t");
    auto soe = named<CSoeForm>("e", "t");
    auto sys = named<CSystemForm>("e", "t");
    // Fixed dates make the tails below constant. The CCurrentForm is left out because its tail has
    // no date: it is the point count, the capacity and m_nPerRow.
    for (auto* d : {&month->m_tDate, &year->m_tDate, &memory->m_tDate, &soe->m_tDate, &sys->m_tDate})
        *d = CTime{kDate};
    // The first two zeros of the month, year and current tails are the count and capacity of an
    // empty point list. The memory tail begins instead with group number 0 and an empty group
    // name, which is a single zero byte, and ends with the date and m_nColumns 5.
    const Case cases[] = {
        {month, "CMonthForm", ints({0, 0, 1, 1, 1, kDate, 2})},
        {year, "CYearForm", ints({0, 0, 1, 1, 1, kDate, 2})},
        {current, "CCurrentForm", ints({0, 0, 2})},
        {memory, "CMemoryForm", cat({i32(0), cs(""), ints({kDate, 5})})},
        {soe, "CSoeForm", ints({kDate, 1})},
        {sys, "CSystemForm", ints({kDate, 1})},
    };
    for (const Case& c : cases) {
        const Bytes bytes = listOf({c.form});
        EXPECT_EQ(bytes, cat({{0x01, 0x00}, newClass(c.cls), formFields(c.form->kind(), c.form->m_strFormName, "t"),
                              c.tail}))
            << c.cls;
        const auto back = readReportList(bytes, "t");
        // The class name read from the bytes must lead to an object of that class, not merely to
        // some CForm.
        EXPECT_EQ(back.GetAt(0)->GetRuntimeClass()->m_lpszClassName, c.cls);
    }
    // The expected bytes above take the kind from the object itself, so the numbers behind these
    // two kinds are pinned separately. The SOE and system definitions have equal names and tails
    // here; only the class and the kind tell them apart.
    EXPECT_EQ(static_cast<int>(soe->kind()), 6);
    EXPECT_EQ(static_cast<int>(sys->kind()), 7);
}

TEST(ReportPointList, AddThreeRemoveTheSecond)
{
    CDayForm f;
    f.AddPoint("A", "a", "m", 1, 0);
    f.AddPoint("B", "b", "kPa", 2, 4);
    f.AddPoint("C", "c", "t/h", 3, 6);
    // Removal closes the gap: C moves from slot 2 to slot 1 in all five arrays, and slot 2 goes
    // back to empty texts, number 0 and kind -1. The capacity stays at 10.
    f.RemovePoint("B");
    // A name that is not in the list changes nothing, so the count below is 2 and not 1.
    f.RemovePoint("nothing");
    EXPECT_EQ(f.m_nPointCount, 2);
    EXPECT_EQ(f.m_nPointCapacity, 10);
    EXPECT_EQ(f.m_pPointName[0], "A");
    EXPECT_EQ(f.m_pPointName[1], "C");
    EXPECT_EQ(f.m_pPointUnit[1], "t/h");
    EXPECT_EQ(f.m_pPointNo[1], 3);
    EXPECT_EQ(f.m_pPointKind[1], 6);
    EXPECT_EQ(f.m_pPointName[2], "");
    EXPECT_EQ(f.m_pPointDesc[2], "");
    EXPECT_EQ(f.m_pPointUnit[2], "");
    EXPECT_EQ(f.m_pPointNo[2], 0);
    EXPECT_EQ(f.m_pPointKind[2], -1);
    // A point may stand twice; the first of the name goes.
    f.AddPoint("A", "second", "", 9, 1);
    // The list is A, C, A at this moment. Slot 0 goes, C moves to the front and the second A ends
    // in slot 1, known by its description.
    f.RemovePoint("A");
    EXPECT_EQ(f.m_pPointName[0], "C");
    EXPECT_EQ(f.m_pPointDesc[1], "second");
}

TEST(ReportList, DamagedAndForeignFilesAreRefused)
{
    const Bytes good = listOf({named<CDayForm>("d", "t")});
    // Each entry spoils the list in its own way. One byte less leaves the last field incomplete,
    // and one byte more is left over once the list has been read. The foreign class has 40 bytes
    // behind its name, so the data does not simply end there. The fourth entry promises 1000
    // points and brings none.
    const Bytes cases[] = {
        Bytes(good.begin(), good.end() - 1),                                                    // short
        cat({{0x01, 0x00}, newClass("CNomalStyle"), Bytes(40, 0)}),                             // foreign class
        cat({{0x01, 0x00}, newClass("CDayForm"), formFields(ReportKind::Day, "d", "t"), ints({-1, 0})}), // count
        cat({{0x01, 0x00}, newClass("CDayForm"), formFields(ReportKind::Day, "d", "t"), ints({1000, 1000})}),
        cat({{0x01, 0x00}, newClass("CDayForm"), formFields(ReportKind::Day, "d", "t"), ints({0, 2000000000})}),
        cat({good, {0x00}}),                                                                    // trailing byte
    };
    for (const Bytes& bad : cases)
        EXPECT_THROW(readReportList(bad, "Tabulo.rf"), ArchiveError);
}

TEST(ReportList, CapacityBelowTheCountIsRaised)
{
    const Bytes points = cat({cs("A"), cs(""), cs(""), ints({1, 0}), cs("B"), cs(""), cs(""), ints({2, 0}),
                              cs("C"), cs(""), cs(""), ints({3, 0})});
    // Three points follow although the stored capacity is 1. The count decides how many are read,
    // and the capacity becomes 10, not 3.
    const Bytes bytes = cat({{0x01, 0x00}, newClass("CMonthForm"), formFields(ReportKind::Month, "m", "t"),
                             ints({3, 1}), points, ints({1, 1, 1, kDate, 2})});
    const auto list = readReportList(bytes, "t");
    auto* m = dynamic_cast<CMonthForm*>(list.GetAt(0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_nPointCount, 3);
    EXPECT_EQ(m->m_nPointCapacity, 10);
    EXPECT_EQ(m->m_pPointName[2], "C");
    // The fourth point goes into slot 3, which a capacity of 1 or 3 would not have.
    m->AddPoint("D", "", "", 4, 0);
    EXPECT_EQ(m->m_pPointName[3], "D");
}

TEST(StationNumber, AtoiAfterTheNthPoint)
{
    struct Case {
        const char* text;
        int n;
        int expected;
    };
    // The number n says how many points to pass before the digits are read, and reading stops at
    // the first character that does not belong to a number. "12.345.6" has only two points, so n =
    // 3 stays behind the last one and gives 6, as n = 2 does. Text without digits gives 0, a
    // leading blank is skipped, a minus sign counts, and a value too large for an int ends at
    // 2147483647.
    const Case cases[] = {
        {"12.345.6", 0, 12}, {"12.345.6", 1, 345}, {"12.345.6", 2, 6}, {"12.345.6", 3, 6},
        {"192.168.1.5", 3, 5}, {"10.0.0.5", 3, 5}, {"a.b", 1, 0}, {"", 3, 0}, {"1. 7x", 1, 7},
        {"1.-4", 1, -4}, {"1.99999999999", 1, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStationNumber(c.text, c.n), c.expected) << c.text << " " << c.n;
}

// The instant, recall, SOE and system-event definitions as the property dialogs leave them: every
// field edited, texts in GBK, in one list behind one another.
TEST(ReportList, InstantRecallSoeAndSystemDefinitionsWithTheirFieldsEdited)
{
    const Bytes steamGbk{0xD6, 0xF7, 0xC6, 0xFB, 0xCE, 0xC2, 0xB6, 0xC8}; // 主汽温度
    const Bytes celsiusGbk{0xA1, 0xE6};                                   // ℃
    const Bytes pumpGbk{0xB8, 0xF8, 0xCB, 0xAE, 0xB1, 0xC3};              // 给水泵
    const Bytes groupGbk{0xD2, 0xBB, 0xBA, 0xC5, 0xD7, 0xB7, 0xD2, 0xE4}; // 一号追忆
    // Like cs, for bytes already in GBK. The length byte counts the stored GBK bytes, so the four
    // characters of steamGbk give 8, although the same text takes 12 bytes in UTF-8.
    const auto gbk = [](const Bytes& b) { return cat({{static_cast<std::uint8_t>(b.size())}, b}); };
    // This is 3661 seconds after kDate, so the time of day must survive storing and reading as
    // well as the day.
    constexpr std::int32_t kSoeDay = 1112403661; // 2005-04-02 01:01:01 UTC

    auto current = named<CCurrentForm>("inst", "i");
    current->m_nStartRow = 5;
    current->m_nStartCol = 2;
    current->m_nPerRow = 3;
    current->AddPoint("AI01", "主汽温度", "℃", 1, 0);
    current->AddPoint("DI02", "给水泵", "", 2, 4);
    // Number 0 and kind -1 are also the values of a cleared slot. The point still counts and is
    // stored, because the count and not the contents decides which slots are written.
    current->AddPoint("GONE", "", "", 0, -1);
    auto memory = named<CMemoryForm>("mem", "m");
    memory->m_nMemGroup = 3;
    memory->m_strMemGroup = "一号追忆";
    memory->m_tDate = CTime{kDate};
    memory->m_nColumns = 4;
    auto soe = named<CSoeForm>("soe", "s");
    soe->m_tDate = CTime{kSoeDay};
    soe->m_nPerRow = 2;
    soe->m_nStartRow = 3;
    auto sys = named<CSystemForm>("sys", "y");
    sys->m_tDate = CTime{kSoeDay};
    sys->m_nPerRow = 0;
    sys->m_nStartCol = 7;

    // Each class occurs once, so each object brings its full class name and there is no class tag.
    // Start rows and columns belong to the CForm fields, which is why the 3 of the SOE definition
    // and the 7 of the system definition stand before the tails.
    const Bytes expected = cat({
        {0x04, 0x00},
        newClass("CCurrentForm"), formFields(ReportKind::Current, "inst", "i", 5, 2), ints({3, 10}),
        cs("AI01"), gbk(steamGbk), gbk(celsiusGbk), ints({1, 0}),
        cs("DI02"), gbk(pumpGbk), cs(""), ints({2, 4}),
        cs("GONE"), cs(""), cs(""), ints({0, -1}), i32(3),
        newClass("CMemoryForm"), formFields(ReportKind::Memory, "mem", "m"), i32(3), gbk(groupGbk),
        ints({kDate, 4}),
        newClass("CSoeForm"), formFields(ReportKind::Soe, "soe", "s", 3), ints({kSoeDay, 2}),
        newClass("CSystemForm"), formFields(ReportKind::System, "sys", "y", 1, 7), ints({kSoeDay, 0}),
    });
    EXPECT_EQ(listOf({current, memory, soe, sys}), expected);

    // Reading has to turn the GBK bytes back into the texts the objects were given, and to keep
    // the order of the four classes.
    const auto back = readReportList(expected, "Tabulo.rf");
    ASSERT_EQ(back.GetCount(), 4u);
    const auto* c = dynamic_cast<const CCurrentForm*>(back.GetAt(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nPerRow, 3);
    EXPECT_EQ(c->m_nPointCount, 3);
    EXPECT_EQ(c->m_pPointDesc[0], "主汽温度");
    EXPECT_EQ(c->m_pPointUnit[0], "℃");
    EXPECT_EQ(c->m_pPointKind[2], -1);
    const auto* m = dynamic_cast<const CMemoryForm*>(back.GetAt(1));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_nMemGroup, 3);
    EXPECT_EQ(m->m_strMemGroup, "一号追忆");
    EXPECT_EQ(m->m_tDate, CTime{kDate});
    EXPECT_EQ(m->m_nColumns, 4);
    const auto* e = dynamic_cast<const CSoeForm*>(back.GetAt(2));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_tDate, CTime{kSoeDay});
    EXPECT_EQ(e->m_nPerRow, 2);
    EXPECT_EQ(e->m_nStartRow, 3);
    const auto* y = dynamic_cast<const CSystemForm*>(back.GetAt(3));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->m_nPerRow, 0);
    EXPECT_EQ(y->m_nStartCol, 7);
    EXPECT_EQ(y->kind(), ReportKind::System);
}
