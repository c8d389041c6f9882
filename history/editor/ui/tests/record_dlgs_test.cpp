// The record dialogs driven through their widgets offscreen: browsing, the statistic combos, the
// browse dialog's stations and SOE points, the trigger list and the group's refusals, and the
// address and search dialogs.
#include "history/editor/testing/parvek_fixture.h"
#include "history/editor/ui/point_browse_dlg.h"
#include "history/editor/ui/recall_group_dlg.h"
#include "history/editor/ui/record_dlgs.h"
#include "history/editor/ui/small_dlgs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::history {
namespace {

using testing::ParvekProject;

// Kind numbers as the dialogs use them: the same value is stored in m_nPointType and passed to
// KindButton.
constexpr int AI = 0, DI = 4;

// Nested dialogs are answered by `run` for as long as the object lives.
struct NestedDialogs {
    // The runner belongs to the class ParvekDialog, not to one dialog, and the destructor sets an
    // empty one rather than the previous one. Two of these objects must therefore not overlap,
    // which is why the tests put them in blocks of their own.
    explicit NestedDialogs(ParvekDialog::Runner run) { ParvekDialog::SetNestedRunner(std::move(run)); }
    ~NestedDialogs() { ParvekDialog::SetNestedRunner({}); }
};

// Finds a button by its object name, which is the control's number or "IDOK". A missing one is
// reported with that name.
QPushButton* button(QWidget& w, const char* id)
{
    auto* b = w.findChild<QPushButton*>(id);
    EXPECT_NE(b, nullptr) << id;
    return b;
}

// The type is part of the search: the default finds only line edits, a combo needs
// field<QComboBox>, and field<QWidget> accepts whatever kind of widget has the number.
template <class T = QLineEdit>
T* field(QWidget& w, const char* id)
{
    auto* f = w.findChild<T*>(id);
    EXPECT_NE(f, nullptr) << id;
    return f;
}

// Chooses station row, kind and point in a browse dialog and presses OK.
int choosePoint(QDialog& dialog, int stationRow, int kind, const QString& name)
{
    auto& browse = dynamic_cast<CPointBrowseDlg&>(dialog);
    // Station and kind come first because they decide which points the list holds; looking up the
    // name earlier would search the wrong list.
    browse.StationList()->setCurrentRow(stationRow);
    browse.KindButton(kind)->click();
    const auto items = browse.PointList()->findItems(name, Qt::MatchExactly);
    // A point that is not listed ends the browse as a cancel, without pressing OK, so the calling
    // dialog keeps what it had.
    if (items.isEmpty())
        return QDialog::Rejected;
    browse.PointList()->setCurrentItem(items.front());
    button(browse, "IDOK")->click();
    return browse.result();
}

TEST(RecordDialogsTest, BrowsingADIPointDisablesTheDeadBandAndAnAIPointEnablesIt)
{
    ParvekProject project("normal_dlg");
    auto doc = project.opened();
    CNormalRecordDlg dlg(*doc);
    // The point type is set before OnInitDialog, which brings the widgets into line with the
    // members. The enabled dead band is the starting state that the DI choice must change.
    dlg.m_point.m_nPointType = AI;
    dlg.OnInitDialog();
    QLineEdit* band = field(dlg, "1019");
    ASSERT_TRUE(band->isEnabled());

    {
        NestedDialogs nested([](QDialog& d) { return choosePoint(d, 0, DI, "DI02"); });
        button(dlg, "1001")->click();
    }
    EXPECT_EQ(field(dlg, "1000")->text(), "DI02");
    EXPECT_FALSE(band->isEnabled());
    EXPECT_FALSE(field<QWidget>(dlg, "1020")->isEnabled());
    EXPECT_FALSE(field<QWidget>(dlg, "1021")->isEnabled());
    EXPECT_EQ(dlg.m_point.m_nPointType, DI);

    {
        NestedDialogs nested([](QDialog& d) { return choosePoint(d, 0, AI, "AI02"); });
        button(dlg, "1001")->click();
    }
    EXPECT_EQ(field(dlg, "1000")->text(), "AI02");
    EXPECT_TRUE(band->isEnabled());
    EXPECT_TRUE(field<QWidget>(dlg, "1021")->isEnabled());
    // The document keeps the last point chosen; a browse dialog opened later starts from this
    // memory.
    EXPECT_EQ(doc->BrowseMemory().name, "AI02");

    // "nan" is text that common number parsers accept, yet the dialog must refuse it. The refusal
    // leaves the dialog usable, so the same object then accepts 2.5.
    band->setText("nan");
    button(dlg, "IDOK")->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{"请输入一个数字。"}));
    band->setText("2.5");
    button(dlg, "IDOK")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_dDeadBand, 2.5);
    EXPECT_EQ(dlg.m_point.m_strName, "AI02");
}

TEST(RecordDialogsTest, ABrowsedPointAlreadyRecordedLeavesTheNameAlone)
{
    ParvekProject project("normal_dup");
    testing::DefinitionsBuilder().normal("AI02", HistoryPointKind::AI).write(project.folder());
    auto doc = project.opened();
    CNormalRecordDlg dlg(*doc);
    // The browse itself succeeds here. The duplicate is found when its result comes back, before
    // OK is pressed in the record dialog, so the name field stays empty.
    NestedDialogs nested([](QDialog& d) { return choosePoint(d, 0, AI, "AI02"); });
    button(dlg, "1001")->click();
    EXPECT_EQ(field(dlg, "1000")->text(), "");
    EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{"数据点: \"AI02\"已经加入历史数据库的普通记录了！"}));
}

TEST(RecordDialogsTest, ATypedDONameSwitchesToTheDigitalComboWhenTheFieldIsLeft)
{
    ParvekProject project("hour_dlg");
    auto doc = project.opened();
    CHourDayRecordDlg dlg(*doc, false);
    auto* analog = field<QComboBox>(dlg, "1011");
    auto* digital = field<QComboBox>(dlg, "1012");
    // isHidden() is asked instead of isVisible() because the dialog is not shown in this test, and
    // children of a window that is not shown all count as not visible.
    EXPECT_FALSE(analog->isHidden());
    EXPECT_TRUE(digital->isHidden());
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("增加小时记录"));

    QLineEdit* name = field(dlg, "1000");
    QTest::keyClicks(name, "DO01");
    // With no window on screen the focus does not really move, so the event is sent by hand.
    // Typing alone is not what switches the combos; the dialog looks the name up when the field is
    // left.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(name, &out);
    EXPECT_TRUE(analog->isHidden());
    EXPECT_FALSE(digital->isHidden());
    EXPECT_TRUE(digital->isEnabled());
    // The entry is found by its text, so the test does not depend on its position in the combo.
    // The dialog must turn it into the statistic code 7.
    digital->setCurrentIndex(digital->findText(QString::fromUtf8("置 0 次数")));
    button(dlg, "IDOK")->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nCalcType, 7);
    EXPECT_EQ(dlg.m_point.m_strName, "DO01");

    // An unknown name counts as analog.
    name->setText("NOPE");
    // The lookup runs again on this second leaving of the field and undoes the earlier switch to
    // the digital combo.
    QApplication::sendEvent(name, &out);
    EXPECT_FALSE(analog->isHidden());
    EXPECT_TRUE(digital->isHidden());
}

TEST(RecordDialogsTest, EditingCodeFiveOpensOnChanges)
{
    ParvekProject project("day_dlg");
    auto doc = project.opened();
    // The second argument chooses the record type: true gives the day dialog, false the hour
    // dialog of the test above.
    CHourDayRecordDlg dlg(*doc, true);
    dlg.m_point = {true, 1, {}, DI, "DI01"};
    dlg.m_nCalcType = 5;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("日记录属性"));
    auto* digital = field<QComboBox>(dlg, "1012");
    EXPECT_FALSE(digital->isHidden());
    EXPECT_EQ(digital->currentText(), QString::fromUtf8("跳变次数"));
    // OK is pressed without touching the combo, so code 5 must pass from the member to the entry
    // shown and back unchanged.
    button(dlg, "IDOK")->click();
    EXPECT_EQ(dlg.m_nCalcType, 5);
}

TEST(RecordDialogsTest, StationNineIsListedAndPreselectedAsZeroNine)
{
    ParvekProject project("browse_09");
    auto doc = project.opened();
    // Set before the dialog is built, because the constructor already fills the lists and selects
    // from the memory. The number 9 has to find the row "09"; compared as plain "9" it would match
    // no station.
    doc->BrowseMemory() = {9, DI, "DI19"};
    CPointBrowseDlg dlg(*doc, BrowseMode::AllKinds);
    QStringList stations;
    for (int i = 0; i < dlg.StationList()->count(); ++i)
        stations << dlg.StationList()->item(i)->text();
    EXPECT_EQ(stations, (QStringList{"01", "09", QString::fromUtf8("外部数据")}));
    ASSERT_NE(dlg.StationList()->currentItem(), nullptr);
    EXPECT_EQ(dlg.StationList()->currentItem()->text(), "09");
    EXPECT_TRUE(dlg.KindButton(DI)->isChecked());
    EXPECT_EQ(dlg.PointList()->currentItem()->text(), "DI19");
    EXPECT_EQ(field(dlg, "1204")->text(), QString::fromUtf8("9站开入"));
    EXPECT_FALSE(field<QWidget>(dlg, "1309")->isEnabled());

    // Row 2 is the external data entry after the two stations. It has no AI points, so the checked
    // kind moves from DI to 6 without a click and the point list is filled again.
    dlg.StationList()->setCurrentRow(2);
    EXPECT_FALSE(dlg.KindButton(AI)->isEnabled());
    EXPECT_TRUE(dlg.KindButton(6)->isChecked());
    EXPECT_EQ(dlg.PointList()->item(0)->text(), "AM50");
}

TEST(RecordDialogsTest, TheSOEBrowserListsOnlySOEFlaggedDIPoints)
{
    ParvekProject project("browse_soe");
    auto doc = project.opened();
    CPointBrowseDlg dlg(*doc, BrowseMode::SoePoints);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("选择SOE触发条件"));
    EXPECT_EQ(dlg.KindButton(DI)->text(), QString::fromUtf8("SOE点"));
    QStringList points;
    for (int i = 0; i < dlg.PointList()->count(); ++i)
        points << dlg.PointList()->item(i)->text();
    EXPECT_EQ(points, (QStringList{"DI01", "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES"}));
    // Goes through all eight kind buttons: in this mode DI alone may be enabled, so the user
    // cannot leave the SOE points.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dlg.KindButton(k)->isEnabled(), k == DI) << k;
}

// Answers the trigger dialog with a name and a value.
ParvekDialog::Runner triggerAnswer(const char* name, bool one = true)
{
    // Keeps only the pointer to the name, so the text must live as long as the runner; the callers
    // pass string literals. A null name leaves the field as the dialog opened it.
    return [name, one](QDialog& d) {
        auto& trigger = dynamic_cast<CTriggerPointDlg&>(d);
        if (name)
            trigger.findChild<QLineEdit*>("1000")->setText(QString::fromUtf8(name));
        // These numbers belong to the trigger dialog, where 1016 stands for the value 1 and 1017
        // for 0. In the group dialog the same numbers are the buttons for modifying and deleting a
        // trigger.
        trigger.findChild<QRadioButton*>(one ? "1016" : "1017")->setChecked(true);
        trigger.findChild<QPushButton*>("IDOK")->click();
        return trigger.result();
    };
}

TEST(RecordDialogsTest, TheTriggerListTakesEightTriggersAndRefusesDuplicates)
{
    ParvekProject project("group_dlg");
    auto doc = project.opened();
    CRecallGroupDlg dlg(*doc);
    QPushButton* add = button(dlg, "1015");
    for (const char* name : {"DI01", "DI02", "DO01", "DM01", "DI09", "DI19", "PUMP A RUN"}) {
        NestedDialogs nested(triggerAnswer(name));
        add->click();
    }
    EXPECT_EQ(dlg.TriggerRows()->count(), 7);
    {
        // Tried with seven triggers, while there is still room for one more, so the refusal can
        // only come from the repeated name and not from the limit of eight.
        NestedDialogs nested(triggerAnswer("DI01"));
        add->click();
    }
    EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{"该点已经是触发条件了！"}));
    EXPECT_EQ(dlg.TriggerRows()->count(), 7);
    {
        NestedDialogs nested(triggerAnswer("TRIGGER_POINT_OF_THIRTY_FOUR_BYTES", false));
        add->click();
    }
    ASSERT_EQ(dlg.TriggerRows()->count(), 8);
    EXPECT_EQ(dlg.TriggerRows()->currentRow(), 7);
    EXPECT_FALSE(add->isEnabled());

    // Long names and names with blanks survive modify: the trigger dialog opens with the row's data.
    QStringList opened;
    {
        // Notes the name the trigger dialog opens with and presses OK unchanged. Row 7 is still
        // current from the last add, so it comes first in `opened`, followed by row 6.
        NestedDialogs nested([&opened](QDialog& d) {
            opened << d.findChild<QLineEdit*>("1000")->text();
            d.findChild<QPushButton*>("IDOK")->click();
            return d.result();
        });
        button(dlg, "1016")->click();
        EXPECT_TRUE(dlg.m_triggers.Triggers()[7].value == 0);
        dlg.TriggerRows()->setCurrentRow(6);
        button(dlg, "1016")->click();
        dlg.TriggerRows()->setCurrentRow(7);
    }
    EXPECT_EQ(opened, (QStringList{"TRIGGER_POINT_OF_THIRTY_FOUR_BYTES", "PUMP A RUN"}));
    EXPECT_EQ(dlg.m_triggers.Triggers()[6].name, "PUMP A RUN");
    EXPECT_EQ(dlg.m_triggers.Triggers()[7].name, "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES");
    EXPECT_EQ(dlg.TriggerRows()->item(7)->text(), "TRIGGER_POINT_OF_THIRTY_FOUR_BYTES 0");
    // Short names are padded to 30 characters before the value: "DI01" has 4, so 26 blanks follow.
    // The 34-character name above is past that width and gets a single blank.
    EXPECT_EQ(dlg.TriggerRows()->item(0)->text(), "DI01" + QString(26, ' ') + "1");

    // Renaming a trigger to another trigger's name is refused.
    project.prompter.clear();
    // Row 1 holds DI02 and row 0 holds DI01. After the refusal the row must still have its old
    // name.
    dlg.TriggerRows()->setCurrentRow(1);
    {
        NestedDialogs nested(triggerAnswer("DI01"));
        button(dlg, "1016")->click();
    }
    EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{"该点已经是触发条件了！"}));
    EXPECT_EQ(dlg.m_triggers.Triggers()[1].name, "DI02");

    // Deleting row 1 leaves the selection on index 1, now the trigger that followed. With seven
    // left, the add button is enabled again.
    button(dlg, "1017")->click();
    EXPECT_EQ(dlg.TriggerRows()->count(), 7);
    EXPECT_EQ(dlg.TriggerRows()->currentRow(), 1);
    EXPECT_TRUE(add->isEnabled());
}

TEST(RecordDialogsTest, TheGroupDialogRefusesBadNumbersAndAGroupWithoutTriggers)
{
    ParvekProject project("group_refusals");
    testing::DefinitionsBuilder().recall({3, "", {{"DI01"}}, {}}).write(project.folder());
    auto doc = project.opened();
    struct Case {
        const char* number;
        bool trigger;
        const char* text;
    };
    // Each case breaks one rule only: the bad numbers come with a trigger, and the case without a
    // trigger uses the free number 4. "-1" is a valid integer and so gets the range message, while
    // "x" fails as a number.
    for (const Case c : {Case{"0", true, "组号必须大于0，请更换！"}, Case{"-1", true, "组号必须大于0，请更换！"},
                         Case{"4", false, "至少必须设置一个触发条件！"}, Case{"3", true, "组号已经存在，请更换！"},
                         Case{"x", true, "请输入一个整数。"}}) {
        project.prompter.clear();
        CRecallGroupDlg dlg(*doc);
        if (c.trigger) {
            NestedDialogs nested(triggerAnswer("DI02"));
            button(dlg, "1015")->click();
        }
        field(dlg, "1018")->setText(c.number);
        button(dlg, "IDOK")->click();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.number;
        EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{c.text})) << c.number;
    }

    // Opens the existing group 3 for editing. Its own number must not count as taken here,
    // although the same 3 was refused above for a new group.
    CRecallGroupDlg edit(*doc);
    edit.m_bProperties = true;
    edit.m_nGroup = 3;
    edit.m_strDesc = "锅炉跳闸";
    edit.m_triggers = TriggerList(*doc->Definitions().findGroup(3));
    edit.OnInitDialog();
    EXPECT_EQ(edit.windowTitle(), QString::fromUtf8("追忆记录组属性"));
    EXPECT_EQ(edit.TriggerRows()->currentRow(), 0);
    // The text has 22 characters and the last two are cut. The limit counts characters, not bytes:
    // the 20 that remain take 60 bytes in UTF-8.
    field(edit, "1012")->setText(QString::fromUtf8("一二三四五六七八九十一二三四五六七八九十多余"));
    button(edit, "IDOK")->click();
    ASSERT_EQ(edit.result(), QDialog::Accepted);
    EXPECT_EQ(edit.m_strDesc, "一二三四五六七八九十一二三四五六七八九十");
    // StoreInto is given an empty group, so the number, trigger count and name checked below can
    // only come from the dialog.
    CMemStyle group;
    edit.StoreInto(group);
    EXPECT_EQ(group.m_nGroup, 3);
    EXPECT_EQ(group.m_nTrigCount, 1);
    EXPECT_EQ(group.m_strTrigName[0], "DI01");
}

TEST(RecordDialogsTest, RecallItemRangesAreChecked)
{
    ParvekProject project("item_dlg");
    auto doc = project.opened();
    CRecallItemDlg dlg(*doc);
    EXPECT_EQ(field(dlg, "1004")->text(), "10");
    struct Case {
        const char* id;
        const char* text;
        const char* message;
    };
    // The values lie just outside the ranges: 0 and 61 for 1 to 60, -1 and 151 for 0 to 150. A new
    // dialog for each case keeps the other fields at their defaults, so one field alone causes the
    // message.
    for (const Case c : {Case{"1004", "0", "请输入一个介于 1 和 60 之间的整数。"}, Case{"1004", "61", "请输入一个介于 1 和 60 之间的整数。"},
                         Case{"1002", "151", "请输入一个介于 0 和 150 之间的整数。"},
                         Case{"1003", "-1", "请输入一个介于 0 和 150 之间的整数。"}}) {
        CRecallItemDlg item(*doc);
        project.prompter.clear();
        field(item, c.id)->setText(c.text);
        button(item, "IDOK")->click();
        EXPECT_NE(item.result(), QDialog::Accepted) << c.id << " " << c.text;
        EXPECT_EQ(project.prompter.texts(), (std::vector<std::string>{c.message}));
    }
    // The limits themselves belong to the ranges: 60, 0 and 150 are accepted together.
    field(dlg, "1004")->setText("60");
    field(dlg, "1002")->setText("0");
    field(dlg, "1003")->setText("150");
    button(dlg, "IDOK")->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nInterval, 60);
    EXPECT_EQ(dlg.m_nBefore, 0);
    EXPECT_EQ(dlg.m_nAfter, 150);
}

TEST(RecordDialogsTest, TheAddressDialogShowsTheFourNumbersAndGivesThemBack)
{
    ParvekProject project("address_dlg");
    auto doc = project.opened();
    doc->Definitions().m_strHisStationIP = "10.0.0.100";
    QStringList shown;
    {
        // OnHisStationAddress creates and runs its dialog itself, so the runner is the only way to
        // reach the fields, and it must be in place before the call.
        NestedDialogs nested([&shown](QDialog& d) {
            auto& dlg = dynamic_cast<CHisStationAddressDlg&>(d);
            for (int i = 0; i < 4; ++i)
                shown << dlg.AddressControl()->field(i)->text();
            dlg.findChild<QPushButton*>("IDOK")->click();
            return dlg.result();
        });
        OnHisStationAddress(*doc, nullptr);
    }
    EXPECT_EQ(shown, (QStringList{"10", "0", "0", "100"}));
    EXPECT_EQ(doc->Definitions().m_strHisStationIP, "10.0.0.100");
    // OK marks the document as modified even though the address is the same as before.
    EXPECT_EQ(doc->m_nModified, 1);
}

TEST(RecordDialogsTest, TheSearchDialogStartsANewSearch)
{
    ParvekProject project("search_dlg");
    testing::DefinitionsBuilder().day("AI01", HistoryPointKind::AI, StatisticCode::Average).write(project.folder());
    auto doc = project.opened();
    // Has to stay alive across OnSearchRecord, which opens the search dialog and returns the hit
    // once the dialog is accepted. The only record is a day record, hence the kind expected below.
    NestedDialogs nested([](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>("1116"), "AI01");
        d.findChild<QPushButton*>("IDOK")->click();
        return d.result();
    });
    const SearchHit hit = OnSearchRecord(*doc, nullptr);
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.kind, RecordKind::Day);
    EXPECT_EQ(doc->m_strSearch, "AI01");
}

} // namespace
} // namespace dcs::history
