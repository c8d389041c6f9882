// The rules of Tabulo's dialogs without windows: point lines, the report tree, the name checks,
// the checks of the property dialogs in their order, the hand-over of a definition's fields and
// back, and the template titles.
#include "history/testing/history_builders.h"
#include "reports/manage/point_lines.h"
#include "reports/manage/property_rules.h"
#include "reports/manage/report_tree.h"
#include "reports/manage/template_titles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dcs::reports {
namespace {

// Calls the dialog rules as plain functions on definitions made in memory. This helper makes a
// definition of one class with just its name set, and the rest keeps the constructor's defaults.
// The list tests put such definitions into a typed list and check tree and names against it; the
// hand-over test sends them through PropertyValues and back. Time zone and template folder are set
// up inside the test that needs them, so no test relies on another.
template <class T>
std::shared_ptr<T> form(const std::string& name)
{
    auto f = std::make_shared<T>();
    f->m_strFormName = name;
    return f;
}

TEST(PointLine, PadsTheNameToEightGbkBytes)
{
    // The width counts GBK bytes, two for a Chinese character: 温度 takes four and gets four spaces,
    // though it is six bytes in UTF-8. A name longer than eight bytes is kept whole, and the colon
    // moves right.
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case c : {Case{"ABCDE", "ABCDE   : desc"}, Case{"ABCD", "ABCD    : desc"},
                         Case{"ABCDEFGH", "ABCDEFGH: desc"}, Case{"ABCDEFGHI", "ABCDEFGHI: desc"},
                         Case{"温度", "温度    : desc"}, Case{"", "        : desc"}})
        EXPECT_EQ(PointLine(c.name, "desc"), c.line) << c.name;
}

TEST(ReportTree, HoldsTheKindsWithDefinitionsInKindOrder)
{
    EXPECT_TRUE(BuildReportTree({}).empty());

    // SOE goes in first but comes out last, since the nodes follow the kind codes (shift 0, day 1,
    // SOE 6). Kinds without a definition get no node, and the names within a kind keep their list
    // order.
    CTypedObList<CForm> list;
    list.AddTail(form<CSoeForm>("soe"));
    list.AddTail(form<CDayForm>("d1"));
    list.AddTail(form<CReliefForm>("s1"));
    list.AddTail(form<CDayForm>("d2"));
    const auto tree = BuildReportTree(list);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].label, "周期报表——值报");
    EXPECT_EQ(tree[0].names, std::vector<std::string>{"s1"});
    EXPECT_EQ(tree[1].label, "周期报表——日报");
    EXPECT_EQ(tree[1].names, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(tree[2].label, "SOE报表");
    EXPECT_EQ(tree[2].names, std::vector<std::string>{"soe"});
}

TEST(ReportName, IsUniqueOverAllKindsAndNotEmpty)
{
    CTypedObList<CForm> list;
    list.AddTail(form<CDayForm>("日报一"));
    // The stored empty name makes the order of the checks visible: the look-up finds it, so an
    // empty new name counts as taken here, and as empty against an empty list.
    list.AddTail(form<CSoeForm>(""));
    EXPECT_EQ(CheckReportName(list, "日报一", std::nullopt), kNameTaken) << "a name of another kind";
    EXPECT_EQ(CheckReportName(list, "", std::nullopt), kNameTaken) << "the look-up comes first";
    EXPECT_EQ(CheckReportName(CTypedObList<CForm>{}, "", std::nullopt), kNameEmpty);
    EXPECT_EQ(CheckReportName(list, "日报二", std::nullopt), std::nullopt);
    // The third argument is the name the definition had before. When it equals the new name the
    // check passes at once, otherwise a definition would collide with itself.
    EXPECT_EQ(CheckReportName(list, "日报一", std::string_view("日报一")), std::nullopt)
        << "an unchanged name is not checked";
    EXPECT_EQ(CheckReportName(list, "日报一", std::string_view("别的")), kNameTaken);
}

TEST(PropertyChecks, RunInTheirOrderWithTheirTexts)
{
    PropertyValues ok;
    ok.templateTitle = "模板";
    ok.month = 2;
    ok.day = 31;
    ok.memGroup = 3;
    ok.perRow = 2;
    ok.dataMode = 1;
    ok.dataInterval = 2;
    const auto with = [&](auto change) {
        PropertyValues v = ok;
        change(v);
        return v;
    };
    struct Case {
        ReportKind kind;
        PropertyValues values;
        std::optional<std::string> message;
    };
    // Where a case breaks two rules, the expected text shows which check runs first: month before
    // day, recall group before template, start row before points per row. The month report accepts
    // day 0, the year report month 0 as well. For a day report the data mode picks the check: mode
    // 0 looks at the points per row, mode 1 at the interval.
    const std::vector<Case> cases = {
        {ReportKind::Day, ok, std::nullopt}, // month 2, day 31 passes
        {ReportKind::Shift, with([](auto& v) { v.month = 13; v.day = 0; }), kMonthRange},
        {ReportKind::Shift, with([](auto& v) { v.day = 32; }), kDayRange},
        {ReportKind::Month, with([](auto& v) { v.day = 0; }), std::nullopt},
        {ReportKind::Month, with([](auto& v) { v.month = 0; }), kMonthRange},
        {ReportKind::Year, with([](auto& v) { v.month = 0; v.day = 0; v.year = -5; }), std::nullopt},
        {ReportKind::Memory, with([](auto& v) { v.memGroup = 0; v.templateTitle.clear(); }), kChooseGroup},
        {ReportKind::Shift, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模"},
        {ReportKind::Day, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模板"},
        {ReportKind::Month, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模"},
        {ReportKind::Year, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模"},
        {ReportKind::Current, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模板"},
        {ReportKind::Memory, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模板！"},
        {ReportKind::Soe, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模板"},
        {ReportKind::System, with([](auto& v) { v.templateTitle.clear(); }), "请选择一个模板"},
        // The bounds that keep the builders inside the sheet and from dividing by zero.
        {ReportKind::Current, with([](auto& v) { v.startRow = 0; v.perRow = 0; }), "行起始位置应该是一个不小于1的整数！"},
        {ReportKind::Soe, with([](auto& v) { v.startCol = -1; }), "列起始位置应该是一个不小于1的整数！"},
        {ReportKind::Current, with([](auto& v) { v.perRow = 0; }), "每行打印点数目应该是一个不小于1的整数！"},
        {ReportKind::Memory, with([](auto& v) { v.perRow = 0; }), "打印列数应该是一个不小于1的整数！"},
        {ReportKind::System, with([](auto& v) { v.perRow = -2; }), "每行打印事件数目应该是一个不小于1的整数！"},
        {ReportKind::Day, with([](auto& v) { v.dataMode = 0; v.perRow = 0; }), "每行打印点数目应该是一个不小于1的整数！"},
        {ReportKind::Day, with([](auto& v) { v.dataInterval = 0; }), "取数据间隔时间应该是一个不小于1的整数！"},
        {ReportKind::Day, with([](auto& v) { v.perRow = 0; }), std::nullopt}, // mode 1 prints no rows of points
        {ReportKind::Year, with([](auto& v) { v.dataMode = 0; v.dataInterval = 0; }), std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(CheckProperties(cases[i].kind, cases[i].values), cases[i].message) << "case " << i;
}

TEST(PropertyFamily, TitlesAndRecordListsOfTheEightDialogs)
{
    // The resource numbers run on in kind order. The five kinds that derive from ReportPointList
    // have both a record list and a point list, the other three neither.
    const std::vector<std::tuple<ReportKind, int, const char*, RecordList>> expected = {
        {ReportKind::Shift, 131, "值报属性", RecordList::Hour},     {ReportKind::Day, 132, "日报属性", RecordList::Hour},
        {ReportKind::Month, 133, "月报属性", RecordList::Day},      {ReportKind::Year, 134, "年报属性", RecordList::Day},
        {ReportKind::Current, 135, "即时报表属性", RecordList::Normal},
        {ReportKind::Memory, 136, "追忆报表属性", RecordList::None}, {ReportKind::Soe, 137, "SOE报表属性", RecordList::None},
        {ReportKind::System, 138, "系统事件报表属性", RecordList::None}};
    for (const auto& [kind, resource, title, records] : expected) {
        const PropertyDialogShape& shape = propertyDialogShape(kind);
        EXPECT_EQ(shape.resource, resource);
        EXPECT_EQ(shape.title, title);
        EXPECT_EQ(shape.records, records) << title;
        EXPECT_EQ(shape.pointList, records != RecordList::None) << title;
    }
}

TEST(PropertyHandOver, TakesTheDateBackAsEachKindStoresIt)
{
    // In a POSIX zone text the sign counts west of Greenwich, so CST-8 is eight hours ahead of
    // UTC. Without a fixed zone the expected seconds would depend on the machine.
    history::testing::ScopedTimeZone tz("CST-8");
    struct Case {
        std::shared_ptr<CForm> definition;
        std::int64_t stored; // seconds of the local date taken back from 2004-07-15
    };
    // 2004-07-15 00:00:00 +08 is 1089820800.
    const std::vector<Case> cases = {
        {form<CReliefForm>("shift"), 1089820800},
        {form<CDayForm>("day"), 1089820800},
        {form<CMonthForm>("month"), 1089820800 - 14 * 86400},
        {form<CYearForm>("year"), 1089820800 - (31 + 29 + 31 + 30 + 31 + 30 + 14) * 86400},
        {form<CMemoryForm>("recall"), 1089820800},
        {form<CSoeForm>("soe"), 1089820800 + 3661},
        {form<CSystemForm>("events"), 1089820800 - 14 * 86400 + 3661},
    };
    // From 15 July the month report goes back 14 days to 1 July, the year report 182 + 14 = 196
    // days to 1 January of the leap year 2004. The two event reports are stored at 01:01:01, which
    // is 3661 seconds. New definitions carry the current time, so the fixed results also show that
    // none of it stays.
    for (const Case& c : cases) {
        PropertyValues v = HandOver(*c.definition);
        v.year = 2004;
        v.month = 7;
        v.day = 15;
        v.perRow = 4;
        v.name = c.definition->m_strFormName + "2";
        TakeBack(*c.definition, v);
        EXPECT_EQ(c.definition->m_strFormName, v.name);
        const PropertyValues back = HandOver(*c.definition);
        EXPECT_EQ(back.perRow, 4) << v.name;
        std::int64_t stored = 0;
        // The date has no common base: two classes hold their own, the others inherit it from
        // PeriodFields or EventReportFields. Neither struct derives from CForm, so those casts go
        // across the object, which works because CForm has virtual functions.
        if (auto* s = dynamic_cast<CReliefForm*>(c.definition.get()))
            stored = s->m_tDate.seconds;
        else if (auto* p = dynamic_cast<PeriodFields*>(c.definition.get()))
            stored = p->m_tDate.seconds;
        else if (auto* m = dynamic_cast<CMemoryForm*>(c.definition.get()))
            stored = m->m_tDate.seconds;
        else if (auto* e = dynamic_cast<EventReportFields*>(c.definition.get()))
            stored = e->m_tDate.seconds;
        EXPECT_EQ(stored, c.stored) << v.name;
    }

    CReliefForm shift;
    shift.m_nDataMode = 0;
    shift.m_nShiftNo = 3;
    // 5000 seconds after midnight is 01:23:20, still 15 July in the fixed zone.
    shift.m_tDate = CTime{1089820800 + 5000};
    PropertyValues v = HandOver(shift);
    EXPECT_EQ(v.dataMode, 0);
    EXPECT_EQ(v.shiftNo, 3);
    EXPECT_EQ(std::tie(v.year, v.month, v.day), std::make_tuple(2004, 7, 15));
    CMemoryForm recall;
    recall.m_nMemGroup = 4;
    recall.m_strMemGroup = "跳闸";
    recall.m_nColumns = 7;
    v = HandOver(recall);
    EXPECT_EQ(std::tie(v.memGroup, v.memGroupDesc, v.perRow), std::make_tuple(4, std::string("跳闸"), 7));
}

TEST(TemplateTitles, ListsTheFolderByFullPathWithoutChangingTheCurrentFolder)
{
    history::testing::TemporaryFolder home("tabulo_templates");
    EXPECT_EQ(TemplateTitles(home.path()), std::nullopt) << "no templates folder";

    const auto folder = home.path() / "project" / "tabulo" / "templates"; // found without regard to case
    std::filesystem::create_directories(folder / "sub.xlt");
    // The endings .xlt and .xltx count in upper or lower case, and 日报 with both gives one title.
    // Left out are the other endings, the name that is nothing but an ending, the one with two
    // dots in a row, and the folder sub.xlt.
    for (const char* name : {"日报.XLT", "b.xltx", "c.xls", "d.Xlt", "日报.xltx", ".xlt", "e..f.xlt", "g.txt"})
        std::ofstream(folder / name) << "x";
    const auto before = std::filesystem::current_path();
    EXPECT_EQ(TemplateTitles(home.path()), (std::vector<std::string>{"b", "d", "日报"}));
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(IsBareTemplateTitle("../x"));
    EXPECT_FALSE(IsBareTemplateTitle("a/b"));
    EXPECT_TRUE(IsBareTemplateTitle("日报"));
}

} // namespace
} // namespace dcs::reports
