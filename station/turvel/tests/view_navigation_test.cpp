// Turvel's picture change through the real view: the navigation map's tree from picture headers
// and its dialog, background browse, the shortcut keys and Home, page back and the page history
// of picture-switch buttons, the pop-up windows closed and the old objects released by every
// change, and a trend's history kept across a change and back.
#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "station/commands/tests/road_fakes.h"
#include "station/objects/data.h"
#include "station/objects/hot_spot.h"
#include "station/objects/testing/station_fixture.h"
#include "station/objects/trend_curve.h"
#include "station/turvel/background_browse_dlg.h"
#include "station/turvel/navigation_dlg.h"
#include "station/turvel/navigation_tree.h"
#include "station/turvel/pelmon_view.h"
#include "station/core/shortcut_table.h"
#include "station/turvel/turvel_texts.h"
#include "station/turvel/view_popup_actions.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sstream>

namespace dcs::station {
namespace {

namespace code = graphics::type_code;

// The title goes into parentName, which the navigation map reads as the file name of the parent
// picture; a single blank names no parent. Level and title matter to the map, the objects and
// background to tests that look at the opened picture.
void WriteHeaderPicture(const std::filesystem::path& file, int level, const std::string& title,
                        const graphics::DrawObjectList& objects = {}, Color background = 0xFFFFFF)
{
    graphics::PictureHeader header;
    header.marker = 1;
    header.properties.level = level;
    header.properties.parentName = title;
    header.properties.backColour = background;
    writeFileAtomic(file, graphics::StorePicture(header, objects));
}

// A 10 by 10 object in the top row. The x value tells objects apart, and all positions used here
// stay far from the hot spot at 400, 400.
std::shared_ptr<CData> DataAt(int x)
{
    auto d = std::make_shared<CData>();
    d->typeCode = code::CData;
    d->shapeRect = d->position = {x, 0, x + 10, 10};
    return d;
}

// Opens "w.wnd", which the fixture writes for each test. Its rectangle must contain the point that
// OpenPopup clicks.
std::shared_ptr<CHot> WindowHot()
{
    auto hot = std::make_shared<CHot>();
    hot->typeCode = code::CHot;
    hot->actionKind = graphics::action::Window;
    hot->windowName = "w.wnd";
    hot->popupRect = {200, 200, 300, 300};
    hot->shapeRect = hot->position = {400, 400, 450, 420};
    return hot;
}

// Names of the direct children only, in their order in the tree; deeper levels are checked by
// calling it on a child.
std::vector<std::string> Names(const NavigationItem& item)
{
    std::vector<std::string> names;
    for (const NavigationItem& c : item.children)
        names.push_back(c.name);
    return names;
}

// Searches all depths for the exact text and gives null when there is no such item, which the
// tests use to show that a picture was left out of the map.
QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& text)
{
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// The members stand in the order of their use: the logs point at the string streams above them,
// and the view, built from the station, the document and the logs, comes last.
struct NavigationCase : ::testing::Test {
    TurvelStation station;
    CPelmonDoc document;
    std::ostringstream boxText, lineText;
    StreamLog boxes{&boxText}, lines{&lineText};
    std::filesystem::path home;
    std::filesystem::path graph;
    std::unique_ptr<CPelmonView> view;

    NavigationCase()
    {
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array
        // and not a string constant.
        char pattern[] = "/tmp/view_navigation_XXXXXX";
        home = mkdtemp(pattern);
        graph = home / "Project" / "Graph";
        std::filesystem::create_directories(graph);
        writeFileAtomic(graph / "w.wnd", graphics::StorePicture({}, {}));
        station.programFolder = home;
        station.receivePictures = false;
        StationConfiguration& c = station.station.configuration;
        c.pictureFolder = graph;
        // Names the start picture both here and as page 0, so the page history begins with one
        // entry and lastPage() is 0 until something is added. The file itself is not written until
        // OpenStart runs.
        c.firstPicture = graph / "start.grap";
        c.pageList[0] = "start.grap";
        station.station.currentOperatorLevel = 3;
        view = std::make_unique<CPelmonView>(station, document, boxes, lines);
        view->SetViewActions(std::make_unique<TurvelViewActions>(
            std::make_unique<commands::testing::RecordingLink>(),
            std::make_unique<commands::testing::CountingClock>(std::chrono::system_clock::now())));
        // Large enough for the hot spot at 400 to 450 by 400 to 420 to lie inside the view and
        // take a click.
        view->resize(800, 600);
    }
    ~NavigationCase() override
    {
        // The view goes before its folder is deleted and before the members it was built from are
        // destroyed.
        view.reset();
        std::filesystem::remove_all(home);
    }
    // The start picture (a data object and a hot spot that opens "w.wnd") on show.
    void OpenStart(const graphics::DrawObjectList& objects = {DataAt(0), WindowHot()})
    {
        WriteHeaderPicture(graph / "start.grap", 0, " ", objects);
        view->OpenConfiguredPictures();
    }
    // The point 420, 410 lies within WindowHot's rectangle, so a picture holding that hot spot
    // must be on show.
    void OpenPopup()
    {
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(420, 410));
    }
    // Weak pointers, so that the list observes the objects without keeping them alive; otherwise
    // AllGone could not tell whether the view has released them.
    std::vector<std::weak_ptr<graphics::CDraw>> Shown() const
    {
        return {document.GetObjectList().begin(), document.GetObjectList().end()};
    }
    // Also true for an empty list, so it proves a release only if objects were on show when the
    // list was taken.
    static bool AllGone(const std::vector<std::weak_ptr<graphics::CDraw>>& objects)
    {
        return std::all_of(objects.begin(), objects.end(), [](const auto& w) { return w.expired(); });
    }
    // Searches all box text since the stream was last emptied. A test that expects the same
    // message twice has to empty it in between.
    bool Saw(std::string_view text) const { return boxText.str().find(text) != std::string::npos; }
};

// The level decides first: 0 is the top, and level 1 hangs below it whatever the title says. From
// level 2 on the title must name a picture in the map, so a2 goes below a and deep below a2.
TEST_F(NavigationCase, TheMapHangsEachPictureBelowTheParentItsTitleNames)
{
    WriteHeaderPicture(graph / "top.grap", 0, " ");
    WriteHeaderPicture(graph / "a.grap", 1, "whatever.grap");
    WriteHeaderPicture(graph / "b.grap", 1, " ");
    WriteHeaderPicture(graph / "a2.grap", 2, "a.grap");
    // Left out because no picture is called "none.grap". The next ones at levels 11 and -1 name
    // the existing "a.grap" and are still left out, so there it is the level that excludes them.
    WriteHeaderPicture(graph / "orphan.grap", 2, "none.grap");
    WriteHeaderPicture(graph / "deep.grap", 3, "a2.grap");
    WriteHeaderPicture(graph / "eleven.grap", 11, "a.grap");
    WriteHeaderPicture(graph / "negative.grap", -1, "a.grap");
    WriteHeaderPicture(graph / "window.wnd", 1, " ");

    const NavigationTree tree = BuildNavigationTree(graph);
    ASSERT_EQ(tree.failure, NavigationTree::Failure::None);
    EXPECT_EQ(tree.top.name, "top.grap");
    // An assertion that ends the test, since the lines below index the two children.
    ASSERT_EQ(Names(tree.top), (std::vector<std::string>{"a.grap", "b.grap"})) << "level 1 whatever its title";
    EXPECT_EQ(Names(tree.top.children[0]), std::vector<std::string>{"a2.grap"});
    EXPECT_TRUE(tree.top.children[1].children.empty());
    EXPECT_EQ(Names(tree.top.children[0].children[0]), std::vector<std::string>{"deep.grap"});

    // The dialog: "打开" on the level-3 item returns its name.
    CNavigationDlg dialog;
    dialog.pictureFolder = graph;
    // Builds the tree from pictureFolder, so the folder must be set before this call.
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.windowTitle(), "导航图");
    // The controls carry their numbers as object names: 1027 is the tree and 1028 the open button.
    QTreeWidget& widget = *dialog.findChild<QTreeWidget*>("1027");
    EXPECT_EQ(widget.topLevelItemCount(), 1);
    EXPECT_EQ(FindItem(widget, "orphan.grap"), nullptr);
    EXPECT_EQ(FindItem(widget, "eleven.grap"), nullptr);
    QTreeWidgetItem* deep = FindItem(widget, "deep.grap");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->parent()->text(0), "a2.grap");
    widget.setCurrentItem(deep);
    auto* open = dialog.findChild<QPushButton*>("1028");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), "打开");
    open->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPicture, "deep.grap");

    // A damaged picture stops the building.
    writeFileAtomic(graph / "damaged.grap", std::string_view("\x01\x00"));
    // One unreadable picture fails the whole build instead of being skipped. The file is written
    // this late so that the tree and dialog checks above still find a good folder.
    EXPECT_EQ(BuildNavigationTree(graph).failure, NavigationTree::Failure::FileUnreadable);
    EXPECT_EQ(BuildNavigationTree(home / "none").failure, NavigationTree::Failure::FolderMissing);
}

TEST_F(NavigationCase, TheNavigationCommandOpensTheChosenPictureAndLeavesTheHistory)
{
    OpenStart();
    // One object on a green background, so it cannot be mistaken for the start picture with its
    // two objects on white.
    WriteHeaderPicture(graph / "unit.grap", 1, " ", {DataAt(5)}, 0x00FF00);
    ui::test::ModalScript script;
    // The answer is queued before the command, because the command does not return until its
    // dialog is closed.
    script.Then([](QWidget& w) {
        auto& d = dynamic_cast<CNavigationDlg&>(w);
        d.Tree()->setCurrentItem(FindItem(*d.Tree(), "unit.grap"));
        d.findChild<QPushButton*>("1028")->click();
    });
    view->OnCommand(cmd::kNavigation);
    EXPECT_EQ(script.Left(), 0u);
    ASSERT_EQ(document.GetObjectList().size(), 1u);
    EXPECT_EQ(view->BackColour(), 0x00FF00u);
    EXPECT_EQ(view->Pages().lastPage(), 0) << "the page history is not touched";
    EXPECT_EQ(document.Title(), "start.grap") << "the map leaves the title";

    // OK without a choice names no picture.
    script.Then([](QWidget& w) { w.findChild<QPushButton*>(QString::number(ui::IDOK))->click(); });
    view->OnCommand(cmd::kNavigation);
    EXPECT_TRUE(Saw(kNavigationPictureMissing));
}

// Unlike the navigation map, a browsed picture changes the title and is added to the page history.
TEST_F(NavigationCase, BrowseListsOnlyPicturesAndTheChoiceJoinsTheHistory)
{
    OpenStart();
    WriteHeaderPicture(graph / "b.grap", 1, " ", {DataAt(1), DataAt(2)});
    WriteHeaderPicture(graph / "a.grap", 1, " ");
    std::vector<std::string> listed;
    ui::test::ModalScript script;
    script.Then([&](QWidget& w) {
        auto& d = dynamic_cast<CBackgroundBrowseDlg&>(w);
        EXPECT_EQ(d.windowTitle(), "底图浏览：");
        QListWidget* list = d.findChild<QListWidget*>("1013");
        for (int i = 0; i < list->count(); ++i)
            listed.push_back(list->item(i)->text().toStdString());
        // Row 1 is "b.grap": the list is sorted by name, although b was written before a.
        list->setCurrentRow(1);
        d.findChild<QPushButton*>(QString::number(ui::IDOK))->click();
    });
    view->OnCommand(cmd::kBrowse);
    EXPECT_EQ(listed, (std::vector<std::string>{"a.grap", "b.grap", "start.grap"})) << "no .wnd";
    EXPECT_EQ(document.Title(), "b.grap");
    EXPECT_EQ(document.GetObjectList().size(), 2u);
    EXPECT_EQ(view->Pages().lastPage(), 1);
    EXPECT_EQ(view->Pages().at(1), "b.grap");

    // An empty folder: an empty list, and OK chooses nothing.
    CBackgroundBrowseDlg empty;
    // "Project" holds the Graph folder but no picture directly, so the list stays empty and shows
    // that subfolders are not searched.
    empty.pictureFolder = home / "Project";
    empty.OnInitDialog();
    EXPECT_EQ(empty.List()->count(), 0);
    empty.OnOK();
    EXPECT_EQ(empty.chosenPicture, "");
}

// The browse list shows no entry as chosen until the operator chooses one: OK right after it opens
// opens nothing (and the entry the list took as its current one on the focus is not drawn as
// chosen); the down key then chooses the first entry, and OK opens it.
TEST_F(NavigationCase, BrowseShowsAnEntryAsChosenOnlyWhenItIs)
{
    OpenStart();
    WriteHeaderPicture(graph / "a.grap", 1, " ", {DataAt(1)});
    // Makes the answer to one browse dialog: with down set it chooses the first entry by key
    // before pressing OK, otherwise it presses OK at once.
    const auto step = [](bool down) {
        return [down](QWidget& w) {
            auto* list = w.findChild<QListWidget*>("1013");
            // The list may take a current entry when it gets the focus, so a check made earlier
            // would pass without testing anything.
            EXPECT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 5000)) << "the list has the focus";
            if (down)
                QTest::keyClick(list, Qt::Key_Down);
            // Qt keeps the current item and the selection apart, so both are checked: neither
            // without the key, and "a.grap" in both with it.
            const QListWidgetItem* current = list->currentItem();
            const QString drawn = current ? current->text() : QString();
            const auto chosen = list->selectedItems();
            EXPECT_EQ(drawn, down ? "a.grap" : "") << "the entry drawn as the list's current one";
            EXPECT_EQ(chosen.size(), down ? 1 : 0);
            QTest::mouseClick(w.findChild<QPushButton*>(QString::number(ui::IDOK)), Qt::LeftButton);
        };
    };
    ui::test::ModalScript script;
    // The answers are used in order, one for each of the two browse commands below.
    script.Then(step(false)).Then(step(true));
    view->OnCommand(cmd::kBrowse);
    EXPECT_EQ(document.Title(), "start.grap") << "nothing chosen, nothing opened";
    view->OnCommand(cmd::kBrowse);
    EXPECT_EQ(script.Left(), 0u);
    EXPECT_EQ(document.Title(), "a.grap");
}

TEST_F(NavigationCase, FunctionKeyOpensItsPictureAndHomeReturnsWithTheOldObjectsAndWindowsGone)
{
    OpenStart();
    WriteHeaderPicture(graph / "unit.grap", 1, " ", {DataAt(1)});
    WriteHeaderPicture(graph / "two.grap", 1, " ", {DataAt(2), DataAt(3), WindowHot()}, 0x0000FF);
    // One key and its picture per line, divided by a colon; the last line needs no line end. F12
    // stands first although F1 is the start of its name, and F1 must still not be taken for it.
    writeFileAtomic(home / "Project" / "keyboard.txt", std::string_view("F12:unit.grap\r\nF2:two.grap"));
    // Sets the paths that Home relies on: the previous one is now the start picture and the
    // current one "unit.grap".
    ASSERT_TRUE(view->SwitchPicture("unit.grap"));
    EXPECT_EQ(view->PreviousPicturePath(), graph / "start.grap");

    QTest::keyClick(view.get(), Qt::Key_F2);
    EXPECT_EQ(document.Title(), "two.grap");
    ASSERT_EQ(document.GetObjectList().size(), 3u);
    for (const auto& o : document.GetObjectList())
        EXPECT_EQ(o->backColour, 0x0000FFu) << "every object takes the background";
    EXPECT_EQ(view->CurrentPicturePath(), graph / "unit.grap") << "the keys leave the paths";
    OpenPopup();
    ASSERT_EQ(view->PopupCount(), 1);
    // A QPointer turns null when its widget is deleted, which makes the deletion visible without
    // touching a dead window.
    QPointer<QWidget> popup = view->OpenPopups()[0].window;
    // Taken while "two.grap" is on show, so these are the three objects that Home has to release.
    const auto old = Shown();

    // F2 left the paths alone, so Home goes to the start picture, the one before "unit.grap", and
    // not back to "unit.grap".
    QTest::keyClick(view.get(), Qt::Key_Home);
    EXPECT_EQ(document.Title(), "start.grap");
    EXPECT_EQ(document.GetObjectList().size(), 2u) << "the previous picture in place of the objects, not added";
    EXPECT_EQ(view->PopupCount(), 0);
    EXPECT_TRUE(AllGone(old)) << "the old objects are released";
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }, 5000)) << "the window is deleted";
    EXPECT_EQ(view->CurrentPicturePath(), graph / "start.grap");

    // Home again: both paths are equal, nothing happens.
    const auto shown = Shown();
    // Reloading the picture would make new objects and release the ones just noted, so their
    // survival shows that nothing was opened.
    QTest::keyClick(view.get(), Qt::Key_Home);
    EXPECT_FALSE(AllGone(shown));

    // F1 goes on; a key the table lacks, and a missing table, give the message.
    EXPECT_FALSE(view->OnShortcutKey(Qt::Key_F1));
    QTest::keyClick(view.get(), Qt::Key_F5);
    EXPECT_TRUE(Saw(kShortcutFailed));
    std::filesystem::remove(home / "Project" / "keyboard.txt");
    // Emptied because F5 has already left the shortcut message in the text, and the check after F2
    // would otherwise find that old one.
    boxText.str("");
    QTest::keyClick(view.get(), Qt::Key_F2);
    EXPECT_TRUE(Saw(std::string(kShortcutTableMissing) + (home / "Project" / "keyboard.txt").string()));
    EXPECT_TRUE(Saw(kShortcutFailed));
    EXPECT_EQ(document.Title(), "start.grap");
}

TEST_F(NavigationCase, SwitchesKeepTheTenLatestAndPageBackWalksThem)
{
    OpenStart();
    for (int i = 1; i <= 11; ++i)
        WriteHeaderPicture(graph / ("p" + std::to_string(i) + ".grap"), 1, " ", {DataAt(i)});
    // With the start picture this makes twelve names for ten places. The two oldest, the start
    // picture and p1, drop out, so position 0 holds p2 and position 9 holds p11.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(view->SwitchPicture("p" + std::to_string(i) + ".grap")) << i;
    EXPECT_EQ(view->Pages().at(0), "p2.grap");
    EXPECT_EQ(view->Pages().at(9), "p11.grap");
    EXPECT_EQ(view->PreviousPicturePath(), graph / "p10.grap");

    // Goes from position 9 to 8, which holds p10.
    view->OnCommand(cmd::kPreviousPage);
    EXPECT_EQ(document.Title(), "p10.grap");
    EXPECT_EQ(view->Pages().currentPage(), 8);
    // The picture before has vanished: only the position moves.
    std::filesystem::remove(graph / "p9.grap");
    // Position 7 held p9, whose file is gone, so p10 stays on show while the position still moves.
    // A later step back therefore goes on past the gap.
    view->OnCommand(cmd::kPreviousPage);
    EXPECT_EQ(view->Pages().currentPage(), 7);
    EXPECT_EQ(document.Title(), "p10.grap");
    EXPECT_EQ(boxText.str(), "") << "no message";
    // Ten steps from position 7: seven reach position 0 and open p2, and the other three find
    // nothing before it.
    for (int i = 0; i < 10; ++i)
        view->OnPreviousPage();
    EXPECT_EQ(view->Pages().currentPage(), 0) << "page back at 0 does nothing";
    EXPECT_EQ(document.Title(), "p2.grap");
}

TEST_F(NavigationCase, ASwitchIsCheckedBeforeTheHistoryOrThePathsChange)
{
    OpenStart();
    // This file exists, so "../outside.grap" leads to a readable picture. It is refused because
    // the name leaves the picture folder and not because nothing is there.
    WriteHeaderPicture(home / "Project" / "outside.grap", 1, " ", {DataAt(9)});
    writeFileAtomic(graph / "damaged.grap", std::string_view("\x01\x00\x00"));
    // The flag says whether a message is expected: a window file gives one, while the missing,
    // damaged and outside names are refused silently.
    struct Case {
        const char* name;
        bool message;
    } cases[] = {
        {"missing.grap", false},   {"damaged.grap", false}, {"../outside.grap", false},
        {"/tmp/outside.grap", false}, {"w.wnd", true},
    };
    for (const Case& c : cases) {
        boxText.str("");
        const auto shown = Shown();
        EXPECT_FALSE(view->SwitchPicture(c.name)) << c.name;
        EXPECT_EQ(Saw(kNotAPicture), c.message) << c.name;
        EXPECT_EQ(view->Pages().lastPage(), 0) << c.name;
        EXPECT_EQ(view->PreviousPicturePath(), graph / "start.grap") << c.name;
        EXPECT_EQ(view->CurrentPicturePath(), graph / "start.grap") << c.name;
        // The objects noted before the attempt are still alive, so the picture on show was not
        // given up for one that could not be opened.
        EXPECT_FALSE(AllGone(shown)) << c.name;
    }
}

// The station keeps a copy of a trend whose picture is left. The copy takes samples meanwhile and
// gives its history back when the picture returns.
TEST_F(NavigationCase, ATrendKeepsItsHistoryAcrossAChangeAndBack)
{
    auto trend = std::make_shared<CNewRtCurve>();
    trend->typeCode = code::CNewRtCurve;
    trend->trendPens[0].point.pointNumber = 1;
    trend->trendPens[0].enabled = 1;
    trend->trendPens[0].high = 10.0;
    trend->shapeRect = trend->position = {0, 0, 300, 200};
    trend->plotRect = {10, 10, 290, 190}; // stored with the record
    OpenStart({trend});
    WriteHeaderPicture(graph / "other.grap", 1, " ", {DataAt(1)});
    // Read from the document's object, which was loaded from the file and is not the one made
    // above. It keeps the value slot 299 has before any sample.
    const CPoint reset = dynamic_cast<CNewRtCurve&>(*document.GetObjectList()[0]).histories[0][299];

    ASSERT_TRUE(view->SwitchPicture("other.grap"));
    ASSERT_EQ(station.curves.trendCount(), 1);
    // While the picture is away its copy goes on sampling AI 1.
    test::PointFixture points;
    points.SetValue(0, 1, 5.0);
    for (int i = 0; i < 3; ++i)
        station.curves.AddSample(points.Inputs());
    // Shows that the samples reached the held copy. Without this, the comparison after the return
    // could pass on two histories that were both still unsampled.
    ASSERT_NE(station.curves.trend(0).histories[0][299], reset);

    ASSERT_TRUE(view->SwitchPicture("start.grap"));
    auto& back = dynamic_cast<CNewRtCurve&>(*document.GetObjectList()[0]);
    EXPECT_EQ(back.histories[0], station.curves.trend(0).histories[0]) << "the history comes back";
    // Coming back reuses the entry for this trend; a second one would mean that each change of
    // picture adds another copy.
    EXPECT_EQ(station.curves.trendCount(), 1) << "held once";
}

} // namespace
} // namespace dcs::station
