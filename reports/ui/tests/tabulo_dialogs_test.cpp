// Tabulo's dialogs through their real widgets: the texts of each dialog family, the report tree and
// its refusals, the add-report checks and help topic, the point chooser's lines and look-ups, and
// the property dialogs: opening steps, data-mode buttons, point buttons, templates and OK checks.
#include "reports/manage/template_titles.h"
#include "reports/ui/manage_dlgs.h"
#include "reports/ui/report_prop_dlg.h"
#include "reports/ui/tabulo_texts.h"
#include "tabulo_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <set>

namespace dcs::reports {
namespace {

using namespace tabulotest;

// Drives the report dialogs as a user would: a test builds the fixture's project and windows, adds
// report definitions, sets texts and selections in the real widgets and clicks controls by number.
// It then reads the result from three places: the dialog's own state, the messages caught by the
// fixture's log, and the definition in the document. The helpers at the top turn trees, lists and
// labels into plain texts for comparison. Each test has its own fixture, so messages and reports
// do not carry over between tests.
QStringList treeTexts(const QTreeWidget& tree)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree.topLevelItem(i);
        out << top->text(0);
        // Two blanks in front mark a child line, so one flat list shows the nesting as well.
        // Deeper levels would not be listed.
        for (int j = 0; j < top->childCount(); ++j)
            out << "  " + top->child(j)->text(0);
    }
    return out;
}

QStringList listTexts(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

QStringList comboTexts(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

// Every text the dialog shows: labels, buttons and group titles.
std::set<QString> shownTexts(const QWidget& dialog)
{
    std::set<QString> texts;
    for (const auto* l : dialog.findChildren<QLabel*>())
        texts.insert(l->text().trimmed());
    for (const auto* b : dialog.findChildren<QAbstractButton*>())
        texts.insert(b->text());
    for (const auto* g : dialog.findChildren<QGroupBox*>())
        texts.insert(g->title());
    // Labels without text, or with blanks only, end up as one empty entry after trimming; it is
    // dropped so that the expected sets need not name it.
    texts.erase(QString());
    return texts;
}

// Sets both the current item and the selection, so the choice holds whichever of the two a dialog
// reads.
void selectItem(QTreeWidget& tree, QTreeWidgetItem* item)
{
    tree.setCurrentItem(item);
    item->setSelected(true);
}

// Searches the children too and needs the whole line, padding included. It returns null when
// nothing matches and the first match when several do.
QTreeWidgetItem* findItem(QTreeWidget& tree, const QString& text)
{
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

TEST(TabuloDialogTexts, ManagementDialogs)
{
    TabuloWindows w;
    COverviewDlg overview(w.ctx);
    EXPECT_EQ(overview.windowTitle(), "报表总览");
    EXPECT_EQ(shownTexts(overview), (std::set<QString>{"关闭", "帮助", "属性"}));
    CAddReportDlg add(w.ctx);
    EXPECT_EQ(add.windowTitle(), "添加报表");
    EXPECT_EQ(shownTexts(add), (std::set<QString>{"请选择报表类型", "请输入报表名称", "确定", "取消", "帮助"}));
    // The order counts, not just the texts: the row chosen here is what the dialog hands back as
    // m_nKind, as with row 1 for the day report further down.
    EXPECT_EQ(comboTexts(*add.KindList()),
              (QStringList{"周期报表——值报", "周期报表——日报", "周期报表——月报", "周期报表——年报", "即时报表", "追忆报表",
                           "SOE报表", "系统事件报表"}));
    EXPECT_EQ(add.KindList()->currentIndex(), 0);
    CSelectReportDlg select(w.ctx);
    EXPECT_EQ(select.windowTitle(), "选择报表");
    EXPECT_EQ(shownTexts(select), (std::set<QString>{"确定", "取消", "帮助"}));
    CSelectPointDlg chooser(w.ctx, "r", RecordList::Day);
    EXPECT_EQ(chooser.windowTitle(), "选择数据点");
    // The day records hold PT101 alone, while the hour records used in the chooser tests also list
    // GONE1; the list asked for decides the lines.
    EXPECT_EQ(treeTexts(*chooser.Tree()), (QStringList{"日记录", "  PT101   : 主汽压力"}));
    for (QWidget* d : std::initializer_list<QWidget*>{&overview, &add, &select, &chooser})
        for (const int id : {1, 1001})
            EXPECT_TRUE(control(*d, id)) << d->objectName().toStdString() << " " << id;
}

TEST(TabuloDialogTexts, PropertyDialogs)
{
    TabuloWindows w;
    const std::set<QString> common = {"请输入报表名称：", "请选择打印模板：", "行起始位置：", "行", "列起始位置：", "列",
                                      "确定", "取消", "帮助"};
    const std::set<QString> points = {"数据点", "添加", "删除"};
    const std::set<QString> printing = {"是否自动打印：", "是", "否"};
    // One row per report kind: the full set of texts, the control numbers that must exist and some
    // that must not. The absent numbers catch a control that leaks in from another kind without
    // showing a text of its own.
    struct Case {
        ReportKind kind;
        const char* title;
        std::set<QString> texts;
        std::vector<int> present;
        std::vector<int> absent;
    };
    // Merges the shared groups with a kind's own texts. As sets they say nothing about how often a
    // text appears, so a label used twice in a dialog counts once.
    const auto join = [](std::initializer_list<std::set<QString>> parts) {
        std::set<QString> all;
        for (const auto& p : parts)
            all.insert(p.begin(), p.end());
        return all;
    };
    // The date edits show the pattern: 1031, 1032 and 1033 are year, month and day. A day report
    // has all three, a month report lacks 1033 and a year report keeps only 1031.
    const std::vector<Case> cases = {
        {ReportKind::Shift, "值报属性",
         join({common, points, printing,
               {"每值间隔时间：", "小时", "值参考起点时间：", "日期：", "年", "月", "日", "第", "值", "每值结束时刻数据",
                "一值中等间隔点数据", "每行打印点数目：", "取数据间隔时间："}}),
         {1009, 1010, 1011, 1029, 1030, 1031, 1032, 1033, 1023, 1012, 1013, 1036, 1037, 1024, 1025},
         {1040}},
        {ReportKind::Day, "日报属性",
         join({common, points, printing,
               {"日期：", "年", "月", "日", "每天结束时刻数据", "每天中等间隔点数据", "每行打印点数目：",
                "取数据间隔时间：", "小时"}}),
         {1031, 1032, 1033, 1036, 1037},
         {1029, 1030, 1023, 1040}},
        {ReportKind::Month, "月报属性",
         join({common, points, printing,
               {"日期：", "年", "月", "每月结束时刻数据", "一月中等间隔点数据", "每行打印点数目：", "取数据间隔时间：",
                "天"}}),
         {1031, 1032},
         {1033, 1023}},
        {ReportKind::Year, "年报属性",
         join({common, points, printing,
               {"日期：", "年", "每年结束时刻数据", "一年中等间隔点数据", "每行打印点数目：", "取数据间隔时间：", "月"}}),
         {1031},
         {1032, 1033}},
        {ReportKind::Current, "即时报表属性", join({common, points, {"每行打印点数目："}}), {1009, 1036},
         {1031, 1012, 1037, 1024}},
        {ReportKind::Memory, "追忆报表属性",
         join({common, {"请选择追忆组：", "日期：", "年", "月", "日", "打印列数："}}), {1040, 1031, 1032, 1033, 1036},
         {1009, 1012, 1037, 1024}},
        {ReportKind::Soe, "SOE报表属性", join({common, {"日期：", "年", "月", "日", "每行打印点数目："}}),
         {1031, 1032, 1033, 1036}, {1009, 1040, 1037}},
        {ReportKind::System, "系统事件报表属性", join({common, {"日期：", "年", "月", "每行打印事件数目："}}),
         {1031, 1032, 1036}, {1033, 1009, 1040}},
    };
    for (const Case& c : cases) {
        const auto dlg = MakePropertyDialog(w.ctx, c.kind, PropertyValues{});
        EXPECT_EQ(dlg->windowTitle(), c.title);
        EXPECT_EQ(shownTexts(*dlg), c.texts) << c.title;
        for (const int id : c.present)
            EXPECT_TRUE(control(*dlg, id)) << c.title << " " << id;
        for (const int id : c.absent)
            EXPECT_FALSE(control(*dlg, id)) << c.title << " " << id;
        // These numbers belong to the shared design and are expected in all eight kinds, so they
        // are checked here instead of in each row.
        for (const int id : {1041, 1028, 1034, 1035, 1, 2, 1001})
            EXPECT_TRUE(control(*dlg, id)) << c.title << " " << id;
    }
}

TEST(ReportTreeDialogs, AnEmptyListAndAKindItemAreRefused)
{
    TabuloWindows w;
    COverviewDlg overview(w.ctx);
    EXPECT_EQ(overview.Tree()->topLevelItemCount(), 0);
    // With no reports there is nothing to select, and the button must answer with a message
    // instead of opening a property dialog.
    click(overview, 1002);
    EXPECT_EQ(w.log.texts(), std::vector<std::string>{kChooseOneReport});
    EXPECT_EQ(w.log.shown.back().caption, "错误");

    w.add<CSoeForm>("soe1");
    w.add<CDayForm>("day1");
    CSelectReportDlg select(w.ctx);
    // The SOE report was added first, yet the day report stands first: the tree follows the order
    // of kinds, not of adding. Kinds without a report have no line.
    EXPECT_EQ(treeTexts(*select.Tree()), (QStringList{"周期报表——日报", "  day1", "SOE报表", "  soe1"}));
    EXPECT_FALSE(select.Tree()->topLevelItem(0)->isExpanded());
    selectItem(*select.Tree(), select.Tree()->topLevelItem(1));
    click(select, 1);
    EXPECT_EQ(w.log.texts().back(), kChooseReport);
    // Rejected is also the result of a dialog that has not been closed yet, so this shows that the
    // OK was not accepted, not that the dialog went away.
    EXPECT_EQ(select.result(), QDialog::Rejected);
    selectItem(*select.Tree(), findItem(*select.Tree(), "soe1"));
    click(select, 1);
    EXPECT_EQ(select.result(), QDialog::Accepted);
    EXPECT_EQ(select.m_strSelected, "soe1");
}

TEST(AddReportDialog, RefusesATakenOrEmptyNameAndAsksForTopic29)
{
    TabuloWindows w;
    w.add<CSoeForm>("报表一");
    CAddReportDlg add(w.ctx);
    // The new report is a day report while the taken name belongs to an SOE report; names must be
    // unique across kinds.
    add.KindList()->setCurrentIndex(1);
    add.NameEdit()->setText(QString::fromUtf8("报表一"));
    click(add, 1);
    EXPECT_EQ(w.log.texts(), std::vector<std::string>{kNameTaken});
    EXPECT_TRUE(add.NameEdit()->text().isEmpty());
    // The refusal has emptied the name edit, so the same click now meets the check for an empty
    // name.
    click(add, 1);
    EXPECT_EQ(w.log.texts().back(), kNameEmpty);
    EXPECT_EQ(add.result(), QDialog::Rejected);
    add.NameEdit()->setText(QString::fromUtf8("日报二"));
    click(add, 1);
    EXPECT_EQ(add.result(), QDialog::Accepted);
    EXPECT_EQ(add.m_nKind, 1);
    EXPECT_EQ(add.m_strName, "日报二");
    click(add, 1001);
    EXPECT_EQ(w.topics, std::vector<int>{29});
}

TEST(PointChooser, LinesAndThePointBehindTheChoice)
{
    TabuloWindows w;
    CSelectPointDlg chooser(w.ctx, "r", RecordList::Hour);
    // Names are padded to eight bytes before the colon, so PT101 and GONE1 line up.
    EXPECT_EQ(treeTexts(*chooser.Tree()), (QStringList{"小时记录", "  PT101   : 主汽压力", "  GONE1   : 已删除"}))
        << "five-byte names get three blanks";
    // No line is selected yet, so OK must refuse and leave the chooser usable for the steps below.
    click(chooser, 1);
    EXPECT_EQ(w.log.texts(), std::vector<std::string>{kChoosePointInChooser});

    selectItem(*chooser.Tree(), findItem(*chooser.Tree(), "PT101   : 主汽压力"));
    // Unit and number are not part of the line's text; they are looked up behind the choice. PT101
    // is found with MPa and number 17.
    EXPECT_EQ(chooser.m_point, (ChosenPoint{"PT101", "主汽压力", "MPa", 17, 0}));
    selectItem(*chooser.Tree(), findItem(*chooser.Tree(), "GONE1   : 已删除"));
    EXPECT_EQ(chooser.m_point, (ChosenPoint{"GONE1", "已删除", "", 0, -1})) << "gone from the station database";
    // Selecting the heading must clear the point chosen before, otherwise OK would hand back a
    // point that is no longer selected.
    selectItem(*chooser.Tree(), chooser.Tree()->topLevelItem(0));
    EXPECT_EQ(chooser.m_point, ChosenPoint{});
    selectItem(*chooser.Tree(), findItem(*chooser.Tree(), "PT101   : 主汽压力"));
    click(chooser, 1);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST(PointChooser, MissingFilesAreNamedAndTheListIsEmpty)
{
    TabuloWindows w;
    // The file has to go before the chooser is built, because the chooser reads its lines while
    // opening.
    std::filesystem::remove(history::historyDefinitionsPath(w.project.home()));
    CSelectPointDlg chooser(w.ctx, "r", RecordList::Hour);
    // Stops the test unless exactly one message came, since the next line reads the first entry.
    ASSERT_EQ(w.log.shown.size(), 1u);
    EXPECT_NE(w.log.shown[0].text.find("Parvek.def"), std::string::npos);
    EXPECT_EQ(treeTexts(*chooser.Tree()), QStringList{"小时记录"});
}

TEST(PropertyDialogs, ShiftOpensWithTheIntervalEnabledWhateverTheMode)
{
    TabuloWindows w;
    CReliefForm& shift = w.add<CReliefForm>("值报");
    // Mode 0 is the end-of-shift data, where a click enables 1036, points per row, and disables
    // 1037, the interval. The opening state is the other way round.
    shift.m_nDataMode = 0;
    CShiftPropDlg dlg(w.ctx, HandOver(shift));
    EXPECT_TRUE(control<QRadioButton>(dlg, 1012)->isChecked());
    EXPECT_EQ(control<QRadioButton>(dlg, 1012)->text(), "每值结束时刻数据");
    EXPECT_FALSE(control(dlg, 1036)->isEnabled());
    EXPECT_TRUE(control(dlg, 1037)->isEnabled());
    // The button is already checked, but clicking it still applies the mode's rule and swaps the
    // two edits.
    click(dlg, 1012);
    EXPECT_TRUE(control(dlg, 1036)->isEnabled());
    EXPECT_FALSE(control(dlg, 1037)->isEnabled());
    click(dlg, 1013);
    EXPECT_FALSE(control(dlg, 1036)->isEnabled());
    EXPECT_EQ(dlg.Values().dataMode, 1);
}

TEST(PropertyDialogs, DayWithMonth2AndDay31PassesAndHandsItsValuesBack)
{
    TabuloWindows w;
    CDayForm& day = w.add<CDayForm>("日报");
    day.m_strTemplate = "日报模板";
    // The dialog works on a copy of the report's values; date, interval and printing reach the
    // report only through TakeBack() below.
    CDayPropDlg dlg(w.ctx, HandOver(day));
    EXPECT_EQ(control<QComboBox>(dlg, 1028)->currentText(), "日报模板") << "the handed-in template chosen";
    EXPECT_EQ(comboTexts(*control<QComboBox>(dlg, 1028)), (QStringList{"值报", "日报模板"}));
    control<QLineEdit>(dlg, 1031)->setText("2005");
    control<QLineEdit>(dlg, 1032)->setText("2");
    control<QLineEdit>(dlg, 1033)->setText("31");
    control<QLineEdit>(dlg, 1037)->setText("3");
    click(dlg, 1025);
    click(dlg, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << ::testing::PrintToString(w.log.texts());
    TakeBack(day, dlg.Values());
    EXPECT_EQ(day.m_nDataInterval, 3);
    EXPECT_EQ(day.m_nAutoPrint, 1);
    // February 2005 has 28 days, so day 31 is three days beyond it and lands on 3 March.
    EXPECT_EQ(day.m_tDate, LocalTime(2005, 3, 3, 0, 0, 0)) << "the 31st of February runs on as mktime does";
}

TEST(PropertyDialogs, ChecksOfOkWithTheirTexts)
{
    TabuloWindows w;
    w.add<CSoeForm>("别的报表");
    CCurrentForm& instant = w.add<CCurrentForm>("即时");
    // A template is set beforehand so that a missing one cannot be the reason for a refusal below.
    instant.m_strTemplate = "值报";
    CInstantPropDlg dlg(w.ctx, HandOver(instant));
    // The message of this OK, or "" when it passed.
    const auto ok = [&](int id, const char* text) {
        // The number of messages is compared because the log keeps earlier ones; without this an
        // OK that passes would report the text of the refusal before it.
        const std::size_t before = w.log.shown.size();
        control<QLineEdit>(dlg, id)->setText(QString::fromUtf8(text));
        click(dlg, 1);
        return w.log.shown.size() > before ? w.log.shown.back().text : std::string();
    };
    EXPECT_EQ(ok(1034, "0"), "行起始位置应该是一个不小于1的整数！");
    EXPECT_EQ(ok(1034, "1"), "");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // An accepted OK leaves its result in the dialog. It is set back so that the next Accepted
    // must come from a later click.
    dlg.setResult(QDialog::Rejected);
    EXPECT_EQ(ok(1036, "0"), "每行打印点数目应该是一个不小于1的整数！");
    // An empty number edit is refused as no integer, which is a different message from the one for
    // 0, an integer below the range.
    EXPECT_EQ(ok(1036, ""), kNotAnInteger);
    EXPECT_EQ(ok(1036, "2"), "");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.setResult(QDialog::Rejected);
    EXPECT_EQ(ok(1041, "别的报表"), kNameTaken) << "a name of another kind";
    EXPECT_TRUE(control<QLineEdit>(dlg, 1041)->text().isEmpty());
    EXPECT_EQ(ok(1041, ""), kNameEmpty);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(PropertyDialogs, RecallNeedsAGroupFromParvekDef)
{
    TabuloWindows w;
    CMemoryForm& recall = w.add<CMemoryForm>("追忆");
    recall.m_strTemplate = "值报";
    CRecallPropDlg dlg(w.ctx, HandOver(recall));
    auto* groups = control<QComboBox>(dlg, 1040);
    // The lines join number and description, and the numbers have gaps: row 0 is group 3 and row 1
    // is group 7.
    EXPECT_EQ(comboTexts(*groups), (QStringList{"3: 跳闸", "7: 停机"}));
    // A new report's group matches neither line, so nothing is preselected and the first OK is
    // refused.
    EXPECT_EQ(groups->currentIndex(), -1);
    click(dlg, 1);
    EXPECT_EQ(w.log.texts(), std::vector<std::string>{kChooseGroup});
    groups->setCurrentIndex(1);
    click(dlg, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The group's number is handed back, not its row: row 1 gives 7.
    EXPECT_EQ(dlg.Values().memGroup, 7);
    EXPECT_EQ(dlg.Values().memGroupDesc, "停机");

    recall.m_nMemGroup = 3;
    recall.m_strMemGroup = "跳闸";
    // A second dialog on the same report must find the row again from the stored group 3.
    CRecallPropDlg again(w.ctx, HandOver(recall));
    EXPECT_EQ(control<QComboBox>(again, 1040)->currentText(), "3: 跳闸");
}

TEST(PropertyDialogs, PointButtonsWorkOnTheDefinitionAtOnce)
{
    TabuloWindows w;
    CDayForm& day = w.add<CDayForm>("日报");
    // The two ABCD points differ in their number, 1 and 3, and stand apart, so that removing by
    // name can be told from removing by row.
    day.AddPoint("ABCD", "四字节", "", 1, 0);
    day.AddPoint("XY", "其他", "", 2, 0);
    day.AddPoint("ABCD", "四字节", "", 3, 0);
    CDayPropDlg dlg(w.ctx, HandOver(day));
    auto* list = control<QListWidget>(dlg, 1009);
    EXPECT_EQ(listTexts(*list), (QStringList{"ABCD    : 四字节", "XY      : 其他", "ABCD    : 四字节"}))
        << "a four-byte name gets four blanks";
    click(dlg, 1011);
    EXPECT_EQ(w.log.texts(), std::vector<std::string>{kChoosePoint});
    list->setCurrentRow(2);
    click(dlg, 1011);
    click(dlg, 1011); // the selected name is kept: the second goes too
    EXPECT_EQ(listTexts(*list), QStringList{"XY      : 其他"});
    EXPECT_EQ(day.m_nPointCount, 1);
    // The remaining point must be the one with number 2, which shows that the point data moved up
    // together with the names.
    EXPECT_EQ(day.m_pPointNo[0], 2);
    EXPECT_EQ(w.doc.m_bNeedSave, 1);

    // Adding through the chooser (hour records for a day report), then Cancel: the point stays.
    w.doc.SetNeedSave(0);
    // The answer for the chooser has to be queued before the add button is clicked, because that
    // click runs the chooser to its end before it returns.
    w.script.then([](QDialog& chooser) {
        auto& tree = *static_cast<CSelectPointDlg&>(chooser).Tree();
        selectItem(tree, findItem(tree, "PT101   : 主汽压力"));
        click(chooser, 1);
    });
    // The save mark was cleared just before, so finding it set at the end proves that adding a
    // point marks the document by itself.
    click(dlg, 1010);
    EXPECT_EQ(w.script.opened, std::vector<QString>{"141"});
    EXPECT_EQ(listTexts(*list), (QStringList{"XY      : 其他", "PT101   : 主汽压力"}));
    click(dlg, 2);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Must hold before index 1 is read below. The count comes from the report itself, after
    // Cancel, not from the dialog's list.
    ASSERT_EQ(day.m_nPointCount, 2);
    EXPECT_EQ(day.m_pPointUnit[1], "MPa");
    EXPECT_EQ(day.m_pPointNo[1], 17);
    EXPECT_EQ(w.doc.m_bNeedSave, 1);
}

TEST(PropertyDialogs, AMissingTemplatesFolderIsNamedAndTheListEmpty)
{
    TabuloWindows w;
    // Without the folder the dialog must still open: it gives one message and an empty template
    // list.
    std::filesystem::remove_all(w.project.home() / "Project" / "Tabulo" / "Templates");
    CYearForm& year = w.add<CYearForm>("年报");
    year.m_strTemplate = "年报模板";
    CYearPropDlg dlg(w.ctx, HandOver(year));
    EXPECT_EQ(w.log.texts(), std::vector<std::string>{kTemplatesPathError});
    EXPECT_EQ(control<QComboBox>(dlg, 1028)->count(), 0);
    // The empty list selects nothing, yet OK passes because the template title handed in is kept.
    click(dlg, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << "the definition had a template";

    year.m_strTemplate = "../elsewhere";
    // The folder is still missing, so the only difference from the dialog before is the stored
    // title, and that alone turns the accepted OK into a refusal.
    CYearPropDlg foreign(w.ctx, HandOver(year));
    click(foreign, 1);
    EXPECT_EQ(w.log.texts().back(), "请选择一个模") << "a title beyond the folder counts as none";
}

} // namespace
} // namespace dcs::reports
