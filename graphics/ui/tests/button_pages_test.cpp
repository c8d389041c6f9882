// The clickable objects' pages driven offscreen through their widgets: page 223's control states
// for operation, kind and command; the database command choice; the block lookup on a typed block
// number and the station change; OK through the hot spot's sheet building the fixture's frames;
// page 225's digital binding; dialog 211's stations, kinds and pins; and the texts of each window.
#include "graphics/model/graphic_classes.h"
#include "graphics/model/hot_spot.h"
#include "graphics/model/object_list.h"
#include "graphics/model/qv_button.h"
#include "graphics/ui/button_sheet.h"
#include "graphics/ui/database_browse_dlg.h"
#include "graphics/ui/packed_point_link_dlg.h"
#include "graphics/ui/point_fields.h"
#include "graphics/ui/tests/dialog_fixture.h"
#include "graphics/ui/window_property_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <map>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

// Station 50 is in the list on purpose: page 223 leaves it out, while the packed-point dialog
// offers it. With 7 after it, the tests also see that the given order is kept and not sorted.
const std::vector<int> kStations = {1, 3, 50, 7};

// This fills in the stations and nothing else. A test that needs the block lookup sets lookUpBlock
// on its own copy.
ButtonPageServices PageServices()
{
    ButtonPageServices s;
    s.stations = kStations;
    return s;
}

// Whether the page shows the control (it may be hidden explicitly).
bool Shown(const CButtonProp1& page, int id) { return !page.Control(id)->isHidden(); }
bool Enabled(const CButtonProp1& page, int id) { return page.Control(id)->isEnabled(); }

QStringList ItemsOf(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Setting the index from code does not emit activated, which Qt sends for a user's choice, so it
// is emitted by hand. That also covers picking the entry that is already current, where
// setCurrentIndex changes nothing.
void Pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// gtest builds a new fixture for each test, so points added to db in one test do not reach
// another. Within one test the dialogs share answers, so refusals of an earlier dialog are still
// in the list.
struct Pages : ::testing::Test {
    Answers answers;
    PointDatabase db;
};

// The page is built from stored data and not clicked, so this checks the states its constructor
// sets. It is not shown either, which is why Shown asks isHidden: isVisible would be false for
// every control of an unshown page.
TEST_F(Pages, ControlStatesFollowOperationKindAndCommand)
{
    using namespace c223;
    struct Case {
        const char* what;
        int operation, puType, kind, command, mmiType, dbKind;
        // The maps name just the controls that matter for a row. An id left out is not checked,
        // and an empty map checks nothing of its sort.
        std::map<int, bool> enabled;
        std::map<int, bool> shown;
    };
    // The kind index is read against the list of the PU type: 2 is DGMS for direct operation but
    // ANMSSET on the keypad. The command index in turn depends on the kind, so command 0 shows the
    // electric option for ANMSEX (kind 5) and command 1 hides it. In the database rows, dbKind 3
    // is AO, 5 is DO and 0 is none chosen.
    const Case cases[] = {
        {"MMI, base picture", 0, 0, 0, 0, 0, 0,
         {{Mmi, true}, {Choose, true}, {Kind, false}, {BlockNumber, false}, {Ao, false}, {DbConfirm, false}},
         {{PopupLeft, false}, {PopupLabel, false}}},
        {"MMI, pop-up window", 0, 0, 0, 0, 1, 0, {{Choose, true}, {PopupLeft, true}}, {{PopupLeft, true}, {PopupTopLabel, true}}},
        {"MMI, alarm silence", 0, 0, 0, 0, 3, 0, {{Choose, false}}, {{PopupLeft, false}}},
        {"PU, ANMS output", 1, 0, 0, 0, 0, 0,
         {{Mmi, false}, {Choose, false}, {Kind, true}, {Command, true}, {Amplitude, true}, {Confirm, true}, {Ao, false}},
         {{Command, true}, {Amplitude, true}, {Speed, true}, {Electric, false}}},
        {"PU, ANMS manual", 1, 0, 0, 2, 0, 0, {}, {{Command, true}, {Amplitude, false}, {SpeedLabel, false}}},
        {"PU, SETPOINT", 1, 0, 1, 0, 0, 0, {}, {{Amplitude, true}, {Speed, true}}},
        {"PU, DSETPOINT", 1, 0, 3, 0, 0, 0, {}, {{Command, false}, {CommandLabel, false}, {Amplitude, false}}},
        {"PU, DEVICE", 1, 0, 4, 3, 0, 0, {}, {{Command, true}, {Amplitude, true}}},
        {"PU, ANMSEX output", 1, 0, 5, 0, 0, 0, {}, {{Electric, true}, {Amplitude, true}}},
        {"PU, ANMSEX set point", 1, 0, 5, 1, 0, 0, {}, {{Electric, false}, {Amplitude, true}}},
        {"PU, keypad", 1, 1, 2, 0, 0, 0, {{Kind, true}}, {{Command, false}, {Amplitude, false}, {Electric, false}}},
        {"database, none chosen", 2, 0, 0, 0, 0, 0,
         {{Ao, true}, {Do, true}, {DbCommand, false}, {BrowseAo, false}, {BrowseDo, false}, {Kind, false},
          {DbConfirm, true}, {DbPassword, true}, {DbPrompt, true}, {Confirm, false}},
         {}},
        {"database, AO DAO", 2, 0, 0, 0, 0, 3,
         {{DbCommand, true}, {BrowseAo, true}, {BrowseDo, false}, {DbAmplitude, true}, {DbSpeed, true}}, {}},
        {"database, AO EAO", 2, 0, 0, 1, 0, 3, {{DbSpeed, false}, {DbAmplitude, true}}, {}},
        {"database, DO", 2, 0, 0, 2, 0, 5, {{BrowseAo, false}, {BrowseDo, true}, {DbSpeed, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonPage1 data;
        data.operation = c.operation;
        data.puType = c.puType;
        data.blockKind = c.kind;
        data.commandIndex = c.command;
        data.mmiType = c.mmiType;
        data.dbKind = c.dbKind;
        CButtonProp1 page(data, answers.services(), PageServices(), db);
        for (const auto& [id, on] : c.enabled)
            EXPECT_EQ(Enabled(page, id), on) << id;
        for (const auto& [id, on] : c.shown)
            EXPECT_EQ(Shown(page, id), on) << id;
    }
}

// A hot spot has no caption of its own, so the text, font, prompt and confirmation controls go.
// The background, border and operation controls stay on the page.
TEST_F(Pages, HotSpotModeHidesTheButtonControlsOnly)
{
    using namespace c223;
    ButtonPage1 data;
    data.hotSpotMode = 1;
    CButtonProp1 page(data, answers.services(), PageServices(), db);
    for (int id : {ButtonTextLabel, ButtonText, Font, Confirm, PromptLabel, Prompt, Password})
        EXPECT_FALSE(Shown(page, id)) << id;
    // Shown is not the same as enabled: for the default operation the Ao radio is greyed, as the
    // table above expects, but it is not hidden.
    for (int id : {Background, Border, Mmi, Kind, Command, BlockNumber, Ao})
        EXPECT_TRUE(Shown(page, id)) << id;
}

TEST_F(Pages, StationListLeavesOutExternalData)
{
    ButtonPage1 data;
    // Station 7 is the fourth in kStations but the third in the box, because 50 is left out. The
    // page therefore has to find the station by its number and not by its position.
    data.station = 7;
    CButtonProp1 page(data, answers.services(), PageServices(), db);
    auto* stations = page.Control<QComboBox>(c223::Station);
    EXPECT_EQ(ItemsOf(stations), (QStringList{"1", "3", "7"}));
    EXPECT_EQ(stations->currentText(), "7");
    data.station = 50;
    CButtonProp1 other(data, answers.services(), PageServices(), db);
    // The stored 50 is not in the box, so the page's own member changes to 1, the first entry, as
    // soon as the page is built.
    EXPECT_EQ(other.Members().station, 1) << "a station not offered falls back to the first";
    CButtonProp1 none(data, answers.services(), ButtonPageServices{}, db);
    // With no stations given there is no first entry to fall back on, and the member becomes 0.
    EXPECT_EQ(none.Members().station, 0);
}

// Choosing DO and then AO on the same page shows that the command list follows the point kind,
// while the numbers already typed are kept.
TEST_F(Pages, DatabaseCommandOfADoPoint)
{
    ButtonPage1 data;
    data.operation = operation::Database;
    CButtonProp1 page(data, answers.services(), PageServices(), db);
    page.show();
    click(page, "c1161");
    // The member holds the db_command constant and is compared with that, not with the row of the
    // one-entry box.
    EXPECT_EQ(page.Members().commandIndex, db_command::DDO);
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::DbCommand)), QStringList{"DDO"});
    type(page, "c1495", "1.9");
    // The line edit's editingFinished normally follows Enter or a loss of focus, so the test emits
    // it to have the preview rebuilt.
    emit page.Control<QLineEdit>(c223::DbAmplitude)->editingFinished();
    // A digital output takes a whole number, and the fraction is cut off: 1.9 gives 1, not 2.
    EXPECT_EQ(text(page, "c1497"), "DDO 1");
    // The database section's confirmation, password and prompt are the page's own.
    click(page, "c1492");
    click(page, "c1494");
    type(page, "c1477", "ok?");
    ButtonPage1 taken;
    // Store hands the page's values to another struct and reports success; the checks below read
    // that copy, not the page's members.
    ASSERT_TRUE(page.Store(taken));
    EXPECT_EQ(taken.commandIndex, db_command::DDO);
    EXPECT_EQ(taken.dbKind, db_point_kind::DO);
    EXPECT_EQ(taken.confirm, 1);
    EXPECT_EQ(taken.password, 1);
    EXPECT_EQ(taken.prompt, "ok?");

    click(page, "c1160");
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::DbCommand)), (QStringList{"DAO", "EAO"}));
    type(page, "c1496", "0.5");
    emit page.Control<QLineEdit>(c223::DbSpeed)->editingFinished();
    // The amplitude 1.9 typed for the DO point is still in the field, so DAO uses it in full, with
    // three decimals: 1.9 and 0.5 give 1.900 and 0.500. Only the DDO text was cut to 1.
    EXPECT_EQ(text(page, "c1497"), "DAO 1.900 0.500");
}

TEST_F(Pages, ATypedBlockNumberShowsItsPlaceAndAStationChangeClearsIt)
{
    ButtonPage1 data;
    data.operation = operation::Pu;
    data.station = 3;
    ButtonPageServices services = PageServices();
    std::vector<std::pair<int, int>> asked;
    // The lookup stands in for reading the faceplate file. It notes the station and block it is
    // asked for, fills in page and page block through its references, and returns 0 for success.
    services.lookUpBlock = [&asked](int station, int block, int& page, int& pageBlock, std::string*) {
        asked.emplace_back(station, block);
        page = 4;
        pageBlock = 7;
        return 0;
    };
    CButtonProp1 page(data, answers.services(), services, db);
    page.show();
    type(page, "c1474", "12");
    emit page.Control<QLineEdit>(c223::BlockNumber)->editingFinished();
    // Exactly one lookup takes place, with the stored station 3 and the typed block 12.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 12}}));
    EXPECT_EQ(text(page, "c1478"), "4");
    EXPECT_EQ(text(page, "c1479"), "7");
    Pick(page.Control<QComboBox>(c223::Station), 0);
    EXPECT_EQ(page.Members().station, 1);
    // Page 4 and page block 7 were found for station 3 and mean nothing for station 1, so both
    // fields return to 0 when the station changes.
    EXPECT_EQ(text(page, "c1478"), "0");
    EXPECT_EQ(text(page, "c1479"), "0");

    // A damaged faceplate file is told; what the page showed stays.
    services.lookUpBlock = [](int, int, int&, int&, std::string* error) {
        *error = "graph_1.fbd: cut short";
        return -2;
    };
    CButtonProp1 damaged(data, answers.services(), services, db);
    type(damaged, "c1474", "5");
    emit damaged.Control<QLineEdit>(c223::BlockNumber)->editingFinished();
    ASSERT_FALSE(answers.refusals.empty());
    // The reason reaches the user word for word. The ASSERT before it keeps back() from being
    // called on an empty list.
    EXPECT_EQ(answers.refusals.back(), "graph_1.fbd: cut short");
}

TEST_F(Pages, OkThroughTheHotSpotSheetBuildsTheFixtureFrames)
{
    CHot hot({0, 0, 30, 30}, 0);
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    dialogs.buttonPage = PageServices();
    whenShown([](QWidget& w) {
        // The callback receives a plain widget, so the cast checks that the dialog now open really
        // is the property sheet.
        auto* sheet = dynamic_cast<ButtonPropertySheet*>(&w);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->windowTitle(), "热点属性");
        // A hot spot's sheet has the basic page alone; the button's sheet further down has a
        // second tab for the dynamic properties.
        EXPECT_EQ(sheet->tabs()->count(), 1);
        CButtonProp1& page = *sheet->basic();
        click(page, "c1462");
        Pick(page.Control<QComboBox>(c223::Station), 1); // station 3
        Pick(page.Control<QComboBox>(c223::Kind), 0);    // ANMS
        type(page, "c1474", "12");
        type(page, "c1471", "5");
        type(page, "c1472", "1");
        // The command is picked after the station, block and both numbers are set, and the preview
        // then combines them: amplitude 5 and speed 1 give "MAO 5.000 1.000".
        Pick(page.Control<QComboBox>(c223::Command), 0); // 模拟量输出
        EXPECT_EQ(text(page, "c1470"), "MAO 5.000 1.000");
        click(*sheet, "ok");
    });
    // EditProperties runs the sheet modally and returns true when it ends with OK. The callback
    // above has to be registered before this call, which does not return until the sheet is
    // closed.
    ASSERT_TRUE(hot.EditProperties(dialogs));
    const Bytes mao = {0x23, 0, 0, 0, 'M', 'A', 'O', 3, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0,
                       0,    0, 0, 0, 0,   0,   0x14, 0x40, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    const Bytes hao = {0x13, 0, 0, 0, 'H', 'A', 'O', 3, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0};
    // Command and release frame are both built by the one OK. The comparison is exact, so the
    // length and the order of the bytes count too.
    EXPECT_EQ(Bytes(hot.command.CommandFrame().begin(), hot.command.CommandFrame().end()), mao);
    EXPECT_EQ(Bytes(hot.command.ReleaseFrame().begin(), hot.command.ReleaseFrame().end()), hao);
    EXPECT_EQ(hot.actionKind, action::Command);
}

TEST_F(Pages, ButtonSheetKeepsTheFaceAndBindsADigitalPoint)
{
    CQVButton button({0, 0, 60, 30}, 0);
    // The value is set before the edit so that a page which wrote a default colour back on OK
    // would be noticed.
    button.faceColour = 0x00FF00;
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    dialogs.buttonPage = PageServices();
    whenShown([](QWidget& w) {
        auto* sheet = dynamic_cast<ButtonPropertySheet*>(&w);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->windowTitle(), "按钮属性");
        ASSERT_EQ(sheet->tabs()->count(), 2);
        EXPECT_EQ(sheet->tabs()->tabText(1), "动态属性");
        type(*sheet->basic(), "c1469", "启动");
        CButtonProp2& dyn = *sheet->dynamic();
        // The button that opens the point browser is disabled until the digital binding is chosen;
        // the click on 1461 enables it.
        EXPECT_FALSE(dyn.Control(1481)->isEnabled());
        click(dyn, "c1461");
        EXPECT_TRUE(dyn.Control(1481)->isEnabled());
        EXPECT_FALSE(dyn.Control(1462)->isEnabled()) << "the packed-point section stays off";
        click(*sheet, "ok");
    });
    ASSERT_TRUE(button.EditProperties(dialogs));
    EXPECT_EQ(button.faceColour, 0x00FF00u) << "an edit without \"背景色..\" keeps the face";
    EXPECT_EQ(button.text, "启动");
    EXPECT_EQ(button.colourLink, 1);
}

// The colour link's point keeps the kind chosen in the browser: the binding (which the record
// holds and the stations read) takes it, and choosing again opens the browser on it.
TEST_F(Pages, ButtonColourLinkBindsThePointOfTheKindChosen)
{
    auto node = std::make_shared<CNodeProp>();
    node->m_station = 1;
    db.listNodeProp.AddTail(node);
    auto out = std::make_shared<CDataDO>();
    // One DO point on station 1 is enough: the browser's list must show exactly one row for this
    // kind, and its number 7 and tag are what the button should take over.
    out->m_station = 1;
    out->m_pointNumber = 7;
    out->m_tag = "DO-7";
    db.listDataDO.AddTail(out);
    // The button is held by a shared_ptr because the same object goes into a DrawObjectList
    // further down.
    const auto made = std::make_shared<CQVButton>(CRect{0, 0, 60, 30}, 0);
    CQVButton& button = *made;
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    dialogs.buttonPage = PageServices();
    std::vector<int> browsedOnKind;
    // In the browser: the kind it opens on noted, then "开出量" and its point.
    auto browse = [&browsedOnKind](QWidget& w) {
        auto* browser = dynamic_cast<CDatabaseBrowseDlg*>(&w);
        ASSERT_TRUE(browser);
        // The kind is read before "kind5" is clicked, so it is the one the page handed to the
        // browser and not the test's own choice.
        browsedOnKind.push_back(browser->kinds()->value());
        click(*browser, "kind5");
        ASSERT_EQ(browser->pointList()->count(), 1);
        browser->pointList()->setCurrentRow(0);
        click(*browser, "ok");
    };
    // The flag says whether to click the digital radio. The second edit must not click it, because
    // a click on the chosen radio removes the binding.
    auto edit = [&](bool bind) {
        whenShown([&, bind](QWidget& w) {
            auto* sheet = dynamic_cast<ButtonPropertySheet*>(&w);
            ASSERT_TRUE(sheet);
            CButtonProp2& dyn = *sheet->dynamic();
            if (bind)
                click(dyn, "c1461");
            // Two modal dialogs are nested here. The answer for the browser is registered inside
            // the sheet's callback, just before the click that opens it, and OK of the sheet is
            // clicked once the browser has closed.
            whenShown(browse);
            click(dyn, "c1481");
            click(*sheet, "ok");
        });
        ASSERT_TRUE(button.EditProperties(dialogs));
    };
    edit(true);
    EXPECT_EQ(button.colourLink, 1);
    EXPECT_EQ(button.pointName, "DO-7");
    EXPECT_EQ(button.pointNumber, 7);
    EXPECT_EQ(button.pointKind, 5) << "the binding is of the kind chosen";
    // Stored and read back, the binding keeps its kind.
    const DrawObjectList saved{made};
    // The round trip goes through the stored form and the class registry, so it fails if the
    // record leaves the point kind out, even though the button in memory has it.
    const DrawObjectList read = LoadDrawList(StoreDrawList(saved), graphicClassRegistry(), "button");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->pointKind, 5);
    // Choosing again: the browser opens on "开出量".
    edit(false);
    // The first opening has no binding and starts on 0; the second starts on the stored kind 5.
    EXPECT_EQ(browsedOnKind, (std::vector<int>{0, 5}));
    EXPECT_EQ(button.pointKind, 5);
}

// A plain radio button stays checked when clicked again, so the page itself has to clear it. A
// binding of -1 means that none is chosen.
TEST_F(Pages, PageTwoSecondDigitalClickRemovesTheBinding)
{
    ButtonPage2 data;
    CButtonProp2 page(data, answers.services(), db);
    page.show();
    click(page, "c1461");
    click(page, "c1461");
    ButtonPage2 taken;
    page.Store(taken);
    EXPECT_EQ(taken.binding, -1);
    EXPECT_FALSE(page.Control<QRadioButton>(1461)->isChecked());
}

TEST_F(Pages, PackedPointDialog)
{
    // The order is station, kind, bit and module: station 50, kind 0, bit 9 and module 14. The bit
    // is an index into the pin list, so 9 selects the entry checked below.
    PackedPointLinkData data{50, 0, 9, 14};
    CPackedPointLinkDlg dialog(data, kStations, answers.services());
    EXPECT_EQ(ItemsOf(dialog.stationList()), (QStringList{"1", "3", "50", "7"})) << "station 50 is offered here";
    EXPECT_EQ(dialog.stationList()->currentText(), "50");
    EXPECT_EQ(dialog.pinList()->count(), 22);
    EXPECT_EQ(dialog.pinList()->currentText(), "FB1 Out1状态反馈");
    EXPECT_EQ(text(dialog, "c1438"), "14");

    // A new kind: long names, the first pin chosen.
    Pick(dialog.kindList(), 1);
    EXPECT_EQ(dialog.pinList()->count(), 25);
    // Pins belong to their kind, so choosing another kind drops the old bit 9 and starts at 0. For
    // that reason the test picks the kind before the pin.
    EXPECT_EQ(dialog.pinList()->currentIndex(), 0);
    EXPECT_EQ(dialog.pinList()->itemText(24), "Step8 第8步指令");
    Pick(dialog.pinList(), 3);
    type(dialog, "c1438", "21");
    click(dialog, "ok");
    EXPECT_EQ(data.station, 50);
    EXPECT_EQ(data.kind, 1);
    EXPECT_EQ(data.bit, 3);
    EXPECT_EQ(data.module, 21);

    // A stored kind beyond the list and a station no longer there.
    PackedPointLinkData old{9, 8, 2, 0};
    CPackedPointLinkDlg stale(old, kStations, answers.services());
    EXPECT_EQ(stale.pinList()->count(), 0);
    click(stale, "ok");
    // OK does not keep stale values: an unlisted station becomes 0, and a kind or pin with nothing
    // selected becomes -1, the index of an empty choice.
    EXPECT_EQ(old.station, 0);
    EXPECT_EQ(old.kind, -1);
    EXPECT_EQ(old.bit, -1);

    // A module number that is no integer keeps the dialog open.
    PackedPointLinkData typed{1, 3, 0, 0};
    CPackedPointLinkDlg refusing(typed, kStations, answers.services());
    refusing.show();
    type(refusing, "c1438", "x1");
    click(refusing, "ok");
    EXPECT_FALSE(answers.refusals.empty());
    // The result is still 0, the value a dialog has before it is accepted; the refusal above shows
    // that OK was tried and turned down.
    EXPECT_EQ(refusing.result(), 0);
}

TEST_F(Pages, ANewHotSpotClosedWithOkSwitchesTheBasePicture)
{
    CHot hot({0, 0, 30, 30}, 0);
    // The page services are left at their defaults, so OK has to work without any stations as
    // well.
    WindowPropertyDialogs dialogs(nullptr, answers.services(), db);
    whenShown([](QWidget& w) { click(w, "ok"); });
    ASSERT_TRUE(hot.EditProperties(dialogs));
    EXPECT_EQ(hot.actionKind, action::Picture) << "the list shows its first entry, and OK takes it";
}

TEST_F(Pages, PackedFieldsOfTheLinkPagesTakeTheDialogsChoice)
{
    // The field takes its stations from the database passed to setPacked, so station 2 needs a
    // node here before the dialog can show it as current.
    for (int s : {1, 2}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
    }
    PackedField field("packed", answers.services());
    // PackedChoice is ordered station, block, kind, pin: station 2, block 7, kind 1 (STEP) and pin
    // 4, which the dialog shows as "FB2".
    field.setPacked(PackedChoice{2, 7, 1, 4}, db);
    whenShown([](QWidget& w) {
        auto* dialog = dynamic_cast<CPackedPointLinkDlg*>(&w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->stationList()->currentText(), "2");
        EXPECT_EQ(dialog->kindList()->currentText(), "STEP");
        EXPECT_EQ(dialog->pinList()->currentText(), "FB2") << "short names for the stored kind";
        EXPECT_EQ(text(*dialog, "c1438"), "7");
        // The kind is picked first because that resets the pin. Pin 5 of ANMS is then INC, and the
        // result keeps station 2 and block 7, which were not touched.
        Pick(dialog->kindList(), 3); // ANMS
        Pick(dialog->pinList(), 5);  // INC
        click(*dialog, "ok");
    });
    click(field, "packedLink");
    EXPECT_EQ(field.packed(), (PackedChoice{2, 7, 3, 5}));
}

// The stored pin is an index into these lists, so their order is part of the data's meaning. An
// entry inserted in the middle moves those after it: AR in kind 7 puts INC at 6, while it is at 5
// in kind 3.
TEST(PackedPins, ListsPerKind)
{
    struct Case {
        int kind;
        QStringList shortNames;
        QString firstLong;
    };
    const Case cases[] = {
        {2, {"STR", "DO"}, "STR 跟踪方式"},
        {3, {"TS", "BI", "BD", "MRE", "S", "INC", "DEC"}, "TS 跟踪切换"},
        {4, {"PV", "SI", "DO", "SO"}, "PV 过程变量"},
        {5, {"DO"}, "DO 数字量输出"},
        {6, {"STR", "IL", "DL", "DO"}, "STR"},
        {7, {"TS", "BI", "BD", "MRE", "AR", "S", "INC", "DEC"}, "TS"},
    };
    for (const Case& c : cases) {
        QStringList shortNames;
        for (const std::string& s : PackedPins(c.kind, false))
            shortNames << QString::fromStdString(s);
        EXPECT_EQ(shortNames, c.shortNames) << c.kind;
        // The second argument asks for the long names. Kinds 6 and 7 give the same first entry
        // either way, "STR" and "TS".
        EXPECT_EQ(QString::fromStdString(PackedPins(c.kind, true).front()), c.firstLong) << c.kind;
    }
    EXPECT_EQ(PackedPins(0, false), PackedPins(0, true)) << "DEVICE has one list";
    EXPECT_EQ(PackedPins(0, false)[21], "OpFL 操作失败");
    EXPECT_EQ(PackedPins(1, false)[13], "Jstep");
    // An unknown kind gives an empty list and no error, which is what leaves the packed-point
    // dialog without pins for a stored kind of 8.
    EXPECT_TRUE(PackedPins(8, false).empty());
}

// The texts of the windows, one table per window.
TEST_F(Pages, Texts)
{
    ButtonPage1 data;
    CButtonProp1 page(data, answers.services(), PageServices(), db);
    QStringList buttons;
    for (const auto* b : page.findChildren<QAbstractButton*>())
        buttons << b->text();
    // These are containment checks: the page may have further buttons, and the order does not
    // matter.
    for (const char* t : {"MMI操作", "PU操作", "数据库操作", "...", "ELECTRIC方式", "需要确认", "需要口令确认", "AO", "DO",
                          "?", "字体...", "背景色..", "边框..."})
        EXPECT_TRUE(buttons.contains(t)) << t;
    QStringList labels;
    for (const auto* l : page.findChildren<QLabel*>())
        labels << l->text();
    for (const char* t : {"弹出位置", "左", "上", "站号", "块号", "页号", "页内块号", "命令", "幅度", "速度", "提示内容",
                          "连接点名", "按钮文字:"})
        EXPECT_TRUE(labels.contains(t)) << t;
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::Mmi)),
              (QStringList{"切换底图", "弹出窗口", "执行程序", "报警消音", "报警确认"}));
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::PuType)), (QStringList{"直接操作", "数字键盘"}));
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::Kind)),
              (QStringList{"模拟手动站(ANMS)", "设定值(SETPOINT)", "数字手动站(DGMS)", "数字设定值(DSETPOINT)",
                           "数字手操器(DEVICE)", "扩展模拟手动站(ANMSEX)"}));
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::Command)), (QStringList{"模拟量输出", "模拟量设定值", "手动", "自动"}));
    // Switching to the keypad replaces the kind list but not the command list, which keeps the
    // four ANMS commands although the keypad hides that box.
    Pick(page.Control<QComboBox>(c223::PuType), 1);
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::Kind)),
              (QStringList{"模拟手动站输出(ANMS)", "设定值(SETPOINT)", "模拟手动站设定值(ANMSSET)",
                           "扩展模拟手动站输出(ANMSEX)", "扩展模拟手动站设定值(ANMSEXSET)"}));
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::Command)).size(), 4) << "the keypad leaves the command list";
    Pick(page.Control<QComboBox>(c223::PuType), 0);
    Pick(page.Control<QComboBox>(c223::Kind), 2);
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::Command)), (QStringList{"数字量置0", "数字量置1", "手动", "自动"}));
    // A new kind rebuilds the command text at once: DGMS starts on its first command, setting the
    // output to 0, with nothing typed.
    EXPECT_EQ(page.Members().command, "MDO 0");
    Pick(page.Control<QComboBox>(c223::Kind), 4);
    EXPECT_EQ(ItemsOf(page.Control<QComboBox>(c223::Command)),
              (QStringList{"手动", "自动", "开启", "关闭", "停止", "确认"}));

    ButtonPage2 d2;
    CButtonProp2 page2(d2, answers.services(), db);
    QStringList texts2;
    for (const auto* b : page2.findChildren<QAbstractButton*>())
        texts2 << b->text();
    for (const char* t : {"开关量", "打包点", "点名..."})
        EXPECT_TRUE(texts2.contains(t)) << t;

    PackedPointLinkData pd;
    CPackedPointLinkDlg dialog(pd, kStations, answers.services());
    EXPECT_EQ(dialog.windowTitle(), "打包点连接");
    QStringList labels3;
    for (const auto* l : dialog.findChildren<QLabel*>())
        labels3 << l->text();
    // Unlike the pages above, this compares the whole list, so an extra label or another order
    // fails too.
    EXPECT_EQ(labels3, (QStringList{"站号：", "类型：", "模块号：", "连接位："}));
    EXPECT_EQ(ItemsOf(dialog.kindList()),
              (QStringList{"DEVICE", "STEP", "PID", "ANMS", "DGMS", "DSETPOINT", "PIDEX", "ANMSEX"}));
    EXPECT_EQ(child<QPushButton>(dialog, "ok")->text(), "确认");
    EXPECT_EQ(child<QPushButton>(dialog, "cancel")->text(), "取消");
}

} // namespace
