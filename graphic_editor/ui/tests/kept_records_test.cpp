// An edit keeps what it did not touch. Every kind of object Graphic makes is drawn with its tool,
// given a distinctive value in its fields through its own dialogs' apply steps and saved; opened
// again in a new window (its dialogs new, as after a start of Graphic), its properties closed with
// 确定 untouched, then with an inner dialog changed and cancelled, give back every stored byte; and
// a pasted copy, closed with 确定 untouched too, is the same record but for its place.
#include "graphic_fixture.h"
#include "mouse_script.h"

#include "graphic_editor/doc/frame_tables.h"
#include "graphics/model/bmp_image.h"
#include "graphics/model/button_pages.h"
#include "graphics/model/combo_colours.h"
#include "graphics/model/command_buffers.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/type_codes.h"
#include "graphics/ui/database_browse_dlg.h"
#include "graphics/ui/window_property_dialogs.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;
using test::Play;
using test::Step;
using test::click;
using test::doubleClick;
using test::press;
using test::release;
using test::type;

// The picture's points, all on station 2 (station 1 holds none of these kinds).
const PointChoice kAI{"LAB10CP007", 2, point_kind::AI, 7};
const PointChoice kAO{"LAB10AO003", 2, point_kind::AO, 3};
const PointChoice kDI{"LAB10DI012", 2, point_kind::DI, 12};
const PointChoice kDO{"LAB10DO005", 2, point_kind::DO, 5};
// A second analog input, so that an object can hold one point in its colour link and another in
// its move link; if an edit or a copy mixed the two up, the stored bytes would differ.
const PointChoice kAI2{"LAB20CP009", 2, point_kind::AI, 9};

// Record has to be named by the caller, while List is deduced from the argument. The kind in the
// PointChoice is not stored: it is expressed by the list the record goes into, so the caller must
// pair record type, list and point correctly.
template <class Record, class List>
void AddPoint(List& list, const PointChoice& p)
{
    auto r = std::make_shared<Record>();
    r->m_station = p.station;
    r->m_pointNumber = p.number;
    r->m_tag = p.name;
    list.AddTail(r);
}

// Writes the point database that the browsers of the property dialogs read. The test calls it
// before it starts Graphic, and the points here must match the constants above, as the cases enter
// those directly without browsing for them.
void WritePoints(GraphicFixture& f)
{
    PointDatabase db;
    // Both stations get a node, though the points all lie on station 2. A browser opened on no
    // point may therefore list nothing until station 2 is chosen, which PickInBrowser takes care
    // of.
    for (int s : {1, 2}) {
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
    }
    AddPoint<CDataAI>(db.listDataAI, kAI);
    AddPoint<CDataAI>(db.listDataAI, kAI2);
    AddPoint<CDataAO>(db.listDataAO, kAO);
    AddPoint<CDataDI>(db.listDataDI, kDI);
    AddPoint<CDataDO>(db.listDataDO, kDO);
    // The counts are set by hand and have to agree with the lists filled above: two nodes, two
    // analog inputs and one record in each of the other three lists. Whoever adds a point must
    // raise its count too.
    db.recordCounts[0] = 2;
    db.recordCounts[3] = 2;
    db.recordCounts[6] = 1;
    db.recordCounts[7] = 1;
    db.recordCounts[8] = 1;
    savePointDatabase(db, f.project.home() / "Project" / "Database" / "Rdb_e.rdb");
}

// Gives the state a browser leaves after the point was picked. The kind filter is part of that
// state and is set after BrowseOf; the default suits analog points, so callers with a digital
// point pass Digital, and the trend curve, whose browsers show all kinds, passes All.
BrowseState Browsed(const PointChoice& p, int filter = kind_filter::Analog)
{
    BrowseState b = BrowseOf(p.station, p.number, p.kind, p.name);
    b.kindFilter = filter;
    return b;
}

// A colour of the colour combo box with its entry, as the box gives both.
Color Entry(int index) { return ComboColours()[static_cast<std::size_t>(index)]; }

// A font with its own height, weight, slant, character set, pitch and face, so that a dialog which
// put a standard font in its place on OK would change the stored bytes.
LogFont ChosenFont()
{
    LogFont font;
    font.height = -24;
    font.weight = 700;
    font.italic = 1;
    font.charSet = 134;
    font.pitchAndFamily = 0x31;
    font.faceName = "SimSun";
    return font;
}

// The dialogs an object's EditProperties runs, answered as the engineer fills them: each gets
// what the case enters, then OK.
struct FillingDialogs : PropertyDialogs {
    // One function per kind of dialog. A case sets those its object is going to ask for and leaves
    // the others empty; an empty one that is called makes Run report a failure, so an object that
    // opens an unexpected dialog is noticed.
    std::function<void(DynamicSheet&)> sheet;
    std::function<void(AnimationLinkData&)> link;
    std::function<void(ShapeSheet&)> shape;
    std::function<void(TextDialogData&)> text;
    std::function<void(DataDialogData&)> data;
    std::function<void(BarDialogData&)> bar;
    std::function<void(AlarmDialogData&)> alarm;
    std::function<void(TimeFormatData&)> timeFormat;
    std::function<void(CondPopSetData&)> condPop;
    std::function<void(PopupWindowData&)> popupWindow;
    std::function<void(PointerDialogData&)> pointer;
    std::function<void(ButtonSheet&)> button;
    std::function<void(SwitchDialogData&)> switchDialog;
    std::function<void(TrendDialogData&)> trend;
    std::function<void(XYCurveDialogData&)> xy;

    // Data is deduced from the function and the dialog's data together, so an override that passed
    // the wrong member would not compile. True stands for OK and lets the object apply the data;
    // false stands for Cancel.
    template <class Data>
    static bool Run(const std::function<void(Data&)>& fill, Data& d)
    {
        // Without a fill function the answer is Cancel. EditProperties then should not report
        // success, and the added failure names the cause before the caller's assertion does.
        if (!fill) {
            ADD_FAILURE() << "the case fills no such dialog";
            return false;
        }
        fill(d);
        return true;
    }
    bool RunDynamicSheet(DynamicSheet& d) override { return Run(sheet, d); }
    bool RunAnimationLinkDialog(AnimationLinkData& d) override { return Run(link, d); }
    bool RunShapeSheet(ShapeSheet& d) override { return Run(shape, d); }
    bool RunTextDialog(TextDialogData& d) override { return Run(text, d); }
    bool RunDataDialog(DataDialogData& d) override { return Run(data, d); }
    bool RunBarDialog(BarDialogData& d) override { return Run(bar, d); }
    bool RunAlarmDialog(AlarmDialogData& d) override { return Run(alarm, d); }
    bool RunTimeFormatDialog(TimeFormatData& d) override { return Run(timeFormat, d); }
    bool RunCondPopSetDialog(CondPopSetData& d) override { return Run(condPop, d); }
    bool RunPopupWindowDialog(PopupWindowData& d) override { return Run(popupWindow, d); }
    bool RunPointerDialog(PointerDialogData& d) override { return Run(pointer, d); }
    bool RunButtonSheet(ButtonSheet& d) override { return Run(button, d); }
    bool RunSwitchDialog(SwitchDialogData& d) override { return Run(switchDialog, d); }
    bool RunTrendDialog(TrendDialogData& d) override { return Run(trend, d); }
    bool RunXYCurveDialog(XYCurveDialogData& d) override { return Run(xy, d); }
};

// A mouse click on a named control of a dialog; check boxes on their mark.
void ClickOn(QDialog& dialog, const QString& name)
{
    // The search covers all descendants, so the name must be unique in the dialog. Where pages
    // repeat a name, as the object sheets do with their browse buttons, sheetBrowse in Cases looks
    // inside one page instead.
    auto* b = dialog.findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    // A check box or radio button may be laid out wider than its mark and text, and a click in the
    // empty middle would miss it. Six pixels from the left at half height falls on the mark.
    if (b->inherits("QCheckBox") || b->inherits("QRadioButton"))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

// Once the next modal dialog shows (of the kind `wanted` accepts): `inside` works on it, then a
// mouse click on its button `button` ("ok" or "cancel"); `more` dialogs that follow it are answered
// the same way.
void OnNextModal(const QString& button, std::function<void(QDialog&)> inside = {}, int more = 0,
                 std::function<bool(QDialog&)> wanted = {})
{
    // The timer stands on its own and deletes itself once it has answered. It polls every 10 ms,
    // because the dialog is opened later by the caller and then runs its own event loop, in which
    // the timer still fires.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button, inside, more, wanted] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Polling goes on while the active dialog is not the wanted one. This matters for inner
        // dialogs: the outer dialog is already modal and visible when the timer starts, and would
        // otherwise be taken for the one that is to be answered.
        if (!dialog || !dialog->isVisible() || (wanted && !wanted(*dialog)))
            return;
        // Stopped before any work is done: `inside` may open further dialogs whose event loops
        // would let this timer fire again and answer the wrong one.
        timer->stop();
        timer->deleteLater();
        if (inside)
            inside(*dialog);
        // The follow-up is queued before the click, since the click closes this dialog and the
        // next one may open before control comes back here. It gets no `inside`: for two dialogs
        // `more` is 1, the first is worked on and the second is just closed.
        if (more > 0)
            OnNextModal(button, {}, more - 1);
        auto* b = dialog->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        // A real click rather than accept() or reject(), so that the button's own handler runs,
        // including whatever the dialog writes back on OK.
        QTest::mouseClick(b, Qt::LeftButton);
    });
    timer->start(10);
}

// In the point browser: another point of the kind shown picked, then `button`.
void PickInBrowser(const QString& button)
{
    // This only queues the answer; the caller must open the browser afterwards. The condition at
    // the end waits for a CDatabaseBrowseDlg, which also makes the reference cast inside certain
    // to succeed.
    OnNextModal(
        button,
        [](QDialog& d) {
            auto& browser = dynamic_cast<ui::CDatabaseBrowseDlg&>(d);
            // A browser opened on no point: the points' station and a kind chosen as a user does.
            auto* points = browser.pointList();
            // An empty list means that the browser has no station or kind to show points for.
            // Station 2 is selected first and then a kind button is clicked: the one already
            // chosen if there is one, otherwise kind0.
            if (points->count() == 0) {
                const auto stations = browser.stationList()->findItems("2", Qt::MatchExactly);
                ASSERT_EQ(stations.size(), 1);
                browser.stationList()->setCurrentItem(stations.front());
                ClickOn(d, browser.kinds()->value() >= 0 ? QString("kind%1").arg(browser.kinds()->value()) : "kind0");
            }
            ASSERT_GT(points->count(), 0) << "the browser lists the points of its kind";
            // The last row is taken so that, in a list of several points, the pick can differ from
            // the point the object already has. A cancelled browser that still passed its choice
            // on would then change the record.
            points->setCurrentRow(points->count() - 1);
        },
        0, [](QDialog& d) { return dynamic_cast<ui::CDatabaseBrowseDlg*>(&d) != nullptr; });
}

// Opens the browser with the "?" or "点名..." button `browse` of `dialog`, picks a point there and
// cancels the browser.
void CancelledBrowse(QDialog& dialog, const QString& browse)
{
    // The order is essential: the click opens the browser and does not return until it is closed,
    // so the answer has to be waiting beforehand.
    PickInBrowser("cancel");
    ClickOn(dialog, browse);
}

// Unticks and ticks `box`, which opens a settings dialog; there a point is browsed (with OK in the
// browser) through `browse` and the settings dialog is cancelled.
void CancelledSettings(QDialog& dialog, const QString& box, const QString& browse)
{
    // The box must be ticked on entry, which the edits of the cases see to. This click clears it,
    // so that the second click ticks it again and opens the settings; with a clear box the first
    // click would open them before an answer is queued.
    ClickOn(dialog, box);
    // Two answers are nested here: the settings dialog is cancelled, but the browser inside it is
    // closed with OK. The picked point thus reaches the settings dialog and must go no further
    // than that.
    OnNextModal(
        "cancel",
        [browse](QDialog& settings) {
            PickInBrowser("ok");
            ClickOn(settings, browse);
        },
        0, [&dialog](QDialog& d) { return &d != &dialog; });
    // Opens the settings dialog and returns once it has been cancelled. The queued answer passes
    // over `dialog` itself, which stays the active modal dialog until the inner one shows.
    ClickOn(dialog, box);
}

// The record of an object as the picture file stores it.
Bytes RecordOf(CDraw& o)
{
    // The archive is used as created, for storing, and gives up its buffer at the end. The result
    // holds one object alone, without the rest of the picture, which lets two objects of the same
    // picture be compared.
    CArchive ar;
    o.Serialize(ar);
    return ar.takeBuffer();
}

// Where two byte strings first differ, for the message of a failed comparison.
std::string Difference(const Bytes& a, const Bytes& b)
{
    // Ends at the first unequal byte or at the end of the shorter string. When one string is the
    // beginning of the other, i is the shorter length, and the message then shows where the longer
    // one goes on.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "same";
    std::string around;
    for (const Bytes* bytes : {&a, &b}) {
        around += "\n ";
        // Shows up to eight bytes before the difference and twelve from it on: a difference at
        // byte 20 prints bytes 12 to 31, one at byte 3 prints bytes 0 to 14. The test for i >= 8
        // keeps the unsigned subtraction from wrapping.
        for (std::size_t k = i >= 8 ? i - 8 : 0; k < i + 12 && k < bytes->size(); ++k)
            around += " " + std::to_string((*bytes)[k]);
    }
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + " (from byte " + std::to_string(i >= 8 ? i - 8 : 0) + "):" + around;
}

// Draws with tool command `command` by the mouse script.
void Draw(GraphicFixture& f, int command, const std::vector<Step>& steps)
{
    // The command chooses the tool and the steps then work on the view with it. A tool that asks
    // something in a dialog needs its answer queued before this call, as DrawRoundRect does.
    f.frame().Dispatch(command);
    for (const Step& s : steps)
        Play(f.view(), s);
}

std::vector<Step> Drag(int left, int top, int right, int bottom) { return {press(left, top), release(right, bottom)}; }

void DrawRoundRect(GraphicFixture& f, int command)
{
    test::AnswerNextModal(true); // the corner ratio
    Draw(f, command, Drag(40, 40, 200, 120));
}

void InsertBitmap(GraphicFixture& f)
{
    // A plain 40 x 30 picture encoded by the program's own EncodeBmp, so the file is one that
    // Graphic accepts. Its size puts the double click of the bitmap case, at (30, 25), inside the
    // object.
    const RgbImage image{40, 30, std::vector<Color>(40 * 30, 0x00FF00)};
    const Bytes bmp = EncodeBmp(image);
    // The path is the scripted answer of the file dialog. The fixture hands it out once and
    // answers Cancel after that, so it must be set before the insert command is dispatched.
    f.files = {f.project.write("GraphLib/valve.bmp", std::string(bmp.begin(), bmp.end()))};
    f.frame().Dispatch(cmd::kInsertBitmap);
}

// The bands of a colour-band dialog as its combo boxes and edits give them.
void FillBands(BandDialogData& b, int firstEntry, double firstValue)
{
    // Index and colour are set together because a combo box gives both; a pair that disagreed
    // could not come from the dialog. With firstEntry 2 and firstValue 0.5 the bands take entries
    // 2 to 6 and the values 0.5, 1.75, 3, 4.25 and 5.5.
    for (std::size_t k = 0; k < 5; ++k) {
        b.indices[k] = firstEntry + static_cast<int>(k);
        b.colours[k] = Entry(b.indices[k]);
        b.values[k] = firstValue + 1.25 * static_cast<double>(k);
    }
}

// A filled shape's sheet: its static attributes and links of one of three sets: packed-point
// colour, blink and hide; analog colour, blink and move; an analog colour with a digital blink and
// hide (the hide decides the shared link kind).
enum class Links { Packed, AnalogMove, AnalogColourDigitalHide };
void FillFilledSheet(DynamicSheet& s, Links links)
{
    // The static attributes are the same in all three sets and serve to show a lost or reset
    // field. The place and size differ from the rectangle as drawn, so the edit moves the object
    // too.
    BasicPage& b = s.basic;
    b.fillColour = 0x3366CC;
    b.borderColour = 0x112233;
    b.patternEntry = 3;
    b.lineWidthIndex = 2;
    b.left = 50;
    b.top = 60;
    b.width = 170;
    b.height = 90;
    b.changeColour = true;
    b.blink = true;
    // Hide and move exclude each other here, as they share one page and its single choice: the
    // analog set moves, the other two hide.
    b.hide = links != Links::AnalogMove;
    b.move = links == Links::AnalogMove;
    ColourPage& c = s.colour;
    BlinkPage& k = s.blink;
    HideMovePage& h = s.hideMove;
    if (links == Links::Packed) {
        c.linkKind = link_kind::Packed;
        c.packed = {2, 5, 3, 2};
        c.packedColour0 = 0x00AA00;
        c.packedColour1 = 0x0000AA;
        // The choice has to match the fields filled beside it. On the blink page 0 goes with the
        // analog point, 1 with the digital one and 2 with the packed one; on the hide and move
        // page 1 is digital, 2 packed and 3 the move.
        k.choice = 2;
        k.packed = c.packed;
        k.packedState = 1;
        h.choice = 2;
        h.packed = c.packed;
        h.packedState = 1;
        return;
    }
    // The analog colour link is common to the two remaining sets; what follows decides whether
    // blink and move are analog as well or blink and hide are digital.
    c.linkKind = link_kind::Analog;
    c.analogPoint = kAI;
    c.values = {1.5, 2.5, 3.5, 4.5, 5.5};
    c.colours = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
    if (links == Links::AnalogMove) {
        k.choice = 0;
        k.analogPoint = kAI;
        k.value = 7.25;
        k.condition = 1;
        h.choice = 3;
        h.movePoint = kAI;
        h.low = 0.0;
        h.high = 20.0;
        h.distance = 200;
        h.direction = 2;
        return;
    }
    // Here the colour stays analog while blink and hide use a digital point, so the record has to
    // keep two kinds of link side by side.
    k.choice = 1;
    k.digitalPoint = kDI;
    k.state = 1;
    h.choice = 1;
    h.digitalPoint = kDI;
    h.state = 1;
}

std::function<void(FillingDialogs&)> FilledEdit(Links links)
{
    // `links` is captured by value in both closures, as they are stored in the case and run long
    // after this function has returned.
    return [links](FillingDialogs& d) { d.sheet = [links](DynamicSheet& s) { FillFilledSheet(s, links); }; };
}

// A line's sheet: its width and digital colour, blink and hide.
void DigitalLineLinks(DynamicSheet& s)
{
    s.basic.lineWidthIndex = 3;
    // The three links hang on the same digital point but differ in state: blink uses 1 and hide
    // uses 0. The group case uses this function too, for the line it takes in as a member.
    s.basic.changeColour = s.basic.blink = s.basic.hide = true;
    s.colour.linkKind = link_kind::Digital;
    s.colour.digitalPoint = kDI;
    s.colour.digitalColour0 = 0x00AA00;
    s.colour.digitalColour1 = 0x0000AA;
    s.blink.choice = 1;
    s.blink.digitalPoint = kDI;
    s.blink.state = 1;
    s.hideMove.choice = 1;
    s.hideMove.digitalPoint = kDI;
    s.hideMove.state = 0;
}

// One kind of object with all the test needs to make, fill, reopen and close it. The members are
// set by position in Cases, so a new one belongs at the end with a default, or the existing
// entries would shift.
struct KindCase {
    const char* what;
    // Has to leave exactly one object in the picture, which the test asserts; the group case draws
    // five and groups them for that reason.
    std::function<void(GraphicFixture&)> make; // puts the object into the picture
    CPoint at;                                  // where a double click finds it
    // They are applied to the same object one after the other, each in a fresh FillingDialogs. A
    // second edit that changes the kind of link therefore meets what the first one stored, which a
    // single edit would not cover.
    std::vector<std::function<void(FillingDialogs&)>> edits; // the engineer's edits, in turn
    // In the opened dialog: an inner dialog changed and cancelled (none: the kind has none).
    std::function<void(QDialog&)> cancelInner;
    bool pasted = true; // paste takes the kind (and puts the copy 30 or 100 further; a bitmap where it is)
    // Counts the dialogs that open in succession for one double click, not those nested inside
    // them. With 2, as for the conditional pop-up, the closing button is clicked in both.
    int dialogs = 1;    // the dialogs its properties show one after the other
    QString close = "ok"; // the button that closes them (a dialog that only shows: "cancel", 关闭)
};

std::vector<KindCase> Cases()
{
    std::vector<KindCase> cases;
    // The drag from (40, 40) to (200, 120) has its middle at (120, 80), which is the double-click
    // point of the shapes drawn with it that have an inside to hit.
    const auto rect = [](int command) {
        return [command](GraphicFixture& f) { Draw(f, command, Drag(40, 40, 200, 120)); };
    };
    // Looks for the button within a named page, because pages of one sheet carry browse buttons of
    // the same name. The arguments are string literals, so the pointers kept in the closure stay
    // valid.
    const auto sheetBrowse = [](const char* page, const char* row) {
        return [page, row](QDialog& d) {
            QWidget* p = d.findChild<QWidget*>(page);
            ASSERT_NE(p, nullptr) << page;
            PickInBrowser("cancel");
            auto* b = p->findChild<QPushButton*>(row);
            ASSERT_NE(b, nullptr) << row;
            QTest::mouseClick(b, Qt::LeftButton);
        };
    };

    cases.push_back({"a line", [](GraphicFixture& f) { Draw(f, 32786, Drag(40, 40, 200, 120)); }, {120, 80},
                     {[](FillingDialogs& d) { d.sheet = DigitalLineLinks; },
                      [](FillingDialogs& d) {
                          // The second edit turns colour and blink from digital to analog. For
                          // hiding it sets the choice again but names no point and no state, so it
                          // works on what the sheet brought from the first edit.
                          d.sheet = [](DynamicSheet& s) {
                              s.colour.linkKind = link_kind::Analog;
                              s.colour.analogPoint = kAI;
                              s.colour.values = {1.5, 2.5, 3.5, 4.5, 5.5};
                              s.colour.colours = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
                              s.blink.choice = 0;
                              s.blink.analogPoint = kAI;
                              s.blink.value = 7.25;
                              s.blink.condition = 1;
                              s.hideMove.choice = 1;
                          };
                      }},
                     sheetBrowse("page222", "digitalPointBrowse")});
    const auto digitalHide = sheetBrowse("page222", "digitalPointBrowse");
    cases.push_back({"a filled rectangle", rect(32787), {120, 80},
                     {FilledEdit(Links::AnalogMove), FilledEdit(Links::AnalogColourDigitalHide)}, digitalHide});
    cases.push_back({"a filled ellipse", rect(32791), {120, 80},
                     {FilledEdit(Links::Packed), FilledEdit(Links::AnalogMove)},
                     sheetBrowse("page222", "movePointBrowse")});
    cases.push_back({"a filled rounded rectangle", [](GraphicFixture& f) { DrawRoundRect(f, 32789); }, {120, 80},
                     {FilledEdit(Links::Packed), FilledEdit(Links::AnalogColourDigitalHide)}, digitalHide});
    cases.push_back({"a filled polygon",
                     [](GraphicFixture& f) { Draw(f, 32795, {click(40, 40), click(200, 60), doubleClick(120, 140)}); },
                     {120, 80}, {FilledEdit(Links::AnalogMove), FilledEdit(Links::AnalogColourDigitalHide)},
                     digitalHide});
    // The outline kinds have no edits, and their dialog only shows the object, so it is closed
    // with its cancel button. This rectangle is clicked on its left edge at (40, 80), where its
    // line runs.
    cases.push_back({"an outline rectangle", rect(32788), {40, 80}, {}, {}, true, 1, "cancel"});
    cases.push_back({"an outline rounded rectangle", [](GraphicFixture& f) { DrawRoundRect(f, 32790); }, {40, 80},
                     {}, {}, true, 1, "cancel"});
    cases.push_back({"an outline ellipse", rect(32792), {40, 80}, {}, {}, true, 1, "cancel"});
    cases.push_back({"an outline sector", rect(32794), {120, 80}, {}, {}, true, 1, "cancel"});
    cases.push_back({"an outline polygon",
                     [](GraphicFixture& f) { Draw(f, 32796, {click(40, 40), click(200, 60), doubleClick(120, 140)}); },
                     {40, 40}, {}, {}, true, 1, "cancel"});
    cases.push_back({"a 3D shape", rect(32793), {120, 80},
                     {[](FillingDialogs& d) {
                         d.shape = [](ShapeSheet& s) {
                             s.shapeIndex = 9;
                             s.colour = 0x4080C0;
                             s.lightPosition = 20;
                             s.shapePercent = 80;
                         };
                     }},
                     [](QDialog& d) { ClickOn(d, "colour"); }}); // the colour dialog cancelled
    cases.push_back({"a polyline",
                     [](GraphicFixture& f) { Draw(f, 32797, {click(40, 40), click(200, 60), doubleClick(120, 140)}); },
                     {40, 40},
                     {[](FillingDialogs& d) {
                         d.link = [](AnimationLinkData& a) {
                             a.linkKind = link_kind::Analog;
                             a.analogBorderOn = 1;
                             FillBands(a.analogForeBands, 2, 0.5);
                             a.analogForeBands.browse = Browsed(kAI);
                             a.moveOn = 1;
                             // The move uses kAI2 and the colour bands kAI, each with its own
                             // browse state and name. The values 80 and 5, 150 and 3 are distinct,
                             // so an exchange of two fields would show.
                             a.move = {Browsed(kAI2), 80.0, 5.0, 150, 3, kAI2.name};
                         };
                     }},
                     [](QDialog& d) {
                         // The two boxes open separate settings dialogs, one after the other in
                         // the same properties dialog. That dialog is then closed with OK, so
                         // anything either of them let through would be written to the object.
                         CancelledSettings(d, "c1038", "browse");
                         CancelledSettings(d, "c1246", "c1208");
                     }});
    cases.push_back({"a text",
                     [](GraphicFixture& f) { Draw(f, 32799, {click(300, 200), type("泵A"), click(600, 600)}); },
                     {305, 205},
                     {[](FillingDialogs& d) {
                         d.text = [](TextDialogData& t) {
                             t.editText = true;
                             t.text = "总阀门";
                             t.transparent = false;
                             t.alwaysInFront = true;
                             t.direction = 1;
                             t.font = ChosenFont();
                             t.faceName = "SimSun";
                             t.fontChosen = true;
                         };
                     }},
                     [](QDialog& d) { ClickOn(d, "chooseFont"); }}); // the font dialog cancelled
    cases.push_back({"a clock", [](GraphicFixture& f) { Draw(f, 32800, {click(300, 200)}); }, {305, 205},
                     {[](FillingDialogs& d) {
                         d.timeFormat = [](TimeFormatData& t) {
                             t.formatIndex = 2;
                             t.transparent = 0;
                             t.font = ChosenFont();
                             t.faceName = "SimSun";
                             t.fontChanged = 1;
                         };
                     }},
                     [](QDialog& d) { ClickOn(d, "chooseFont"); }});
    cases.push_back({"a data object", [](GraphicFixture& f) { Draw(f, 32801, {click(300, 200)}); }, {305, 205},
                     {[](FillingDialogs& d) {
                         d.data = [](DataDialogData& t) {
                             t.browse = Browsed(kAI);
                             t.pointName = kAI.name;
                             t.formatText = "6.2";
                             t.showUnit = 1;
                             t.textBandsOn = 1;
                             // The two band tables get different entries and values: the text
                             // takes entries 1 to 5 from 10.5 upward, the background entries 8 to
                             // 12 from -3.25 upward. Swapped or shared tables would therefore
                             // change the record.
                             FillBands(t.textBands, 1, 10.5);
                             t.backgroundBandsOn = 1;
                             FillBands(t.backgroundBands, 8, -3.25);
                             t.transparent = 0;
                             t.font = ChosenFont();
                             t.faceName = "SimSun";
                             t.fontChosen = 1;
                         };
                     }},
                     [](QDialog& d) {
                         // Four inner dialogs are opened and cancelled within one opening of the
                         // properties: the point browser, both band dialogs and the font dialog.
                         // The font dialog needs no queued answer, as the test's chooseFont
                         // service returns nothing.
                         CancelledBrowse(d, "browse");
                         CancelledSettings(d, "textBands", "browse");
                         CancelledSettings(d, "backgroundBands", "browse");
                         ClickOn(d, "chooseFont");
                     }});
    cases.push_back({"a bar", rect(32802), {120, 80},
                     {[](FillingDialogs& d) {
                         d.bar = [](BarDialogData& b) {
                             b.browse = Browsed(kAI);
                             b.pointName = kAI.name;
                             b.direction = 3;
                             // Index and colour describe the same choice, so Entry is called with
                             // the index set just before; the same holds for the background.
                             b.barIndex = 9;
                             b.bar = Entry(9);
                             b.backgroundIndex = 14;
                             b.background = Entry(14);
                             b.maxFill = 90;
                             b.minFill = 10;
                             b.maxValue = 250.5;
                             b.minValue = -20.25;
                             b.bandsOn = 1;
                             FillBands(b.bands, 3, 12.5);
                         };
                     }},
                     [](QDialog& d) {
                         CancelledBrowse(d, "browse");
                         CancelledSettings(d, "bands", "browse");
                     }});
    cases.push_back({"a trend curve", rect(32803), {120, 80},
                     {[](FillingDialogs& d) {
                         d.trend = [](TrendDialogData& t) {
                             t.xDivisions = 6;
                             t.yDivisions = 4;
                             // Two of the four pens are on, with an analog input and an analog
                             // output; the other two stay off with empty ranges, so the record
                             // must keep unused pens as well as used ones.
                             t.enabled = {1, 1, 0, 0};
                             t.chartBackground = 0x203040;
                             t.axisColour = 0x00FFFF;
                             t.penColours = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
                             t.browse[0] = Browsed(kAI, kind_filter::All);
                             t.names[0] = kAI.name;
                             t.browse[1] = Browsed(kAO, kind_filter::All);
                             t.names[1] = kAO.name;
                             t.lows = {-5.0, 10.0, 0.0, 0.0};
                             t.highs = {95.5, 40.0, 0.0, 0.0};
                             t.spanIndex = 2;
                         };
                     }},
                     [](QDialog& d) { CancelledBrowse(d, "browse1"); }, false});
    cases.push_back({"an XY curve", rect(32805), {120, 80},
                     {[](FillingDialogs& d) {
                         d.xy = [](XYCurveDialogData& x) {
                             x.colourIndices = {1, 15, 9, 12};
                             // These colours repeat the four indices above in the same order.
                             // Change both lists together, or the dialog data would hold an index
                             // and a colour that do not belong together.
                             x.colours = {Entry(1), Entry(15), Entry(9), Entry(12)};
                             x.xDivisions = 7;
                             x.yDivisions = 3;
                             x.xLow = -2.5f;
                             x.xHigh = 120.25f;
                             x.yLow = 3.5f;
                             x.yHigh = 64.0f;
                             x.xBrowse = Browsed(kAI);
                             x.xName = kAI.name;
                             x.yBrowse = Browsed(kAO);
                             x.yName = kAO.name;
                         };
                     }},
                     [](QDialog& d) { CancelledBrowse(d, "xBrowse"); }, false});
    cases.push_back({"a button with a database command", rect(32806), {120, 80},
                     {[](FillingDialogs& d) {
                         d.button = [](ButtonSheet& s) {
                             ButtonPage1& p = s.basic;
                             p.buttonText = "启动泵";
                             p.logFont = ChosenFont();
                             p.faceName = "SimSun";
                             p.back = 0x00C0FF;
                             p.operation = operation::Database;
                             p.dbKind = db_point_kind::AO;
                             p.station = kAO.station;
                             p.dbPointName = kAO.name;
                             p.dbPointNumber = kAO.number;
                             p.commandIndex = db_command::DAO;
                             p.dbAmplitude = 37.5;
                             p.dbSpeed = 2.5;
                             // The command text is built from the index, amplitude and speed set
                             // above, as the page does for the engineer. If one of these numbers
                             // is changed, it has to be changed in both places.
                             p.dbCommand = DatabaseCommandText(db_command::DAO, 37.5, 2.5);
                             p.confirm = 1;
                             p.prompt = "确认启动？";
                             p.password = 1;
                             // The second page binds the button's colours to the digital point,
                             // while the first page's command goes to the analog output, so the
                             // two point references in one record can be told apart.
                             ButtonPage2& q = s.dynamic;
                             q.binding = 0;
                             q.station = kDI.station;
                             q.pointNumber = kDI.number;
                             q.pointName = kDI.name;
                             q.pointKind = kDI.kind;
                             q.digital0 = 0x00AA00;
                             q.digital1 = 0x0000AA;
                         };
                     }},
                     [](QDialog& d) { CancelledBrowse(d, "c1489"); }});
    cases.push_back({"a hot spot with a block command", rect(32868), {120, 80},
                     {[](FillingDialogs& d) {
                         d.button = [](ButtonSheet& s) {
                             ButtonPage1& p = s.basic;
                             p.operation = operation::Pu;
                             p.puType = pu_type::Direct;
                             p.station = 2;
                             p.blockKind = 0;
                             p.commandIndex = 0;
                             p.amplitude = 12.5;
                             p.speed = 1.5;
                             // The arguments repeat blockKind, commandIndex, amplitude and speed
                             // from the lines above and must stay equal to them, so that the
                             // stored command agrees with its parts.
                             p.command = CommandStringOf(0, 0, 12.5, 1.5);
                             p.blockNumber = 17;
                             p.page = 3;
                             p.pageBlock = 4;
                             p.password = 1;
                         };
                     }},
                     {}});
    cases.push_back({"a switch", [](GraphicFixture& f) { Draw(f, 32869, {click(300, 200)}); }, {305, 205},
                     {[](FillingDialogs& d) {
                         d.switchDialog = [](SwitchDialogData& s) {
                             s.text0 = "关闭";
                             s.text1 = "打开";
                             s.browse = Browsed(kDI, kind_filter::Digital);
                             // The browse state and the point name are separate fields and both
                             // come from kDI; a dialog that took the name from somewhere else on
                             // OK would show as a difference.
                             s.pointName = kDI.name;
                             s.transparent = 0;
                             s.connectionKind = 0;
                             s.font = ChosenFont();
                             s.faceName = "SimSun";
                             s.fontChanged = 1;
                             s.colours = {0x0000FF, 0x00FF00, 0x202020, 0x404040};
                         };
                     }},
                     [](QDialog& d) {
                         CancelledBrowse(d, "browse");
                         ClickOn(d, "chooseFont");
                     }});
    cases.push_back({"a pointer", rect(32870), {120, 80},
                     {[](FillingDialogs& d) {
                         d.pointer = [](PointerDialogData& p) {
                             p.maxValue = 80.0;
                             p.minValue = 5.0;
                             p.travel = 150;
                             p.direction = 2;
                             p.browse = Browsed(kAI);
                             p.pointName = kAI.name;
                         };
                     }},
                     [](QDialog& d) { CancelledBrowse(d, "browse"); }});
    cases.push_back({"a bitmap", InsertBitmap, {30, 25},
                     {[](FillingDialogs& d) {
                         d.link = [](AnimationLinkData& a) {
                             a.linkKind = link_kind::Analog;
                             a.moveOn = 1;
                             a.move = {Browsed(kAI2), 80.0, 5.0, 150, 3, kAI2.name};
                             // The bitmap carries a move and a state switch at the same time, both
                             // on kAI2. The four file names need no files behind them for this
                             // comparison: it is the names that have to survive.
                             a.stateSwitchOn = 1;
                             a.valve.browse = Browsed(kAI2);
                             a.valve.bitmaps = {"open.bmp", "closed.bmp", "middle.bmp", "fault.bmp"};
                         };
                     }},
                     [](QDialog& d) { CancelledSettings(d, "c1246", "c1208"); }});
    cases.push_back({"an alarm window", [](GraphicFixture& f) { Draw(f, 32807, Drag(40, 40, 400, 200)); }, {120, 80},
                     {[](FillingDialogs& d) {
                         d.alarm = [](AlarmDialogData& a) {
                             a.recoveryIndex = 10;
                             a.recovery = Entry(10);
                             a.backgroundIndex = 1;
                             a.background = Entry(1);
                             a.alarmIndex = 9;
                             a.alarm = Entry(9);
                             a.station = 2;
                             a.group = 1;
                             a.priority = 2;
                             // A mixed pattern of columns, so that a row of settings reset to all
                             // on or all off would be seen.
                             a.columns = {1, 0, 1, 1, 0, 1};
                         };
                     }},
                     {}, false});
    cases.push_back({"a conditional pop-up", rect(32898), {120, 80},
                     {[](FillingDialogs& d) {
                         d.condPop = [](CondPopSetData& c) {
                             c.browse = Browsed(kDI, kind_filter::Digital);
                             c.pointName = kDI.name;
                             c.condition = 1;
                         };
                         // Both functions are needed, as the properties run the condition dialog
                         // and the window dialog in one edit. In the opened view this is why the
                         // case gives 2 as its number of dialogs.
                         d.popupWindow = [](PopupWindowData& w) {
                             w.name = "泵.wnd";
                             w.x = 300;
                             w.y = 200;
                             w.width = 400;
                             w.height = 300;
                         };
                     }},
                     [](QDialog& d) { CancelledBrowse(d, "browse"); }, false, 2});
    cases.push_back({"a group",
                     [](GraphicFixture& f) {
                         // Members of the kinds whose copies lost what they held: a linked line, a
                         // text in front, a pointer, an alarm window; and a filled rectangle.
                         Draw(f, 32787, Drag(40, 40, 120, 100));
                         Draw(f, 32786, Drag(130, 90, 300, 110));
                         FillingDialogs line;
                         line.sheet = DigitalLineLinks;
                         // back() is the object just drawn, so each of these edits must follow its
                         // own Draw directly. The assertion makes sure that the member really
                         // holds the link before it goes into the group.
                         ASSERT_TRUE(f.doc().m_objects.back()->EditProperties(line));
                         Draw(f, 32799, {click(320, 40), type("泵A"), click(600, 600)});
                         FillingDialogs text;
                         text.text = [](TextDialogData& t) { t.alwaysInFront = true; };
                         ASSERT_TRUE(f.doc().m_objects.back()->EditProperties(text));
                         Draw(f, 32870, Drag(140, 40, 200, 80));
                         Draw(f, 32807, Drag(40, 120, 300, 200));
                         // Select-all takes in the five members, and grouping replaces them by one
                         // object, as the test requires of a case.
                         f.frame().Dispatch(cmd::kSelectAll);
                         f.frame().Dispatch(cmd::kGroup);
                     },
                     {80, 70},
                     {[](FillingDialogs& d) {
                         d.sheet = [](DynamicSheet& s) {
                             // A group's sheet is filled for blinking and hiding, without a colour
                             // link. The two use the same point with different states, 1 and 2.
                             s.basic.blink = s.basic.hide = true;
                             s.blink.choice = 1;
                             s.blink.digitalPoint = kDI;
                             s.blink.state = 1;
                             s.hideMove.choice = 1;
                             s.hideMove.digitalPoint = kDI;
                             s.hideMove.state = 2;
                         };
                     }},
                     sheetBrowse("page221", "digitalPointBrowse")});
    return cases;
}

// Saves the picture as Graphic does and opens it in a new window; nothing is selected.
Bytes SavedPicture(GraphicFixture& f)
{
    // A double click leaves its object selected, and that must not make two stores of the same
    // picture differ. The side effect is lasting: the caller has to select again before it copies.
    for (const auto& o : f.doc().m_objects)
        o->selected = 0;
    // Painting comes before storing, because some objects settle their size or the place of their
    // members as they draw. Otherwise the first store could differ from a later one without any
    // edit.
    f.view().repaint();
    QApplication::processEvents();
    return f.doc().StoreBytes();
}

// Opens the properties of the object at `at` with a double click and answers its dialog(s):
// `inside` on the first, then a mouse click on 确定.
void EditWithOk(GraphicFixture& f, const KindCase& c, std::function<void(QDialog&)> inside)
{
    // The answers are queued before the double click, which returns when the last dialog is
    // closed. `c.dialogs - 1` is the number of dialogs after the first, so 0 for most cases and 1
    // for the conditional pop-up.
    OnNextModal(c.close, std::move(inside), c.dialogs - 1);
    f.view().OnLButtonDblClk(c.at);
}

// For each kind the picture is stored once as the reference, and all later stores are compared
// with it: after reopening, after an untouched OK and after a cancelled inner dialog. The paste is
// checked last, since it adds an object and the picture can no longer equal the reference.
TEST(KeptRecords, UntouchedOkACancelledInnerDialogAndAPasteKeepEveryByte)
{
    // A fixture per case keeps folder, log and open pictures apart, and the trace names the kind
    // in a failure. An ASSERT that fails ends the test for the remaining kinds too; the EXPECTs do
    // not.
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        GraphicFixture f;
        // The colour and font dialogs opened inside a property dialog are cancelled.
        f.app.services.chooseFont = [](const LogFont&, QWidget*) { return std::optional<LogFont>(); };
        WritePoints(f);
        ASSERT_TRUE(f.start());
        c.make(f);
        ASSERT_EQ(f.doc().m_objects.size(), 1u);
        for (const auto& edit : c.edits) {
            FillingDialogs dialogs;
            edit(dialogs);
            // The edits go straight to the object through the filling dialogs, without windows.
            // The real dialogs come in after reopening, when they must give back what was entered
            // here.
            ASSERT_TRUE(f.doc().m_objects[0]->EditProperties(dialogs));
        }
        const Bytes saved = SavedPicture(f);
        const auto file = f.project.write("Project/Graph/kept.grap", std::string(saved.begin(), saved.end()));

        // Opened again: a new object with new dialogs.
        ASSERT_NE(f.app.OpenDocumentFile(file), nullptr);
        // From here on f.doc() and f.view() mean the newly opened window, as the fixture asks for
        // the active one at each call; the first picture stays behind unused.
        ASSERT_EQ(f.doc().m_objects.size(), 1u);
        // Reading and writing alone must be lossless before any dialog is tried; if it were not,
        // the later comparisons would blame the dialogs, hence the ASSERT.
        ASSERT_TRUE(SavedPicture(f) == saved) << "read and written unchanged: " << Difference(SavedPicture(f), saved);
        EditWithOk(f, c, {});
        EXPECT_TRUE(SavedPicture(f) == saved) << "确定 untouched: " << Difference(SavedPicture(f), saved);
        if (c.cancelInner) {
            // Runs on the same object as the untouched OK before it. As that left the bytes equal
            // to `saved`, a difference now comes from the inner dialog.
            EditWithOk(f, c, c.cancelInner);
            EXPECT_TRUE(SavedPicture(f) == saved)
                << "a cancelled inner dialog: " << Difference(SavedPicture(f), saved);
        }
        EXPECT_TRUE(f.log.texts().empty());

        // Needed because SavedPicture has cleared the selection; without it there would be nothing
        // to copy.
        f.frame().Dispatch(cmd::kSelectAll);
        f.frame().Dispatch(cmd::kCopy);
        f.frame().Dispatch(cmd::kPaste);
        // For kinds that cannot be pasted the object count must stay at one, and the case ends
        // here, as there is no copy to compare.
        if (!c.pasted) {
            EXPECT_EQ(f.doc().m_objects.size(), 1u) << "paste leaves the kind out";
            continue;
        }
        ASSERT_EQ(f.doc().m_objects.size(), 2u);
        CDraw& original = *f.doc().m_objects[0];
        CDraw& pasted = *f.doc().m_objects[1];
        if (pasted.typeCode != type_code::CMyBitmap)
            EXPECT_NE(pasted.position, original.position) << "the copy lies elsewhere";
        // Both brought to one place by the same move: the rest of the records is the same.
        for (CDraw* o : {&original, &pasted}) {
            // The first call is made to learn the object's rectangle. The second takes hold at its
            // left top corner, so that MoveTo carries that corner to (500, 400): an original at
            // (40, 40) and a copy at (70, 70) end in the same place.
            const CRect r = o->BeginMove(0, 0);
            o->BeginMove(r.left, r.top);
            o->MoveTo(500, 400);
            // The copy and the original may differ in being selected after the paste; cleared so
            // that this does not count as a difference.
            o->selected = 0;
        }
        // The copy's dialogs are new: 确定 untouched on it (and on the original, so that both take
        // their place as the start of a move alike) keeps it the same.
        for (CDraw* o : {&original, &pasted}) {
            // Built anew for each object, so nothing remembered from the other's dialogs can help
            // the copy. The answer is queued before EditProperties, which opens the dialogs
            // directly, without a double click.
            ui::WindowPropertyDialogs dialogs(&f.view(), f.app.services);
            OnNextModal(c.close, {}, c.dialogs - 1);
            o->EditProperties(dialogs);
        }
        f.view().repaint(); // a group places its members as it draws
        QApplication::processEvents();
        EXPECT_EQ(pasted.index, 1) << "numbered as the picture's second object";
        // The number differs by design, 1 against 0, and was checked just above. It is made equal
        // afterwards so that the comparison covers everything else in the record.
        pasted.index = original.index;
        EXPECT_TRUE(RecordOf(pasted) == RecordOf(original))
            << "a pasted copy: " << Difference(RecordOf(pasted), RecordOf(original));
    }
}

} // namespace
} // namespace dcs::graphics
