// The animation sheet and its pages 219 to 222 driven offscreen: what they show of the data, the
// link pages following the boxes, what OK writes back, the refusals and Cancel; and a filled
// shape edited end to end through the window property dialogs.
#include "graphics/model/solid_rect.h"
#include "graphics/ui/dynamic_sheet.h"
#include "graphics/ui/tests/dialog_fixture.h"
#include "graphics/ui/window_property_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

const PointDatabase kNoPoints{};

DynamicSheet sampleSheet()
{
    DynamicSheet s;
    s.title = "实矩形属性";
    BasicPage& b = s.basic;
    b.fillColour = Rgb(0, 160, 255);
    b.borderColour = Rgb(0, 0, 0);
    b.patternEntry = 3;
    b.lineWidthIndex = 1;
    b.left = 100;
    b.top = 80;
    b.width = 160;
    b.height = 80;
    b.ownerTypeCode = 2;
    b.changeColour = true;
    b.blink = true;
    b.colourKindText = "模拟量";
    b.colourPointName = "LT_101";
    b.blinkKindText = "模拟量";
    b.blinkPointName = "LT_101";
    ColourPage& c = s.colour;
    c.linkKind = 0;
    c.analogPoint = {"LT_101", 3, 0, 17};
    c.values = {10, 20, 50, 80, 100};
    c.colours = {Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(255, 128, 0), Rgb(255, 0, 0)};
    c.packed = {2, 7, 1, 4};
    s.blink = {0, {"LT_101", 3, 0, 17}, 95.5, 1, {}, 0, {}, 0};
    s.hideMove.choice = 3;
    s.hideMove.movePoint = {"LT_101", 3, 0, 17};
    s.hideMove.low = 0;
    s.hideMove.high = 100;
    s.hideMove.distance = 120;
    s.hideMove.direction = 2;
    return s;
}

QStringList tabTitles(const DynamicPropertySheet& sheet)
{
    QStringList titles;
    for (int i = 0; i < sheet.tabs()->count(); ++i)
        titles << sheet.tabs()->tabText(i);
    return titles;
}

TEST(DynamicSheet, PagesShowTheData)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), "实矩形属性");
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性", "改变颜色", "闪烁"}));
    EXPECT_EQ(child<ColourSwatch>(sheet, "fillColour")->colour(), Rgb(0, 160, 255));
    EXPECT_EQ(child<QComboBox>(sheet, "patternList")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>(sheet, "lineWidthList")->currentIndex(), 1);
    EXPECT_EQ(text(sheet, "left"), "100");
    EXPECT_EQ(text(sheet, "height"), "80");
    EXPECT_TRUE(child<QCheckBox>(sheet, "changeColour")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(sheet, "hide")->isChecked());
    // The summaries come from the link pages.
    EXPECT_EQ(text(sheet, "colourKindText"), "模拟量连接");
    EXPECT_EQ(text(sheet, "blinkPointName"), "LT_101");
    EXPECT_EQ(child<QLabel>(sheet, "blinkCondition")->text(), " <= 95.500");

    QWidget* colour = child(sheet, "page220");
    EXPECT_TRUE(child<QRadioButton>(*colour, "linkKind0")->isChecked());
    EXPECT_EQ(text(*colour, "analogPointName"), "LT_101");
    EXPECT_EQ(child<QLabel>(*colour, "analogPointDetails")->text(), "站号 3  类型 AI  点号 17");
    EXPECT_EQ(text(*colour, "value2"), "50");
    EXPECT_EQ(child<ColourSwatch>(*colour, "colour4")->colour(), Rgb(255, 0, 0));
    EXPECT_EQ(child<QComboBox>(*colour, "packedType")->currentText(), "STEP");
    EXPECT_EQ(child<QComboBox>(*colour, "packedStation")->currentText(), "2");

    QWidget* blink = child(sheet, "page221");
    EXPECT_TRUE(child<QRadioButton>(*blink, "choice0")->isChecked());
    EXPECT_EQ(text(*blink, "value"), "95.5");
    EXPECT_TRUE(child<QRadioButton>(*blink, "condition1")->isChecked());
    EXPECT_EQ(child<QRadioButton>(*blink, "condition2")->text(), "报警未确认");
}

TEST(DynamicSheet, LinkPagesFollowTheBoxes)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    click(sheet, "move");
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性", "改变颜色", "闪烁", "隐藏或移动"}));
    click(sheet, "changeColour");
    click(sheet, "blink");
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性", "隐藏或移动"}));
    click(sheet, "hide");
    click(sheet, "move");
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性", "隐藏或移动"})) << "hide alone keeps page 222";
    click(sheet, "hide");
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性"}));
    // A page taken away and shown again keeps what was typed on it.
    click(sheet, "changeColour");
    type(sheet, "value0", "12.5");
    click(sheet, "changeColour");
    click(sheet, "changeColour");
    EXPECT_EQ(text(sheet, "value0"), "12.5");
}

TEST(DynamicSheet, OwnersWithoutColourOrMoveHaveTheirBoxesOff)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    data.basic.ownerTypeCode = 24;
    data.hideMove.ownerTypeCode = 24;
    DynamicPropertySheet group(data, answers.services(), kNoPoints);
    EXPECT_FALSE(child<QCheckBox>(group, "changeColour")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(group, "move")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(group, "choice3")->isEnabled()) << "no move for a group";
    data.basic.ownerTypeCode = 1;
    DynamicPropertySheet line(data, answers.services(), kNoPoints);
    EXPECT_TRUE(child<QCheckBox>(line, "changeColour")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(line, "move")->isEnabled());
}

TEST(DynamicSheet, OkWritesWhatThePagesShow)
{
    Answers answers;
    answers.colour = Rgb(10, 20, 30);
    DynamicSheet data = sampleSheet();
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    click(sheet, "fillColour");
    child<QComboBox>(sheet, "lineWidthList")->setCurrentIndex(4);
    type(sheet, "left", "-20");
    type(sheet, "width", "300");
    type(sheet, "colourPointName", "FT_7");
    click(sheet, "hide");

    QWidget* colour = child(sheet, "page220");
    type(*colour, "value4", "99.5");
    click(*colour, "colour1");
    click(*colour, "analogPointBrowse"); // the browser's point: DI_012, station 4
    QWidget* blink = child(sheet, "page221");
    click(*blink, "choice2");
    type(*blink, "packedBlock", "31");
    child<QComboBox>(*blink, "packedBit")->setCurrentIndex(9);
    click(*blink, "packedState1");
    QWidget* hide = child(sheet, "page222");
    click(*hide, "choice1");
    click(*hide, "state2");
    click(sheet, "ok");
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.refusals.empty());

    EXPECT_EQ(data.basic.fillColour, Rgb(10, 20, 30));
    EXPECT_EQ(data.basic.borderColour, Rgb(0, 0, 0));
    EXPECT_EQ(data.basic.lineWidthIndex, 4);
    EXPECT_EQ(data.basic.left, -20);
    EXPECT_EQ(data.basic.top, 80);
    EXPECT_EQ(data.basic.width, 300);
    EXPECT_TRUE(data.basic.hide);
    EXPECT_EQ(data.basic.colourPointName, "FT_7");
    EXPECT_EQ(data.basic.patternEntry, 3) << "not touched";
    EXPECT_EQ(data.colour.linkKind, 0);
    EXPECT_EQ(data.colour.values[4], 99.5);
    EXPECT_EQ(data.colour.values[0], 10);
    EXPECT_EQ(data.colour.colours[1], Rgb(10, 20, 30));
    EXPECT_EQ(data.colour.analogPoint, (PointChoice{"DI_012", 4, 4, 12}));
    EXPECT_EQ(data.blink.choice, 2);
    EXPECT_EQ(data.blink.packed, (PackedChoice{1, 31, 0, 9}));
    EXPECT_EQ(data.blink.packedState, 1);
    EXPECT_EQ(data.hideMove.choice, 1);
    EXPECT_EQ(data.hideMove.state, 2);
}

TEST(DynamicSheet, ThePatternListStoresTheHollowEntryAsZero)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    data.basic.patternEntry = 12; // beyond the list: shown as none
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    auto* list = child<QComboBox>(sheet, "patternList");
    EXPECT_EQ(list->currentIndex(), -1);
    list->setCurrentIndex(6);
    emit list->activated(6);
    click(sheet, "ok");
    EXPECT_EQ(data.basic.patternEntry, 0);
}

TEST(DynamicSheet, RefusedValuesKeepTheSheetOpenAndTheDataAsItWas)
{
    const struct {
        const char* page;
        const char* edit;
        const char* typed;
        const char* message;
    } cases[] = {
        {"page219", "top", "1.5", "请输入整数。"},
        {"page219", "height", "", "请输入整数。"},
        {"page220", "value3", "abc", "请输入数值。"},
        {"page221", "value", "1,5", "请输入数值。"},
    };
    for (const auto& c : cases) {
        Answers answers;
        DynamicSheet data = sampleSheet();
        DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
        sheet.show();
        type(sheet, "left", "7");
        type(*child(sheet, c.page), c.edit, c.typed);
        click(sheet, "ok");
        EXPECT_TRUE(sheet.isVisible()) << c.edit;
        ASSERT_EQ(answers.refusals.size(), 1u) << c.edit;
        EXPECT_EQ(answers.refusals[0], c.message) << c.edit;
        EXPECT_EQ(sheet.tabs()->currentWidget()->objectName(), c.page) << "the page of the refused edit comes up";
        EXPECT_EQ(data.basic.left, 100) << c.edit << ": nothing taken";
        type(*child(sheet, c.page), c.edit, "9");
        click(sheet, "ok");
        EXPECT_EQ(sheet.result(), QDialog::Accepted) << c.edit;
        EXPECT_EQ(data.basic.left, 7) << c.edit;
    }
}

TEST(DynamicSheet, CancelChangesNothing)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    type(sheet, "left", "5");
    click(sheet, "blink");
    click(*child(sheet, "page220"), "linkKind3");
    click(sheet, "cancel");
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_EQ(data.basic.left, 100);
    EXPECT_TRUE(data.basic.blink);
    EXPECT_EQ(data.colour.linkKind, 0);
}

TEST(WindowPropertyDialogs, AFilledRectangleTakesWhatItsSheetShowed)
{
    Answers answers;
    const PointDatabase db{};
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    CSolidRect rect(CRect{100, 80, 260, 160}, Rgb(0, 0, 0), Rgb(0, 160, 255), 2);
    rect.typeCode = 2;
    whenShown([](QWidget& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "实矩形属性");
        type(sheet, "width", "200");
        click(sheet, "changeColour");
        click(*child(sheet, "page220"), "linkKind1");
        click(*child(sheet, "page220"), "digitalPointBrowse");
        click(sheet, "ok");
    });
    ASSERT_TRUE(rect.EditProperties(dialogs));
    EXPECT_EQ(rect.shapeRect, (CRect{100, 80, 300, 160}));
    EXPECT_EQ(rect.linkKind, 1);
    EXPECT_EQ(rect.stateColourOn, 1);
    EXPECT_EQ(rect.pointName, "DI_012");
    EXPECT_EQ(rect.station, 4);

    whenShown([](QWidget& sheet) {
        type(sheet, "width", "10");
        click(sheet, "cancel");
    });
    EXPECT_FALSE(rect.EditProperties(dialogs));
    EXPECT_EQ(rect.shapeRect, (CRect{100, 80, 300, 160}));
}

} // namespace
