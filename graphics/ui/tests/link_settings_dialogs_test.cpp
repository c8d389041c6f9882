// The settings dialogs of the animation link dialog driven offscreen: their texts, the controls
// hidden for the packed-point kind, the colour lists with nothing selected, the move's travel
// check, bare bitmap names, the conditions none chosen, the browse filters and Cancel.
#include "graphics/ui/digital_link_dialogs.h"
#include "graphics/ui/tests/dialog_fixture.h"
#include "graphics/ui/three_state_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <memory>
#include <set>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

// The one const instance is a function-local static, so the reference handed to a dialog stays
// valid for as long as the dialog lives. A temporary passed in its place would die at the end of
// the constructor call.
const PointDatabase& emptyDatabase()
{
    static const PointDatabase db;
    return db;
}

// Answers a bitmap browse with a fixed path, so no file window opens and the parent widget is
// ignored. The path is captured by value because the callable outlives this function's parameter.
// The default path has directories in front, which lets the tests see them stripped.
BitmapFileChooser elsewhere(std::filesystem::path chosen = "/far/away/open.bmp")
{
    return [chosen](QWidget*) { return std::optional<std::filesystem::path>(chosen); };
}

// Every text a user reads in a window: labels, buttons, group titles.
std::set<QString> textsOf(const QWidget& w)
{
    // Being a set, the result holds a text once however many controls carry it, such as the "?" of
    // two browse buttons. The search through the children is recursive and also finds hidden
    // widgets, so a dialog need not be shown to be read.
    std::set<QString> out{w.windowTitle()};
    for (const QLabel* l : w.findChildren<QLabel*>())
        out.insert(l->text());
    // Push buttons, radio buttons and check boxes all derive from QAbstractButton, so this one
    // search covers them.
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        out.insert(b->text());
    for (const QGroupBox* g : w.findChildren<QGroupBox*>())
        out.insert(g->title());
    return out;
}

TEST(LinkSettingsDialogs, Texts)
{
    // The answers and the records are declared before the list of cases. Locals are destroyed in
    // reverse order, so the dialogs go first and never outlive the data they were built on.
    Answers answers;
    DigitalLinkDlgData link;
    link.mode = 1;
    DigitalColourDlgData colour;
    MoveDlgData move;
    DigitalBitmapDlgData bitmap;
    ThreeStateBitmapDlgData threeBitmap;
    ThreeStateLinkDlgData threeLink;
    ValveStateDlgData valve;
    VisibleDlgData visible;
    struct Case {
        std::unique_ptr<QDialog> dialog;
        std::set<QString> texts;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<CDigitalLinkDlg>(link, emptyDatabase()),
                     {"开关量连接：", "0值时有效", "1值时有效", "报警未确认有效", "连接变量名：", "?", "确定", "取消"}});
    cases.push_back({std::make_unique<CDigitalForeColorDlg>(colour, emptyDatabase()),
                     {"开关量前景色：", "1值颜色：", "0值颜色：", "连接变量：", "?", "确定", "取消"}});
    cases.push_back({std::make_unique<CDigitalBackColorDlg>(colour, emptyDatabase()),
                     {"开关量背景颜色：", "1值颜色：", "0值颜色：", "连接变量：", "?", "确定", "取消"}});
    cases.push_back({std::make_unique<CMoveDlg>(move, answers.services(), emptyDatabase()),
                     {"移动：", "最大值：", "最小值：", "最大移动距离：", "向右", "向左", "向上", "向下", "连接变量：", "?",
                      "确定", "取消"}});
    cases.push_back({std::make_unique<CDigitalBitmapDlg>(bitmap, emptyDatabase(), elsewhere()),
                     {"开关量状态切换", "0", "1", "？", "连接变量：", "?", "确定", "取消"}});
    cases.push_back({std::make_unique<CThreeStateBitmapDlg>(threeBitmap, emptyDatabase(), elsewhere()),
                     {"三位开关量状态切换", "阀门开量：", "阀门关量：", "状态选择", "1 1", "1 0", "0 1", "0 0", "？", "确定",
                      "取消"}});
    cases.push_back({std::make_unique<CThreeStateLinkDlg>(threeLink, answers.services(), emptyDatabase()),
                     {"三位开关：", "连接1：", "连接2", "?", "颜色选择：", "1 1", "1 0", "0 1", "0 0", "确定", "取消"}});
    cases.push_back({std::make_unique<CValveStateDlg>(valve, emptyDatabase(), elsewhere()),
                     {"阀门状态", "连接变量", "?", "开状态( > 95% )", "关状态( < 5% )", "中间位状态( >= 5% && <= 95%)",
                      "故障状态( < 5% && > 95% )", "？", "确认", "取消"}});
    cases.push_back({std::make_unique<CVisibleDlg>(visible, answers.services(), emptyDatabase()),
                     {"可见属性:", "连接变量:", "?", "条件:", ">", "<", "=", "报警未确认", "阈值:", "确定", "取消"}});
    // The comparison runs both ways: a missing text fails in the first inner loop, an extra one in
    // the second. A new label in a dialog therefore needs an entry in its case above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog->windowTitle().toStdString());
        const std::set<QString> shown = textsOf(*c.dialog);
        for (const QString& t : c.texts)
            EXPECT_TRUE(shown.count(t)) << t.toStdString();
        // Nothing else but empty texts (edits' labels, swatches).
        for (const QString& t : shown)
            EXPECT_TRUE(t.isEmpty() || c.texts.count(t)) << "unexpected " << t.toStdString();
    }
}

TEST(LinkSettingsDialogs, PackedPointKindHidesThePointControls)
{
    for (const int mode : {1, 3}) {
        DigitalLinkDlgData data;
        data.mode = mode;
        CDigitalLinkDlg dialog(data, emptyDatabase());
        // A widget reports itself visible only once its window is shown. Without this call the
        // packed case would pass whether or not the controls had been hidden.
        dialog.show();
        const bool packed = mode == 3;
        for (const char* name : {"c1207", "c1208", "c1258", "c1430"})
            EXPECT_EQ(child<QWidget>(dialog, name)->isVisible(), !packed) << mode << name;
        EXPECT_TRUE(child<QWidget>(dialog, "c1244")->isVisible());
        EXPECT_TRUE(child<QWidget>(dialog, "c1245")->isVisible());
    }
    // The colour dialogs take the kind from linkKind instead of mode. Only the back colour dialog
    // reacts to 3; the fore colour dialog is checked to keep its point field for both kinds.
    for (const int kind : {1, 3}) {
        DigitalColourDlgData data;
        data.linkKind = kind;
        CDigitalBackColorDlg back(data, emptyDatabase());
        back.show();
        EXPECT_EQ(child<QWidget>(back, "c1207")->isVisible(), kind != 3);
        EXPECT_EQ(child<QWidget>(back, "c1258")->isVisible(), kind != 3);
        CDigitalForeColorDlg fore(data, emptyDatabase());
        fore.show();
        EXPECT_TRUE(child<QWidget>(fore, "c1207")->isVisible()) << "the fore colours keep their point";
    }
}

TEST(LinkSettingsDialogs, ColoursWithNothingSelectedAndCancel)
{
    DigitalColourDlgData data{0x11, 2, 0x22, 3, {}, 1, "DI_1"};
    {
        CDigitalForeColorDlg dialog(data, emptyDatabase());
        dialog.show();
        child<QComboBox>(dialog, "c1171")->setCurrentIndex(-1);
        click(dialog, "cancel");
        EXPECT_EQ(data.index0, 2);
        EXPECT_EQ(data.colour0, 0x11u);
    }
    // This second dialog opens on the same record, so finding entries 2 and 3 selected also shows
    // that the cancelled one wrote nothing back.
    CDigitalForeColorDlg dialog(data, emptyDatabase());
    dialog.show();
    EXPECT_EQ(child<QComboBox>(dialog, "c1171")->currentIndex(), 2);
    EXPECT_EQ(child<QComboBox>(dialog, "c1170")->currentIndex(), 3);
    child<QComboBox>(dialog, "c1171")->setCurrentIndex(-1);
    click(dialog, "ok");
    // With nothing selected, OK does not keep the old 0x11: it stores colour 0 together with index
    // -1.
    EXPECT_EQ(data.colour0, 0u);
    EXPECT_EQ(data.index0, -1);
    EXPECT_EQ(data.index1, 3);
    // The untouched list is written back too, and its colour comes from entry 3 of the list, not
    // from the 0x22 the record started with.
    EXPECT_EQ(data.colour1, child<CColorComboBox>(dialog, "c1170")->m_colors.at(3));
}

TEST(LinkSettingsDialogs, MoveTravelFrom0To500)
{
    // Both ends of the range, 0 and 500, are accepted, and the nearest whole numbers outside it
    // are refused. "nan" is included because it parses as a floating-point number yet lies in no
    // range.
    for (const auto& [typed, accepted] : std::vector<std::pair<QString, bool>>{
             {"500", true}, {"501", false}, {"-1", false}, {"0", true}, {"nan", false}}) {
        Answers answers;
        MoveDlgData data{{}, 10.0, 1.0, 100, 1, "AI_1"};
        CMoveDlg dialog(data, answers.services(), emptyDatabase());
        dialog.show();
        EXPECT_TRUE(child<QRadioButton>(dialog, "c1248")->isChecked());
        type(dialog, "c1251", typed);
        click(dialog, "c1249");
        click(dialog, "ok");
        EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted) << typed.toStdString();
        EXPECT_EQ(answers.refusals.empty(), accepted) << typed.toStdString();
        // A refused OK must leave the whole record alone. With "501" typed, travel stays 100 and
        // direction stays 1 although the button for 2 was already chosen, so the check has to come
        // before the first write.
        EXPECT_EQ(data.travel, accepted ? typed.toInt() : 100);
        EXPECT_EQ(data.direction, accepted ? 2 : 1);
    }
    Answers answers;
    MoveDlgData data;
    CMoveDlg dialog(data, answers.services(), emptyDatabase());
    dialog.show();
    type(dialog, "c1223", "inf");
    click(dialog, "ok");
    EXPECT_EQ(answers.refusals.size(), 1u);
    EXPECT_EQ(data.maximum, 0.0);
}

TEST(LinkSettingsDialogs, BitmapsAreTakenByTheirBareNames)
{
    DigitalBitmapDlgData digital;
    CDigitalBitmapDlg d238(digital, emptyDatabase(), elsewhere());
    d238.show();
    click(d238, "c1210");
    // The directories are already gone in the field, before OK: "/far/away/open.bmp" shows as
    // "open.bmp".
    EXPECT_EQ(text(d238, "c1520"), "open.bmp");
    click(d238, "ok");
    EXPECT_EQ(digital.bitmap1, "open.bmp");
    EXPECT_EQ(digital.bitmap0, "");

    ThreeStateBitmapDlgData three;
    CThreeStateBitmapDlg d237(three, emptyDatabase(), elsewhere("C:/lib/sub/v11.bmp"));
    d237.show();
    // The choice for "1 1" lands in the last slot, index 3, and the other three stay empty.
    click(d237, "c1483"); // "1 1"
    click(d237, "ok");
    EXPECT_EQ(three.bitmaps, (std::array<std::string, 4>{"", "", "", "v11.bmp"}));

    ValveStateDlgData valve;
    // Four different names make a mix-up of slots visible; the field read below must show the one
    // at index 2.
    valve.bitmaps = {"o.bmp", "c.bmp", "m.bmp", "f.bmp"};
    CValveStateDlg d232(valve, emptyDatabase(), elsewhere());
    d232.show();
    EXPECT_EQ(text(d232, "c1471"), "m.bmp");
    click(d232, "c1484"); // fault
    click(d232, "cancel");
    EXPECT_EQ(valve.bitmaps[3], "f.bmp");
    CValveStateDlg again(valve, emptyDatabase(), elsewhere());
    again.show();
    click(again, "c1484");
    click(again, "ok");
    EXPECT_EQ(valve.bitmaps[3], "open.bmp");
    EXPECT_EQ(valve.bitmaps[0], "o.bmp");
}

TEST(LinkSettingsDialogs, ConditionsAndBrowseFilters)
{
    Answers answers;
    VisibleDlgData visible;
    CVisibleDlg d162(visible, answers.services(), emptyDatabase());
    d162.show();
    // A fresh record selects no condition, and OK accepts that, storing -1.
    for (const char* id : {"c1062", "c1063", "c1064", "c1430"})
        EXPECT_FALSE(child<QRadioButton>(d162, id)->isChecked()) << id;
    type(d162, "c1065", "2.5");
    click(d162, "ok");
    EXPECT_EQ(visible.condition, -1);
    EXPECT_EQ(visible.threshold, 2.5);
    EXPECT_EQ(visible.browse.kindFilter, kind_filter::Analog);

    // The valve dialog browses analog points for mode 0, digital for 1, and keeps the filter
    // otherwise.
    for (const auto& [mode, filter] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}}) {
        ValveStateDlgData valve;
        valve.browse.kindFilter = 1;
        valve.kindMode = mode;
        CValveStateDlg d232(valve, emptyDatabase(), elsewhere());
        EXPECT_EQ(valve.browse.kindFilter, filter) << mode;
    }
    ThreeStateLinkDlgData link;
    CThreeStateLinkDlg d210(link, answers.services(), emptyDatabase());
    EXPECT_EQ(link.browse1.kindFilter, kind_filter::All);
    EXPECT_EQ(link.browse2.kindFilter, kind_filter::All);
    DigitalLinkDlgData digital;
    CDigitalLinkDlg d189(digital, emptyDatabase());
    EXPECT_EQ(digital.browse.kindFilter, kind_filter::Digital);

    // A browse ended with Cancel leaves the point field.
    VisibleDlgData cancelled{BrowseOf(1, 3, 0, "AI_3"), 0, 0.0, "AI_3"};
    CVisibleDlg d(cancelled, answers.services(), emptyDatabase());
    d.show();
    // The handler has to be in place before the click that opens the browse. The cast is unchecked
    // and relies on the window shown being a QDialog.
    whenShown([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    click(d, "c1208");
    EXPECT_EQ(text(d, "c1207"), "AI_3");
    EXPECT_EQ(cancelled.browse.number, 3);
}

TEST(LinkSettingsDialogs, ThreeStateColoursFromTheSwatches)
{
    Answers answers;
    answers.colour = 0x00ABCDEF;
    ThreeStateLinkDlgData data{{1, 2, 3, 4}, {}, {}, "A", "B"};
    CThreeStateLinkDlg dialog(data, answers.services(), emptyDatabase());
    dialog.show();
    // Swatch 2 stands for index 2, so only the 3 in {1, 2, 3, 4} gives way to the colour set in
    // the answers.
    click(dialog, "swatch2"); // "0 1"
    click(dialog, "ok");
    EXPECT_EQ(data.colours, (std::array<Color, 4>{1, 2, 0x00ABCDEF, 4}));
    EXPECT_EQ(data.tag1, "A");
}

} // namespace
