// Selection and editing through the real view: mouse and key scripts on pictures drawn with the
// tools (area selection, Shift clicks, arrow keys, a handle drag with undo and redo, Delete on a
// clicked object undone in one step, a group move), the editing commands' enabled state, the
// repaint after a data object's dialog, and the download and folder dialogs.
#include "graphic_fixture.h"
#include "mouse_script.h"

#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/ui/download_dlg.h"
#include "graphic_editor/ui/folder_pick_dlg.h"
#include "graphic_editor/ui/graph_lib_dlg.h"
#include "graphic_editor/ui/layer_table_dlg.h"
#include "graphic_editor/doc/picture_library.h"
#include "graphics/model/bmp_image.h"
#include "graphics/model/data_object.h"
#include "graphics/model/group.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/picture_geometry.h"
#include "platform/file/file.h"
#include "platform/ui/ip_address_edit.h"
#include "platform/ui/testing/keyboard.h"
#include "graphics/ui/database_browse_dlg.h"
#include "pointdb/point_database.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;
using test::DoubleClickOpening;
using test::Play;
using test::Step;
using test::click;
using test::move;
using test::press;
using test::release;

struct Key {
    int key;
};

// Draws two filled rectangles with the tool: A (20, 20)-(100, 80) and B (140, 20)-(220, 80).
void DrawTwoRects(GraphicFixture& f)
{
    for (const CRect& r : {CRect{20, 20, 100, 80}, CRect{140, 20, 220, 80}}) {
        f.frame().Dispatch(32787);
        Play(f.view(), press(r.left, r.top));
        Play(f.view(), release(r.right, r.bottom));
    }
    f.doc().SetModifiedFlag(false);
}

struct Script {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> keys;     // after the steps
    std::vector<int> commands; // after the keys
    CRect a, b;                // where A and B are at the end
    std::size_t selected;      // objects in the selection at the end
    std::size_t objects;
    bool modified;
};

TEST(EditingView, MouseAndKeyScripts)
{
    const CRect a0{20, 20, 100, 80}, b0{140, 20, 220, 80};
    const Script scripts[] = {
        {"an area around both selects both", {press(5, 5), move(300, 200), release(300, 200)}, {}, {}, a0, b0, 2, 2,
         false},
        {"an area cutting B selects only A", {press(5, 5), release(180, 200)}, {}, {}, a0, b0, 1, 2, false},
        {"a click then a Shift click", {click(50, 50), click(180, 50, true)}, {}, {}, a0, b0, 2, 2, false},
        {"a Shift click on a selected object drops it", {press(5, 5), release(300, 200), click(180, 50, true)}, {},
         {}, a0, b0, 1, 2, false},
        {"arrow keys move the clicked object", {click(50, 50)}, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, {},
         {22, 21, 102, 81}, b0, 1, 2, true},
        // The bottom right handle lies just outside the corner.
        {"a handle drag, undone and redone", {click(50, 50), press(102, 82), move(120, 130), release(120, 130)}, {},
         {cmd::kUndo, cmd::kRedo}, {20, 20, 120, 130}, b0, 1, 2, true},
        {"a handle drag, undone", {click(50, 50), press(102, 82), release(120, 130)}, {}, {cmd::kUndo}, a0, b0, 1, 2,
         true},
        {"a drag moves the clicked object, undone and redone", {click(50, 50), press(50, 50), release(70, 150)}, {},
         {cmd::kUndo, cmd::kRedo}, {40, 120, 120, 180}, b0, 1, 2, true},
        {"Delete on a clicked object, then one undo", {click(50, 50)}, {Qt::Key_Delete}, {cmd::kUndo}, a0, b0, 0, 2,
         true},
        {"Delete on a clicked object", {click(50, 50)}, {Qt::Key_Delete}, {}, a0, b0, 0, 1, true},
        // The Shift click unmarks A: the key removes nothing, and records nothing that the undo
        // could not put back.
        {"Delete on a clicked object Shift-clicked out of the selection, then one undo takes back drawing B",
         {click(50, 50), click(50, 50, true)}, {Qt::Key_Delete}, {cmd::kUndo}, a0, b0, 0, 1, true},
        {"a group move marks the picture modified", {press(5, 5), release(300, 200), press(50, 50), release(60, 150)},
         {}, {}, {30, 120, 110, 180}, {150, 120, 230, 180}, 2, 2, true},
        {"align left with B the reference", {click(50, 50), click(180, 50, true)}, {}, {cmd::kAlignLeft},
         {140, 20, 220, 80}, b0, 2, 2, true},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.what);
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        DrawTwoRects(f);
        const auto a = f.doc().m_objects[0], b = f.doc().m_objects[1];
        for (const Step& step : s.steps)
            Play(f.view(), step);
        for (int key : s.keys)
            QTest::keyClick(&f.view(), static_cast<Qt::Key>(key));
        for (int command : s.commands) {
            f.frame().UpdateCommandUI();
            ASSERT_TRUE(f.frame().Action(command)->isEnabled()) << command;
            f.frame().Dispatch(command);
        }
        EXPECT_EQ(a->position, s.a);
        EXPECT_EQ(b->position, s.b);
        EXPECT_EQ(f.view().m_selection.size(), s.selected);
        EXPECT_EQ(f.doc().m_objects.size(), s.objects);
        EXPECT_EQ(f.doc().IsModified(), s.modified);
        EXPECT_TRUE(f.log.texts().empty());
    }
}

TEST(EditingView, CommandsFollowTheSelection)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    DrawTwoRects(f);
    f.frame().UpdateCommandUI();
    EXPECT_FALSE(f.frame().Action(cmd::kCopy)->isEnabled());
    EXPECT_FALSE(f.frame().Action(cmd::kAlignLeft)->isEnabled());
    EXPECT_TRUE(f.frame().Action(cmd::kUndo)->isEnabled()); // the two drawn rectangles
    Play(f.view(), click(50, 50));
    f.frame().UpdateCommandUI();
    EXPECT_TRUE(f.frame().Action(cmd::kCopy)->isEnabled());
    EXPECT_FALSE(f.frame().Action(cmd::kAlignLeft)->isEnabled());
    EXPECT_FALSE(f.frame().Action(cmd::kPaste)->isEnabled());
    f.frame().Dispatch(cmd::kCopy);
    f.frame().Dispatch(cmd::kPaste);
    ASSERT_EQ(f.doc().m_objects.size(), 3u);
    EXPECT_EQ(f.doc().m_objects[2]->position, (CRect{50, 50, 130, 110}));
    Play(f.view(), click(180, 50, true));
    f.frame().UpdateCommandUI();
    EXPECT_TRUE(f.frame().Action(cmd::kAlignLeft)->isEnabled());
    EXPECT_FALSE(f.frame().Action(cmd::kSpaceHorizontally)->isEnabled());
}

TEST(EditingView, DownloadDialogKeepsTheAddressTextAndFolder)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CDownloadDlg dlg(&f.frame());
    EXPECT_EQ(dlg.windowTitle().toStdString(), kDownloadTitle);
    dlg.AddressCtrl()->setOctets({10, 1, 2, 255});
    EXPECT_EQ(dlg.m_addressText.toStdString(), "10.1.2.255   a.1.2.ff");
    const QString graph = QString::fromStdString(f.project.graph().string());
    test::AnswerNextModal(true, [&](QDialog& d) { static_cast<CFolderPickDlg&>(d).SelectFolder(graph); });
    dlg.OnChooseFolder();
    EXPECT_EQ(dlg.m_folder, graph);
    EXPECT_EQ(dlg.findChild<QLabel*>("folderText")->text(), graph);
}

TEST(EditingView, DownloadDialogTakesTheAddressTypedAtEveryShowing)
{
    // Each showing opens with the keyboard in the first field, its text selected: the second
    // showing used to start in the last field, where "127.0.0.102" gave 192.168.100.127.
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    for (const std::string address : {"192.168.100.127", "127.0.0.102"}) {
        std::string taken;
        dcs::ui::testing::typeIntoNextModal(QString::fromStdString(address), {}, [&](QDialog& d) {
            taken = static_cast<CDownloadDlg&>(d).m_addressText.toStdString();
            d.reject();
        });
        f.frame().Dispatch(cmd::kDownload);
        EXPECT_EQ(taken.substr(0, taken.find(' ')), address);
    }
}

TEST(EditingView, FolderPickerMakesANewFolder)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CFolderPickDlg dlg(&f.frame());
    dlg.SelectFolder(QString::fromStdString(f.project.home().string()));
    const QString name = "Station2";
    dlg.OnNewFolder(&name);
    EXPECT_TRUE(std::filesystem::is_directory(f.project.home() / "Station2"));
    EXPECT_EQ(dlg.m_folder.toStdString(), (f.project.home() / "Station2").string());
    EXPECT_EQ(dlg.findChild<QLineEdit*>("folder")->text(), dlg.m_folder);
    // Not a bare name: nothing is made and the folder stays.
    const QString escape = "../elsewhere";
    dlg.OnNewFolder(&escape);
    EXPECT_FALSE(std::filesystem::exists(f.project.home() / "elsewhere"));
    EXPECT_EQ(dlg.m_folder.toStdString(), (f.project.home() / "Station2").string());
}

// Collects the areas a widget paints; with kWithoutFocusRepaint the widget does not see it gets the
// focus (which repaints a widget whole).
class PaintedArea : public QObject {
public:
    static constexpr bool kWithoutFocusRepaint = true;
    explicit PaintedArea(QWidget& widget, bool withoutFocusRepaint = false) : m_withoutFocus(withoutFocusRepaint)
    {
        widget.installEventFilter(this);
    }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return m_withoutFocus && event->type() == QEvent::FocusIn;
    }

private:
    bool m_withoutFocus;
};

// An object's property dialog answered with OK: `prepare` fills it first.
struct SheetCase {
    const char* what;
    std::function<void(GraphicFixture&)> make; // puts the object into the picture
    CPoint at;                                 // where it is double-clicked
    std::function<void(QDialog&)> prepare;
    CRect after; // the object's rectangle after OK (empty: as the object gives it)
};

// The sheet's position edits "上方" and "左侧".
std::function<void(QDialog&)> MoveTo(int left, int top)
{
    return [left, top](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("top")->setText(QString::number(top));
        dialog.findChild<QLineEdit*>("left")->setText(QString::number(left));
    };
}

void DrawWithTool(GraphicFixture& f, int tool, const std::vector<Step>& steps)
{
    f.frame().Dispatch(tool);
    for (const Step& s : steps)
        Play(f.view(), s);
}

// Objects moved (or rebound) through their property dialogs: after OK the view repaints both the
// old and the new place, so that the object neither stays behind nor goes missing until
// something else repaints it.
TEST(EditingView, AfterAPropertyDialogTheOldAndTheNewPlaceAreRepainted)
{
    const CRect drawn{40, 40, 140, 100};
    auto rect = [drawn](int tool) {
        return [tool, drawn](GraphicFixture& f) {
            DrawWithTool(f, tool, {press(drawn.left, drawn.top), release(drawn.right, drawn.bottom)});
        };
    };
    const SheetCase cases[] = {
        {"a filled rectangle", rect(32787), {90, 70}, MoveTo(300, 250), {300, 250, 400, 310}},
        {"a filled ellipse", rect(32791), {90, 70}, MoveTo(300, 250), {300, 250, 400, 310}},
        {"a rounded rectangle",
         [rect](GraphicFixture& f) {
             test::AnswerNextModal(true); // the corner dialog
             rect(32789)(f);
         },
         {90, 70}, MoveTo(300, 250), {300, 250, 400, 310}},
        {"a filled polygon",
         [](GraphicFixture& f) { DrawWithTool(f, 32795, {click(40, 40), click(140, 40), test::doubleClick(90, 100)}); },
         {90, 60}, MoveTo(300, 250), {300, 250, 400, 310}},
        {"a group",
         [rect](GraphicFixture& f) {
             rect(32787)(f);
             DrawWithTool(f, 32787, {press(160, 40), release(260, 100)});
             f.frame().Dispatch(cmd::kSelectAll);
             f.frame().Dispatch(cmd::kGroup);
         },
         {90, 70}, MoveTo(300, 250), {300, 250, 520, 310}},
        {"a bitmap",
         [](GraphicFixture& f) {
             RgbImage image{40, 30, std::vector<Color>(40 * 30, 0x00FF00)};
             const Bytes bmp = EncodeBmp(image);
             f.files = {f.project.write("GraphLib/valve.bmp", std::string(bmp.begin(), bmp.end()))};
             f.frame().Dispatch(cmd::kInsertBitmap);
         },
         {30, 25}, [](QDialog&) {}, {10, 10, 50, 40}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        c.make(f);
        ASSERT_EQ(f.doc().m_objects.size(), 1u);
        CDraw& object = *f.doc().m_objects[0];
        const CRect before = object.position;
        // What the editor repaints: the repaint of the whole view when it takes the focus back from
        // the dialog is left out.
        PaintedArea painted(f.view(), PaintedArea::kWithoutFocusRepaint);
        test::AnswerNextModal(true, [&](QDialog& dialog) {
            c.prepare(dialog);
            painted.region = QRegion(); // what is painted from here on follows the OK
        });
        // The second press of the double click opens the dialog; its release goes to the dialog.
        DoubleClickOpening(f.view(), QPoint(c.at.x, c.at.y));
        EXPECT_TRUE(f.doc().IsModified());
        EXPECT_TRUE(f.log.texts().empty());
        // The object lies where the dialog put it (its own rectangle: a filled shape keeps its
        // position rectangle until it is next moved).
        EXPECT_EQ(object.BeginMove(0, 0), c.after);
        for (const CRect& place : {before, c.after}) {
            const QRect shown = f.view().LogicalToDevice(place);
            const QRect unpainted = (QRegion(shown) - painted.region).boundingRect();
            EXPECT_TRUE(unpainted.isEmpty()) << "unpainted: " << unpainted.x() << ", " << unpainted.y() << " to "
                                             << unpainted.right() << ", " << unpainted.bottom();
        }
    }
}

// A data object showing "AI-001" bound to "LAB10CP001" through its dialog and the point browser:
// after OK the view repaints the whole new tag with the room of its handles, not only the old,
// narrower place.
TEST(EditingView, ADataObjectBoundToALongerTagIsRepaintedWhole)
{
    GraphicFixture f;
    PointDatabase db;
    auto node = std::make_shared<CNodeProp>();
    node->m_station = 1;
    db.listNodeProp.AddTail(node);
    auto ai = std::make_shared<CDataAI>();
    ai->m_station = 1;
    ai->m_pointNumber = 7;
    ai->m_tag = "LAB10CP001";
    db.listDataAI.AddTail(ai);
    db.recordCounts[0] = 1;
    db.recordCounts[3] = 1;
    savePointDatabase(db, f.project.home() / "Project" / "Database" / "Rdb_e.rdb");
    ASSERT_TRUE(f.start());
    f.frame().Dispatch(32801);
    Play(f.view(), press(300, 200));
    Play(f.view(), release(300, 200));
    ASSERT_EQ(f.doc().m_objects.size(), 1u);
    auto& data = dynamic_cast<CData&>(*f.doc().m_objects[0]);
    ASSERT_EQ(data.pointName, "AI-001");
    const CRect before = data.position;
    f.frame().Dispatch(cmd::kSelect);

    PaintedArea painted(f.view());
    test::AnswerNextModal(true, [&](QDialog& dialog) {
        test::AnswerNextModal(true, [](QDialog& browse) {
            auto* points = static_cast<ui::CDatabaseBrowseDlg&>(browse).pointList();
            const auto found = points->findItems("LAB10CP001", Qt::MatchStartsWith);
            ASSERT_EQ(found.size(), 1);
            points->setCurrentItem(found.front());
        });
        dialog.findChild<QPushButton*>("browse")->click();
        painted.region = QRegion(); // what is painted from here on follows the OK
    });
    // The second press of the double click opens the dialog; its release goes to the dialog.
    DoubleClickOpening(f.view(), QPoint(302, 205));
    EXPECT_EQ(data.pointName, "LAB10CP001");
    EXPECT_EQ(data.station, 1);
    EXPECT_EQ(data.pointNumber, 7);
    EXPECT_GT(data.position.right, before.right) << "measured at the longer tag";
    // The new place grown by the handles' room (5 a side) was repainted.
    const QRect shown = f.view().LogicalToDevice(InflateRect(data.position, 5, 5));
    const QRect unpainted = (QRegion(shown) - painted.region).boundingRect();
    EXPECT_TRUE(unpainted.isEmpty()) << "unpainted from x " << unpainted.x() << " to " << unpainted.right();
    EXPECT_TRUE(f.log.texts().empty());
}

TEST(EditingView, CursorPositionAndLayerTable)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.frame().UpdateCommandUI();
    ASSERT_TRUE(f.frame().Action(cmd::kCursorPosition)->isEnabled());
    f.frame().Dispatch(cmd::kCursorPosition);
    CCursorPosDlg* wnd = f.view().CursorPosWnd();
    ASSERT_TRUE(wnd);
    EXPECT_EQ(wnd->windowTitle().toStdString(), kCursorPosTitle);
    EXPECT_TRUE(wnd->isVisible());
    QTest::mouseMove(&f.view(), QPoint(123, 45));
    EXPECT_EQ(wnd->Text().toStdString(), "123,45");
    f.frame().Dispatch(cmd::kCursorPosition);
    EXPECT_FALSE(wnd->isVisible());

    // The layer table of the picture folder; "打开" loads the picture taken into the window.
    PictureHeader h;
    h.properties.level = 0;
    writeFileAtomic(f.project.graph() / "top.grap", StorePicture(h, {}));
    h.properties.level = 1;
    h.properties.parentName = "top.grap";
    writeFileAtomic(f.project.graph() / "unit1.grap", StorePicture(h, {}));
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& dlg = static_cast<CLayerTableDlg&>(d);
        EXPECT_EQ(dlg.windowTitle().toStdString(), kLayerTableTitle);
        QTreeWidgetItem* top = dlg.Tree()->topLevelItem(0);
        ASSERT_TRUE(top);
        ASSERT_EQ(top->childCount(), 1);
        EXPECT_EQ(top->text(0).toStdString(), "top.grap");
        dlg.Tree()->setCurrentItem(top->child(0));
        dlg.findChild<QPushButton*>("open")->click(); // takes the picture and closes
    });
    CGraphicView& view = f.view();
    view.OnLayerTable();
    ASSERT_EQ(f.app.Documents().size(), 1u);
    EXPECT_EQ(f.app.Documents().back()->GetPathName().filename(), "unit1.grap");
}

// 成组 through the menu command on 100 and on 101 objects drawn with the tool: a group holds at
// most 100, and a larger selection is told so and left as it is.
TEST(EditingView, AGroupHoldsAtMostOneHundredObjects)
{
    const struct {
        int drawn;
        std::size_t objects; // after 成组
        std::vector<std::string> messages;
    } cases[] = {
        {100, 1, {}},
        {101, 101, {kGroupTooLarge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        for (int i = 0; i < c.drawn; ++i) {
            const int x = 10 + (i % 20) * 20, y = 10 + (i / 20) * 20;
            DrawWithTool(f, 32787, {press(x, y), release(x + 10, y + 10)});
        }
        ASSERT_EQ(f.doc().m_objects.size(), static_cast<std::size_t>(c.drawn));
        f.frame().Dispatch(cmd::kSelectAll);
        f.frame().UpdateCommandUI();
        ASSERT_TRUE(f.frame().Action(cmd::kGroup)->isEnabled());
        f.frame().Dispatch(cmd::kGroup);
        EXPECT_EQ(f.doc().m_objects.size(), c.objects);
        EXPECT_EQ(f.log.texts(), c.messages);
        EXPECT_EQ(f.view().m_selection.size(), c.objects == 1 ? 0u : c.objects) << "the selection stays";
    }
}

TEST(EditingView, StoreThenImportThroughTheLibrary)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    DrawTwoRects(f);
    // Two objects: grouped first.
    f.frame().Dispatch(cmd::kStoreLibraryGroup);
    EXPECT_EQ(f.log.texts(), std::vector<std::string>{kGroupBeforeStoring});
    f.view().OnSelectAll();
    f.frame().Dispatch(cmd::kGroup);
    ASSERT_EQ(f.doc().m_objects.size(), 1u);
    const CRect stored = f.doc().m_objects[0]->position;
    std::filesystem::create_directories(f.project.library());
    f.files.push_back(f.project.library() / "two.rects.dra");
    f.frame().Dispatch(cmd::kStoreLibraryGroup);
    EXPECT_TRUE(f.doc().m_objects.empty());
    ASSERT_TRUE(std::filesystem::exists(f.project.library() / "two.rects.dra"));
    EXPECT_EQ(f.dialogs.back().title, kStoreLibraryTitle);

    // The browser lists it by its name with the dot; OK imports it where it was.
    f.doc().SetModifiedFlag(false);
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& lib = static_cast<CGraphLibDlg&>(d);
        ASSERT_EQ(lib.List()->count(), 1);
        EXPECT_EQ(lib.List()->item(0)->text().toStdString(), "two.rects");
        lib.List()->setCurrentRow(0);
        ASSERT_TRUE(lib.m_preview);
        EXPECT_EQ(lib.m_preview->position, (CRect{150, 65, 250, 95})); // 200 x 60: h = 30 / 2
    });
    f.frame().Dispatch(cmd::kImportLibraryGroup);
    ASSERT_EQ(f.doc().m_objects.size(), 1u);
    EXPECT_EQ(f.doc().m_objects[0]->position, stored);
    EXPECT_TRUE(f.doc().IsModified());

    // A single object that is no group: told, and no file is made.
    Play(f.view(), click(50, 50));
    ASSERT_TRUE(f.view().m_currentObject);
    f.frame().Dispatch(cmd::kUngroup);
    ASSERT_EQ(f.doc().m_objects.size(), 2u);
    Play(f.view(), click(50, 50));
    QTest::keyClick(&f.view(), Qt::Key_Delete);
    ASSERT_EQ(f.doc().m_objects.size(), 1u);
    f.files.push_back(f.project.library() / "single.dra");
    f.frame().Dispatch(cmd::kStoreLibraryGroup);
    EXPECT_EQ(f.log.texts().back(), kNotAGroup);
    EXPECT_FALSE(std::filesystem::exists(f.project.library() / "single.dra"));
}

} // namespace
} // namespace dcs::graphics
