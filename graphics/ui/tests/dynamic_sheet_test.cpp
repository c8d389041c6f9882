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

// An empty database for the sheets whose tests need no station list. Points still arrive there,
// because browsing is answered by the services and not looked up here.
const PointDatabase kNoPoints{};

// Common starting data, returned by value so that each test changes a copy of its own. The colour
// and blink boxes are ticked, the hide and move boxes are not, so a sheet opened on it has three
// tabs.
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
    // These stored summaries are deliberately not what the sheet displays: it must show "模拟量连接",
    // which proves that the text is rebuilt from the link page.
    b.colourKindText = "模拟量";
    b.colourPointName = "LT_101";
    b.blinkKindText = "模拟量";
    b.blinkPointName = "LT_101";
    ColourPage& c = s.colour;
    c.linkKind = 0;
    // Read as tag, station, kind and number, which page 220 shows as "站号 3  类型 AI  点号 17".
    c.analogPoint = {"LT_101", 3, 0, 17};
    c.values = {10, 20, 50, 80, 100};
    c.colours = {Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(255, 128, 0), Rgb(255, 0, 0)};
    c.packed = {2, 7, 1, 4};
    // The first four values are the kind (0, analog), its point, the limit 95.5 and condition 1,
    // which together give the summary " <= 95.500".
    s.blink = {0, {"LT_101", 3, 0, 17}, 95.5, 1, {}, 0, {}, 0};
    // Choice 3 is the move kind. It is stored although neither box is ticked, so it shows up once
    // a test ticks one of them.
    s.hideMove.choice = 3;
    s.hideMove.movePoint = {"LT_101", 3, 0, 17};
    s.hideMove.low = 0;
    s.hideMove.high = 100;
    s.hideMove.distance = 120;
    s.hideMove.direction = 2;
    return s;
}

// Chooses entry `index` of a list as the user does.
void pick(const QObject& parent, const QString& name, int index)
{
    auto* list = child<QComboBox>(parent, name);
    if (!list)
        return;
    list->setCurrentIndex(index);
    // Setting the index from code does not emit activated(), which Qt sends for a choice made by
    // the user. It is sent by hand so that slots connected to it run as well.
    emit list->activated(index);
}

// A missing list gives an empty result, so the comparison fails where dereferencing the pointer
// would crash.
QStringList items(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Lists the pages that are tabs at this moment. A page whose box is not ticked is still a child of
// the sheet and can be found by name, but has no title here.
QStringList tabTitles(const DynamicPropertySheet& sheet)
{
    QStringList titles;
    for (int i = 0; i < sheet.tabs()->count(); ++i)
        titles << sheet.tabs()->tabText(i);
    return titles;
}

// Checks the opening state: the three tabs, the values of the first page, the summaries drawn from
// the link pages, and the rows of pages 220 and 221.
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
    EXPECT_EQ(text(sheet, "blinkTag"), "LT_101");
    EXPECT_EQ(sheet.basicPage()->summary().blinkConditionText, " <= 95.500");

    // Widget names such as analogPointName repeat from one link page to the next, so they are
    // looked up under their page. A search from the sheet would return the first match, possibly
    // on another page.
    QWidget* colour = child(sheet, "page220");
    EXPECT_TRUE(child<QRadioButton>(*colour, "linkKind0")->isChecked());
    EXPECT_EQ(text(*colour, "analogPointName"), "LT_101");
    EXPECT_EQ(child<QLabel>(*colour, "analogPointDetails")->text(), "站号 3  类型 AI  点号 17");
    EXPECT_EQ(text(*colour, "value2"), "50");
    EXPECT_EQ(child<ColourSwatch>(*colour, "colour4")->colour(), Rgb(255, 0, 0));
    // isHidden() is asked and not isVisible(), since page 220 is not the current tab and nothing
    // on it would be visible anyway.
    EXPECT_TRUE(child(*colour, "value4")->isHidden()) << "the fifth band value has no edit of its own";

    QWidget* blink = child(sheet, "page221");
    EXPECT_TRUE(child<QRadioButton>(*blink, "choice0")->isChecked());
    // The edit shows the limit as short as it can, 95.5, while the summary on the first page pads
    // the same value to 95.500.
    EXPECT_EQ(text(*blink, "value"), "95.5");
    EXPECT_TRUE(child<QRadioButton>(*blink, "condition1")->isChecked());
    EXPECT_EQ(child<QRadioButton>(*blink, "condition2")->text(), "报警未确认");
}

// Clicks the four boxes and reads the tabs after each step. Page 222 belongs to two boxes, hide
// and move, so it goes only when both are off.
TEST(DynamicSheet, LinkPagesFollowTheBoxes)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    // The sample starts with the colour and blink pages, so this click adds a fourth tab at the
    // end.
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
    // The first of these two clicks takes page 220 out of the tabs and the second brings it back.
    // The 12.5 survives because the page is not built anew.
    click(sheet, "changeColour");
    click(sheet, "changeColour");
    EXPECT_EQ(text(sheet, "value0"), "12.5");
}

// Owner type 24 has neither the colour nor the move box, and type 1 has colour but no move. The
// boxes are set when a sheet is built, so each type gets a new sheet.
TEST(DynamicSheet, OwnersWithoutColourOrMoveHaveTheirBoxesOff)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    data.basic.ownerTypeCode = 24;
    // Pages 219 and 222 each carry their own owner type. The move button of page 222 depends on
    // this one, so both have to be set.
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

// Changes something on each of the four pages and accepts once. Afterwards it checks the changed
// values, and also some left alone, such as the border colour and the top edge, which must come
// back as they were.
TEST(DynamicSheet, OkWritesWhatThePagesShow)
{
    Answers answers;
    answers.colour = Rgb(10, 20, 30);
    DynamicSheet data = sampleSheet();
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    click(sheet, "fillColour");
    // No activated() is sent here, yet 4 is expected after OK, so the line width has to be read
    // from the list's current entry.
    child<QComboBox>(sheet, "lineWidthList")->setCurrentIndex(4);
    type(sheet, "left", "20");
    type(sheet, "width", "300");
    click(sheet, "hide");

    QWidget* colour = child(sheet, "page220");
    // This edit is hidden, but key events are sent straight to the widget, and OK reads it like
    // the others: the fifth limit goes from 100 to 99.5.
    type(*colour, "value4", "99.5");
    click(*colour, "colour1");
    click(*colour, "analogPointBrowse"); // the browser's point: DI_012, station 4
    QWidget* blink = child(sheet, "page221");
    click(*blink, "choice2");
    type(*blink, "packedBlock", "31");
    // The blink page began with an empty packed point, and only block and bit are entered. Station
    // 1 and type 0 in the expected {1, 31, 0, 9} are therefore what an untouched page yields.
    pick(*blink, "packedBit", 9);
    click(*blink, "packedState1");
    QWidget* hide = child(sheet, "page222");
    // Page 222 opens on the stored move kind, so the digital kind has to be clicked before its
    // state buttons can be used.
    click(*hide, "choice1");
    click(*hide, "state2");
    click(sheet, "ok");
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.refusals.empty());

    EXPECT_EQ(data.basic.fillColour, Rgb(10, 20, 30));
    EXPECT_EQ(data.basic.borderColour, Rgb(0, 0, 0));
    EXPECT_EQ(data.basic.lineWidthIndex, 4);
    EXPECT_EQ(data.basic.left, 20);
    EXPECT_EQ(data.basic.top, 80);
    EXPECT_EQ(data.basic.width, 300);
    EXPECT_TRUE(data.basic.hide);
    // The summaries are those of the pages as they stand at OK.
    EXPECT_EQ(data.basic.colourPointName, "DI_012");
    // Blink kind 2 and hide kind 1 were chosen above, which is where the packed and digital
    // wordings come from.
    EXPECT_EQ(data.basic.blinkKindText, "打包点连接");
    EXPECT_EQ(data.basic.hideKindText, "开关量连接");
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

// The list position and the stored number differ for one entry: choosing row 6 stores 0. A stored
// number with no row, such as 12, shows as no choice instead of the nearest entry.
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
    // The choice must be reported as the user's own, because setCurrentIndex alone does not emit
    // activated().
    emit list->activated(6);
    click(sheet, "ok");
    EXPECT_EQ(data.basic.patternEntry, 0);
}

// Each case types one bad value, presses OK, corrects it and presses OK again. The first OK must
// give a single refusal and write nothing at all; the second must write everything.
TEST(DynamicSheet, RefusedValuesKeepTheSheetOpenAndTheDataAsItWas)
{
    const struct {
        const char* page;
        const char* kind; // a kind button to click first, or none
        const char* edit;
        const char* typed;
        const char* message;
    } cases[] = {
        {"page219", nullptr, "top", "1.5", "请输入不小于 0 的整数。"},
        {"page219", nullptr, "height", "", "请输入不小于 0 的整数。"},
        {"page219", nullptr, "width", "-20", "请输入不小于 0 的整数。"},
        {"page220", nullptr, "value3", "abc", "请输入数值。"},
        {"page220", "linkKind3", "packedBlock", "-1", "请输入不小于 0 的整数。"},
        {"page221", nullptr, "value", "1,5", "请输入数值。"},
    };
    for (const auto& c : cases) {
        Answers answers;
        DynamicSheet data = sampleSheet();
        DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
        sheet.show();
        // A good value on another edit. It shows that a refused OK is not carried out in part:
        // left stays 100 until the second OK makes it 7.
        type(sheet, "left", "7");
        QWidget* page = child(sheet, c.page);
        // The pages used in the table are tabs because the sample ticks their boxes. For a page
        // that is not a tab, such as 222 here, this call would do nothing.
        sheet.tabs()->setCurrentWidget(page);
        // The packed rows are disabled until their kind is chosen, so the block number could not
        // be typed without this click.
        if (c.kind)
            click(*page, c.kind);
        type(*page, c.edit, c.typed);
        click(sheet, "ok");
        EXPECT_TRUE(sheet.isVisible()) << c.edit;
        ASSERT_EQ(answers.refusals.size(), 1u) << c.edit;
        EXPECT_EQ(answers.refusals[0], c.message) << c.edit;
        EXPECT_EQ(sheet.tabs()->currentWidget()->objectName(), c.page) << "the page of the refused edit comes up";
        EXPECT_EQ(data.basic.left, 100) << c.edit << ": nothing taken";
        // A 9 is valid in both kinds of edit, so the same correction serves each case.
        type(*page, c.edit, "9");
        click(sheet, "ok");
        EXPECT_EQ(sheet.result(), QDialog::Accepted) << c.edit;
        EXPECT_EQ(data.basic.left, 7) << c.edit;
    }
}

// Changes an edit, a box and a link kind, one on each of three different parts of the data, and
// expects all of them unchanged after Cancel.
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

// Edits a real shape through EditProperties, so the data passes from the shape into the sheet and
// back. A second, cancelled edit must leave the first one's result in place.
TEST(WindowPropertyDialogs, AFilledRectangleTakesWhatItsSheetShowed)
{
    Answers answers;
    const PointDatabase db{};
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    CSolidRect rect(CRect{100, 80, 260, 160}, Rgb(0, 0, 0), Rgb(0, 160, 255), 2);
    rect.typeCode = 2;
    whenShown([](QWidget& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "实矩形属性");
        // The sheet works with left and width, the shape with its edges: 100 + 200 moves the right
        // edge from 260 to 300.
        type(sheet, "width", "200");
        click(sheet, "changeColour");
        click(*child(sheet, "page220"), "linkKind1");
        // The answer comes from the fixture's point, DI_012 on station 4, so the empty database
        // above is enough.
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

// Ticks hide, then blink, then colour, the reverse of the tab order. Each page must be inserted at
// its own place and not appended at the end.
TEST(DynamicSheet, LinkPagesComeInTheirOrderWhateverTheClickOrder)
{
    Answers answers;
    DynamicSheet data; // a new owner: no box ticked
    data.title = "实圆形属性";
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性"}));
    click(sheet, "move");
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性", "隐藏或移动"})) << "move alone";
    // Removes the tab again so that hide, and not move, brings it back.
    click(sheet, "move");
    click(sheet, "hide");
    click(sheet, "blink");
    click(sheet, "changeColour");
    EXPECT_EQ(tabTitles(sheet), (QStringList{"基本属性", "改变颜色", "闪烁", "隐藏或移动"}));
}

// The summaries of page 219 follow what the link pages show while the sheet is open, and cannot
// be typed over.
TEST(DynamicSheet, SummariesFollowTheLinkPagesWhileTheSheetIsOpen)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    data.basic.hide = true;
    // With both boxes ticked the hide row and the move row are filled from the same page, each
    // from its own point: PT_5 for hiding, LT_101 for moving.
    data.basic.move = true;
    data.hideMove.choice = 0;
    data.hideMove.analogPoint = {"PT_5", 1, 0, 5};
    data.hideMove.value = 2;
    // Condition 0 is ">", and with the value 2 the summary reads " >  2.000".
    data.hideMove.condition = 0;
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    for (const char* summary : {"colourKindText", "colourTag", "blinkTag", "hideTag", "moveTag"})
        EXPECT_TRUE(child<QLineEdit>(sheet, summary)->isReadOnly()) << summary;
    CDynamicPage1* basic = sheet.basicPage();
    EXPECT_EQ(basic->summary().hideConditionText, " >  2.000");

    QWidget* colour = child(sheet, "page220");
    sheet.tabs()->setCurrentWidget(colour);
    // The three-position kind joins two tags. The first comes from the fixture's browser, the
    // second is typed, and together they must read "DI_012,DI_013".
    click(*colour, "linkKind2");
    click(*colour, "firstPointBrowse");
    type(*colour, "secondPointName", "DI_013");
    QWidget* hide = child(sheet, "page222");
    sheet.tabs()->setCurrentWidget(hide);
    click(*hide, "choice3");
    type(*hide, "movePointName", "ZT_9");
    sheet.tabs()->setCurrentIndex(0);
    // The summaries are refreshed while the sheet is open and not by the clicks themselves, so the
    // test keeps the event loop running until the text appears, for at most five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text(sheet, "colourTag") == "DI_012,DI_013"; }, 5000))
        << text(sheet, "colourTag").toStdString();
    EXPECT_EQ(text(sheet, "colourKindText"), "三位开关连接");
    // The four combinations of two switches label the first four bands, and the fifth stays empty.
    EXPECT_EQ(basic->summary().summaryLabels, (std::array<std::string, 5>{"11", "10", "01", "00", ""}));
    EXPECT_EQ(text(sheet, "moveKindText"), "模拟量移动");
    EXPECT_EQ(text(sheet, "moveTag"), "ZT_9");
    EXPECT_EQ(text(sheet, "hideTag"), "PT_5") << "on the move kind the hide row keeps its texts";

    // Taking a box away clears its row on the next refresh.
    click(sheet, "blink");
    // This row too is cleared by the refresh and not by the click, so the same wait is needed
    // before its condition text is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text(sheet, "blinkKindText").isEmpty(); }, 5000));
    EXPECT_EQ(basic->summary().blinkConditionText, "");
}

// Every row of a link page is shown; the kind enables its own rows.
TEST(DynamicSheet, LinkPagesEnableTheRowsOfTheirKind)
{
    struct Case {
        const char* page;
        const char* button;
        std::vector<const char*> enabled;
        std::vector<const char*> disabled;
    };
    // On page 222 the hide kinds 0 and 1 leave movePointBrowse enabled while movePointName is
    // disabled: the button is shared, the name edit is not.
    const std::vector<Case> cases = {
        {"page220", "linkKind0", {"analogPointName", "analogPointBrowse", "value0", "value3"},
         {"digitalPointName", "firstPointName", "secondPointBrowse", "packedStation", "packedBlock"}},
        {"page220", "linkKind1", {"digitalPointName", "digitalPointBrowse"}, {"analogPointName", "value0", "firstPointName"}},
        {"page220", "linkKind2", {"firstPointName", "firstPointBrowse", "secondPointName", "secondPointBrowse"},
         {"digitalPointName", "packedType"}},
        {"page220", "linkKind3", {"packedStation", "packedBlock", "packedType", "packedBit"},
         {"analogPointName", "secondPointName"}},
        {"page221", "choice0", {"analogPointName", "value", "condition2"}, {"digitalPointName", "state0", "packedBlock"}},
        {"page221", "choice1", {"digitalPointName", "state2"}, {"value", "packedState0"}},
        {"page221", "choice2", {"packedBlock", "packedState1"}, {"analogPointBrowse", "state1"}},
        {"page222", "choice0", {"analogPointName", "condition0", "movePointBrowse"}, {"movePointName", "low", "direction0"}},
        {"page222", "choice1", {"digitalPointName", "state1", "movePointBrowse"}, {"value", "distance"}},
        {"page222", "choice2", {"packedType", "packedState0"}, {"digitalPointBrowse", "high"}},
        {"page222", "choice3", {"movePointName", "movePointBrowse", "low", "high", "distance", "direction3"},
         {"analogPointName", "state0", "packedBlock"}},
    };
    Answers answers;
    // One sheet serves all the cases, so each click must also switch off the rows of the kind
    // before it, not just switch on its own.
    DynamicSheet data = sampleSheet();
    // Without this box page 222 would not be a tab and could not be made current for its cases.
    data.basic.hide = true;
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    for (const Case& c : cases) {
        QWidget* page = child(sheet, c.page);
        // The disabled rows are also checked with isVisible(), which is false for anything on a
        // tab that is not current.
        sheet.tabs()->setCurrentWidget(page);
        click(*page, c.button);
        for (const char* name : c.enabled)
            EXPECT_TRUE(child(*page, name)->isEnabled()) << c.button << ": " << name;
        for (const char* name : c.disabled) {
            EXPECT_TRUE(child(*page, name)->isVisible()) << c.button << ": " << name << " is shown";
            EXPECT_FALSE(child(*page, name)->isEnabled()) << c.button << ": " << name;
        }
    }
}

// Checks that the packed lists are filled once, that the stored station is matched as a whole
// number, and that a new type leaves the bit number alone.
TEST(DynamicSheet, PackedListsFillOnceAndANewTypeKeepsTheBitUntilOneIsChosen)
{
    PointDatabase db;
    // Station 21 comes first and also begins with a 2. Matching the stored station 2 by its first
    // digit would stop at the wrong row.
    for (int s : {21, 2}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
    }
    Answers answers;
    DynamicSheet data = sampleSheet(); // packed point: station 2, block 7, STEP, bit 4
    DynamicPropertySheet sheet(data, answers.services(), db);
    sheet.show();
    QWidget* colour = child(sheet, "page220");
    sheet.tabs()->setCurrentWidget(colour);
    EXPECT_EQ(child<QComboBox>(*colour, "packedType")->count(), 0) << "filled only for the packed kind";
    // Goes back and forth between the kinds. If each visit filled the lists again, their entries
    // would be repeated and the exact comparisons below would fail.
    for (int i = 0; i < 3; ++i) {
        click(*colour, "linkKind3");
        click(*colour, "linkKind0");
    }
    click(*colour, "linkKind3");
    EXPECT_EQ(items(child<QComboBox>(*colour, "packedStation")), (QStringList{"21", "2"}));
    EXPECT_EQ(items(child<QComboBox>(*colour, "packedType")),
              (QStringList{"DEVICE", "STEP", "PID", "ANMS", "DGMS", "DSETPOINT", "PIDEX", "ANMSEX"}));
    EXPECT_EQ(child<QComboBox>(*colour, "packedStation")->currentText(), "2") << "the station itself, not 21";
    EXPECT_EQ(child<QComboBox>(*colour, "packedType")->currentText(), "STEP");
    EXPECT_EQ(child<QComboBox>(*colour, "packedBit")->currentText(), "FB2") << "short names on opening";
    EXPECT_EQ(text(*colour, "packedBlock"), "7");

    // Bit 4 stays selected while its name changes with the type, from "FB2" under STEP to "STR
    // 跟踪方式" under PID.
    pick(*colour, "packedType", 2); // PID
    EXPECT_EQ(child<QComboBox>(*colour, "packedBit")->currentText(), "STR 跟踪方式") << "long names after a change";
    // Row 0 is station 21. The data stored on OK must hold that number and not the row.
    pick(*colour, "packedStation", 0);
    click(sheet, "ok");
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(data.colour.packed, (PackedChoice{21, 7, 2, 4})) << "the bit stays until one is chosen";
}

// The swatches and the colour preview stand at their pixels: the fill and border swatches of page
// 219, its bands beside the colour row, and the thirteen swatches of page 220.
TEST(DynamicSheet, SwatchesAndPreviewAtTheirPixels)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    // The sample's border is black like the swatch's edge, so another colour is needed to tell the
    // inside from the edge.
    data.basic.borderColour = Rgb(200, 0, 200);
    ColourPage& c = data.colour;
    // The colours in a group differ from each other, so a swatch drawn in another's place is
    // caught.
    c.digitalColour0 = Rgb(1, 2, 3);
    c.digitalColour1 = Rgb(4, 5, 6);
    c.switchColours = {Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(30, 0, 0), Rgb(40, 0, 0)};
    c.packedColour0 = Rgb(0, 0, 50);
    c.packedColour1 = Rgb(0, 0, 60);
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    sheet.show();
    // Turns an image pixel into the colour type of the data so that the two can be compared
    // directly.
    const auto colourAt = [](const QImage& image, int x, int y) {
        const QRgb p = image.pixel(x, y);
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    };
    const QImage basic = sheet.basicPage()->grab().toImage();
    EXPECT_EQ(colourAt(basic, 162, 48), data.basic.fillColour);
    EXPECT_EQ(colourAt(basic, 143, 71), data.basic.borderColour) << "just inside the border swatch";
    EXPECT_EQ(colourAt(basic, 142, 70), Rgb(0, 0, 0)) << "its black edge";
    // The pixel at (5, 5) stands for the plain page background, so no background colour has to be
    // written down here.
    EXPECT_EQ(colourAt(basic, 141, 48), colourAt(basic, 5, 5)) << "left of the fill swatch: the page";
    // Five analog bands of 20 pixels from x 340, y 225 to 245.
    const int bandCentres[5] = {350, 370, 390, 410, 430};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(colourAt(basic, bandCentres[i], 235), c.colours[i]) << i;
    // The bands begin at y 225, so y 222 must still show the page.
    EXPECT_EQ(colourAt(basic, 350, 222), colourAt(basic, 5, 5)) << "above the bands";

    QWidget* page = child(sheet, "page220");
    sheet.tabs()->setCurrentWidget(page);
    const QImage swatches = page->grab().toImage();
    // Eight of the thirteen swatches are sampled: the first and last of the five analog and of the
    // four switch colours, and both of the digital and packed pairs.
    const struct {
        int x, y;
        Color colour;
    } centres[] = {{160, 85, c.colours[0]},  {320, 85, c.colours[4]},  {320, 155, c.digitalColour0},
                   {360, 155, c.digitalColour1}, {312, 220, c.switchColours[0]}, {387, 220, c.switchColours[3]},
                   {320, 295, c.packedColour0},  {360, 295, c.packedColour1}};
    for (const auto& s : centres)
        EXPECT_EQ(colourAt(swatches, s.x, s.y), s.colour) << s.x << "," << s.y;
}

// A "点名..." button opens the browser on its row's point, offering the row's kinds; a cancelled
// browse leaves the row as it was.
TEST(DynamicSheet, BrowseOpensOnTheRowsPointWithItsKinds)
{
    Answers answers;
    DialogServices services = answers.services();
    // Records the preset and the filter of each browse, in the order of the clicks.
    std::vector<std::pair<PointChoice, int>> asked;
    // Empty at first, which is how a cancelled browse is reported. The service reads it by
    // reference, so setting it later makes the next browse succeed.
    std::optional<PointChoice> answer;
    services.browsePointAs = [&](const PointChoice& preset, int filter, QWidget*) {
        asked.emplace_back(preset, filter);
        return answer;
    };
    DynamicSheet data = sampleSheet();
    data.colour.linkKind = 1;
    data.colour.digitalPoint = {"DI_4", 2, 4, 4};
    // This makes page 222 a tab; its digital kind, chosen in the next statement, leaves both of
    // its browse buttons usable.
    data.basic.move = true;
    data.hideMove.choice = 1;
    DynamicPropertySheet sheet(data, services, kNoPoints);
    sheet.show();
    QWidget* colour = child(sheet, "page220");
    click(*colour, "digitalPointBrowse");
    EXPECT_EQ(text(*colour, "digitalPointName"), "DI_4") << "cancelled";
    answer = PointChoice{"DI_7", 2, 4, 7};
    click(*colour, "digitalPointBrowse");
    EXPECT_EQ(text(*colour, "digitalPointName"), "DI_7");
    QWidget* hideMove = child(sheet, "page222");
    click(*hideMove, "digitalPointBrowse");
    click(*hideMove, "movePointBrowse");
    // The second entry still shows DI_4, because the first browse was cancelled and the row had
    // not changed. The third is empty since the sample gives page 222 no digital point. The move
    // button asks with the Analog filter even though the page is on its digital kind.
    const std::vector<std::pair<PointChoice, int>> expected = {
        {{"DI_4", 2, 4, 4}, kind_filter::Digital},
        {{"DI_4", 2, 4, 4}, kind_filter::Digital},
        {{}, kind_filter::Digital},
        {{"LT_101", 3, 0, 17}, kind_filter::Analog},
    };
    EXPECT_EQ(asked, expected);
}

// Looks for the expected texts on each of the four pages. Presence alone is checked, and only
// labels and buttons are searched, so list entries and edit contents do not count.
TEST(DynamicSheetTexts, CaptionsAndLabelsOfEachPage)
{
    Answers answers;
    DynamicSheet data = sampleSheet();
    data.basic.hide = true;
    DynamicPropertySheet sheet(data, answers.services(), kNoPoints);
    const auto textsOf = [](const QWidget& w) {
        QStringList out;
        for (const QLabel* l : w.findChildren<QLabel*>())
            out << l->text();
        for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
            out << b->text();
        return out;
    };
    const struct {
        const char* page;
        QStringList texts;
    } pages[] = {
        {"page219",
         {"填充：   颜色", "边框：   颜色", "属性", "线宽", "位置：   上方", "左侧", "大小：   高度", "宽度", "连接类型", "点名",
          "改变颜色", "闪烁", "隐藏", "移动"}},
        {"page220",
         {"模拟量连接", "开关量连接", "三位开关连接", "打包点连接", "点名...", "点名1...", "点名2...", "站号", "块号", "类型",
          "连接位", "颜色", "数值", "0", "1", "11", "10", "01", "00"}},
        {"page221",
         {"模拟量连接", "开关量连接", "打包点连接", "点名...", "数值", ">", "<=", "报警未确认", "0", "1", "站号", "块号", "类型",
          "连接位"}},
        {"page222",
         {"模拟量隐藏", "开关量隐藏", "打包点隐藏", "模拟量移动", "点名...", "数值", ">", "<=", "报警未确认", "0", "1", "下限",
          "上限", "距离", "右", "左", "上", "下", "站号", "块号", "类型", "连接位"}},
    };
    for (const auto& p : pages) {
        // Texts are gathered page by page, since wordings such as "点名..." and "数值" occur on
        // several pages and one page must not stand in for another.
        const QStringList shown = textsOf(*child(sheet, p.page));
        for (const QString& t : p.texts)
            EXPECT_TRUE(shown.contains(t)) << p.page << ": " << t.toStdString();
    }
}

} // namespace
