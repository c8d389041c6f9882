// Graphic's start-up, frames and pictures through the real widgets: the main window with its texts,
// menus and tool box, the working folder, the picture marker, opening pictures (command line, the
// open command with the picture state file, a second open), a picture painted, the save question,
// the tip of the day and full-screen mode.
#include "graphic_fixture.h"

#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphic_editor/doc/graphic_profile.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/ui/tip_dlg.h"
#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/ui/testing/owned_window.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolButton>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;

// Gives the visible entries of a menu in order, each as text, tab, key. Separators and hidden
// actions are left out, so a test that compares the list does not notice them.
std::vector<std::string> MenuTexts(QMenu* menu)
{
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        // As the menu shows it: a key after a tab in the text, else the action's key.
        std::string text = a->text().toStdString();
        // A text that already carries a tab keeps its own key and does not get a second one.
        // QKeySequence::toString gives the portable form by default, such as "Ctrl+N", so the
        // result does not change with the system's language.
        if (!a->text().contains('\t') && !a->shortcut().isEmpty())
            text += "\t" + a->shortcut().toString().toStdString();
        out.push_back(text);
    }
    return out;
}

// A start without arguments opens one new picture, "Graphi1". The test reads the state right after
// that, before any command has run.
TEST(GraphicStartUp, MainWindowTitlesMenusAndToolBox)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.frame().windowTitle().toStdString(), "KR7700图形组态系统 - Graphi1");
    EXPECT_EQ(registry::profileString(kRegistryKey, kAppName, "Initialization", "ClassName", ""), kMainWindowClass);
    EXPECT_EQ(g_workingFolder, std::filesystem::current_path());
    EXPECT_EQ(f.frame().m_pictureFolder, f.project.graph());
    EXPECT_EQ(g_pictureMarker, kMarkerStartUp) << "the start-up picture";

    // The menu bar, in order, with the texts of the frame tables and the tip menu last.
    std::vector<std::string> titles;
    for (QAction* a : f.frame().menuBar()->actions())
        titles.push_back(a->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"文件(&F)", "编辑(&E)", "排列(&A)", "图库(&L)", "工具(&T)",
                                                "查看(&V)", "窗口(&W)", "帮助(&H)", "今日提示"}));
    // Menus are fetched by their place in the bar, so the numbers below hold only for the order of
    // titles checked just above: 0 is 文件, 2 排列, 3 图库, 5 查看, 8 今日提示.
    const auto menu = [&](int k) { return f.frame().menuBar()->actions()[k]->menu(); };
    EXPECT_EQ(MenuTexts(menu(0)), (std::vector<std::string>{"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O",
                                                           "保存(&S)\tCtrl+S", "另存为...", "打印(&P)...\tCtrl+P",
                                                           "打印预览(&V)", "打印设置(&R)...", "文件下装",
                                                           "退出(&X)"}));
    EXPECT_EQ(MenuTexts(menu(2)),
              (std::vector<std::string>{"左对齐", "右对齐", "上对齐", "下对齐", "水平对齐", "垂直对齐",
                                        "水平方向等间隔", "垂直方向等间隔", "同宽", "同高", "同大小", "图元前移",
                                        "图元后移", "成组", "分裂", "翻转", "左右翻转", "上下翻转"}));
    EXPECT_EQ(MenuTexts(menu(3)), (std::vector<std::string>{"存储图形", "引入图形", "编辑图库"}));
    EXPECT_EQ(MenuTexts(menu(5)),
              (std::vector<std::string>{"显示工具箱 (&B)", "显示调色板(&P)", "光标位置(&C)", "对齐网格", "全屏",
                                        "底图层次表"}));
    EXPECT_EQ(MenuTexts(menu(8)), std::vector<std::string>{"Ti&p of the Day..."});
    EXPECT_TRUE(f.frame().Action(cmd::kToolBox)->isChecked());
    EXPECT_FALSE(f.frame().Action(57643)->isEnabled()) << "nothing to undo";
    EXPECT_TRUE(f.frame().Action(cmd::kDownload)->isEnabled());
    EXPECT_TRUE(f.frame().Action(cmd::kLineProperties)->isEnabled());

    // The tool box: every button with its tip, four a row, select pressed.
    ui::CDrawToolBox* box = f.frame().ToolBox();
    EXPECT_EQ(box->windowTitle().toStdString(), "工具箱");
    EXPECT_EQ(box->Columns(), 4);
    const auto buttons = box->findChildren<QToolButton*>();
    // Equal counts together with a button found for each table entry mean that the box has no
    // button besides those of the table. A button is found by its object name, "tool" and the
    // command id, for instance "tool32786".
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(ToolBoxButtons().size()));
    for (const ToolBoxButton& b : ToolBoxButtons()) {
        auto* button = box->findChild<QToolButton*>(QString("tool%1").arg(b.id));
        ASSERT_TRUE(button) << b.id;
        EXPECT_EQ(button->toolTip().toStdString(), b.tip);
        // Exactly one button may be pressed at the start, so the others are checked for being up
        // as well.
        EXPECT_EQ(button->isChecked(), b.id == cmd::kSelect) << b.id;
    }
    EXPECT_EQ(ToolBoxButtons().size(), 55u);
    EXPECT_EQ(box->CurrentTool(), cmd::kSelect);
}

// The box is moved and hidden, the frame closed, and the stored state read back directly, without
// a second start. The read stays inside the block because the registry belongs to the fixture,
// which ends with it.
TEST(GraphicStartUp, ToolBoxPlaceAndVisibilityComeBack)
{
    {
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        f.frame().ToolBox()->move(120, 80);
        // The command toggles: the box is visible after the start, so one dispatch hides it and
        // clears the check mark.
        f.frame().Dispatch(cmd::kToolBox);
        EXPECT_FALSE(f.frame().ToolBox()->isVisible());
        EXPECT_FALSE(f.frame().Action(cmd::kToolBox)->isChecked());
        f.frame().close();
        const auto state = LoadToolBoxState();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->x, 120);
        EXPECT_FALSE(state->visible);
    }
}

// The tool box is a tool window of the frame, shown after it: a window manager keeps it above the
// maximised frame, at start (with or without a place in the profile), after the frame is restored
// and maximised again, and once 显示工具箱 shows it again.
TEST(GraphicStartUp, ToolBoxIsAToolWindowOfTheFrame)
{
    // Without a profile nothing is stored before the start, as on a first run. The state's fields
    // are x, y and whether the box was visible.
    struct Case {
        const char* name;
        std::optional<ToolBoxState> profile;
    };
    for (const Case& c : {Case{"first start", std::nullopt}, Case{"place kept", ToolBoxState{120, 80, true}},
                          Case{"left hidden", ToolBoxState{120, 80, false}}}) {
        SCOPED_TRACE(c.name);
        GraphicFixture f;
        // The order matters: the fixture must exist first, as it provides the registry, and the
        // state must be stored before start() reads it.
        if (c.profile)
            SaveToolBoxState(*c.profile);
        // Created before start() so that it sees the windows being shown; afterwards it lists
        // those that were shown before their owner.
        const dcs::ui::testing::OwnerShownFirst order;
        ASSERT_TRUE(f.start());
        ui::CDrawToolBox& box = *f.frame().ToolBox();
        EXPECT_TRUE(f.frame().isMaximized());
        EXPECT_TRUE(order.shownBeforeOwner.isEmpty()) << order.shownBeforeOwner.join(", ").toStdString();
        // A box left hidden must stay hidden at the start. The command then shows it, so the
        // checks that follow run on a visible box in all three cases.
        if (c.profile && !c.profile->visible) {
            EXPECT_FALSE(box.isVisible());
            EXPECT_FALSE(f.frame().Action(cmd::kToolBox)->isChecked());
            f.frame().Dispatch(cmd::kToolBox);
        }
        EXPECT_TRUE(f.frame().Action(cmd::kToolBox)->isChecked());
        EXPECT_TRUE(dcs::ui::testing::ownedWindowShown(box, f.frame()));
        if (c.profile)
            EXPECT_EQ(box.pos(), QPoint(120, 80));
        // The place is remembered instead of compared with a constant, because the first case has
        // no stored place. Restoring and maximising the frame must not move the box.
        const QPoint place = box.pos();
        f.frame().showNormal();
        f.frame().showMaximized();
        EXPECT_TRUE(dcs::ui::testing::ownedWindowShown(box, f.frame()));
        EXPECT_EQ(box.pos(), place);
        f.frame().CloseWithoutQuestions();
    }
}

// Gives the bytes of a picture with each static sample shape, without writing a file. Level and
// parent are the caller's, so a test can tell from them which file was loaded; the dark blue
// background is what the painting test looks for.
Bytes FixturePicture(std::int32_t level, const std::string& parent)
{
    PictureHeader h;
    // The open command test expects this same number in g_pictureMarker after loading, so the two
    // must be changed together.
    h.marker = 20041207;
    h.properties.backColour = Rgb(0, 0, 128);
    h.properties.level = level;
    h.properties.parentName = parent;
    return StorePicture(h, sample::EveryStaticShape());
}

// Both ways load the picture but leave out what the open command adds: the picture title stays
// empty and the marker keeps its start-up value. A picture named on the command line also takes
// the place of the empty "Graphi1", hence one document and not two.
TEST(GraphicPictures, PicturesOfTheCommandLineAndDroppedOnesOpen)
{
    GraphicFixture f;
    // The first write creates the file in the project and gives its path; the second replaces the
    // empty content with the picture's bytes.
    const auto a = f.project.write("Project/Graph/a.grap", "");
    writeFileAtomic(a, FixturePicture(2, "top.grap"));
    ASSERT_TRUE(f.start({QString::fromStdString(a.string())}));
    ASSERT_EQ(f.app.Documents().size(), 1u);
    EXPECT_EQ(f.doc().GetTitle(), "a.grap");
    EXPECT_TRUE(f.doc().m_pictureTitle.empty()) << "not through the open command";
    EXPECT_EQ(g_pictureMarker, kMarkerStartUp);

    const auto b = f.project.write("Project/Graph/b.wnd", "");
    writeFileAtomic(b, FixturePicture(9, "a.grap"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(b.string()))});
    // Qt offers a drop only to a widget that accepted the drag before. The events are sent by hand
    // here, so the acceptance is checked explicitly before the drop is sent.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.frame(), &drop);
    ASSERT_EQ(f.app.Documents().size(), 2u);
    EXPECT_EQ(f.doc().GetTitle(), "b.wnd");
    EXPECT_TRUE(f.doc().m_pictureTitle.empty());
    // Level 9 stands only in the dropped file's header, so it shows that the content was loaded
    // and not just the name taken over.
    EXPECT_EQ(f.doc().m_level, 9);
}

// The file comes from the queued answer to the file dialog. Opening then fills the document's
// fields and the globals from the path and the header, and marks the picture in tesklight.txt;
// closing its window takes the mark back.
TEST(GraphicPictures, TheOpenCommandMarksThePictureAndSetsItsFields)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    const auto file = f.project.write("Project/Graph/pump.grap", "");
    writeFileAtomic(file, FixturePicture(3, "main.grap"));
    // The second name begins with the first, so a search for "pump" alone could hit the wrong
    // line. Opening must turn only "pump:G" into "pump:R".
    f.project.write("Project/tesklight.txt", "pump:G\r\npump2:G\r\n");
    f.files.push_back(file);
    f.frame().Dispatch(cmd::kOpen);
    ASSERT_EQ(f.dialogs.size(), 1u);
    EXPECT_EQ(f.dialogs[0].title, "读入图元");
    EXPECT_EQ(f.dialogs[0].initialFolder, f.project.graph());
    EXPECT_EQ(f.dialogs[0].initialName, "*.grap");
    ASSERT_EQ(f.app.Documents().size(), 2u);
    CGraphicDoc& doc = f.doc();
    EXPECT_EQ(doc.GetTitle(), "pump.grap");
    EXPECT_EQ(doc.m_pictureTitle, "pump");
    EXPECT_EQ(doc.m_fileName, "pump.grap");
    // The empty last part gives the expected path a trailing separator. Paths compare part by
    // part, so the same folder without the separator would not be equal.
    EXPECT_EQ(doc.m_projectFolder, f.project.home() / "Project" / "");
    EXPECT_EQ(g_lastPictureFile, "pump.grap");
    EXPECT_EQ(g_currentLevel, 3);
    EXPECT_EQ(g_currentParentName, "main.grap");
    EXPECT_EQ(g_pictureMarker, 20041207);
    EXPECT_EQ(f.project.read("Project/tesklight.txt"), "pump:R\r\npump2:G\r\n");
    EXPECT_EQ(f.frame().windowTitle().toStdString(), "KR7700图形组态系统 - pump.grap");
    EXPECT_EQ(f.frame().ToolBox()->CurrentTool(), cmd::kSelect);

    // Opened again: the window comes to the front, no second picture.
    f.frame().Dispatch(cmd::kNew);
    f.files.push_back(file);
    f.frame().Dispatch(cmd::kOpen);
    // Three documents are the start-up picture, pump.grap and the new one; loading the file a
    // second time would make four.
    EXPECT_EQ(f.app.Documents().size(), 3u);
    EXPECT_EQ(f.doc().GetTitle(), "pump.grap");

    // Closing its window marks it closed.
    f.frame().MdiArea()->currentSubWindow()->close();
    // Lets posted events run, so that the closing is finished before the mark and the number of
    // documents are read.
    QTest::qWait(10);
    EXPECT_EQ(f.project.read("Project/tesklight.txt"), "pump:G\r\npump2:G\r\n");
    EXPECT_EQ(f.app.Documents().size(), 2u);
    // The streamed text is evaluated only when the check fails, that is when the list is not
    // empty, so front() is not called on an empty list.
    EXPECT_TRUE(f.log.shown.empty()) << f.log.texts().front();
}

// A failed load must leave no trace: one message that names the file, no further document, the
// open picture untouched and the mark in tesklight.txt still "G".
TEST(GraphicPictures, AnUnreadablePictureIsToldAndOpensNothing)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.project.write("Project/tesklight.txt", "bad:G\r\n");
    const auto bad = f.project.write("Project/Graph/bad.grap", "not a picture");
    f.files.push_back(bad);
    f.frame().Dispatch(cmd::kOpen);
    ASSERT_EQ(f.log.shown.size(), 1u);
    EXPECT_NE(f.log.shown[0].text.find("bad.grap"), std::string::npos);
    EXPECT_EQ(f.app.Documents().size(), 1u);
    EXPECT_EQ(f.doc().GetTitle(), "Graphi1") << "the open picture stays as it was";
    EXPECT_EQ(f.project.read("Project/tesklight.txt"), "bad:G\r\n") << "not marked open";
}

TEST(GraphicPictures, AFixturePicturePaints)
{
    GraphicFixture f;
    const auto file = f.project.write("Project/Graph/shapes.grap", "");
    writeFileAtomic(file, FixturePicture(1, " "));
    ASSERT_TRUE(f.start({QString::fromStdString(file.string())}));
    // The grab renders the view itself, so the points below are view coordinates. They depend on
    // where the sample shapes lie: (20, 20) must stay free of shapes to show the background.
    const QImage image = f.view().grab(QRect(0, 0, 1000, 600)).toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 128)) << "the picture's background";
    EXPECT_EQ(image.pixelColor(340, 70), QColor(0, 102, 204)) << "the filled rectangle";
    EXPECT_EQ(image.pixelColor(140, 40), QColor(0, 0, 0)) << "the line";
}

// No save writes into a picture file that another window shows, whose next save would overwrite it
// without a word: "另存为", the first "保存" of a new picture, "保存图元", and "保存" of a picture
// opened outside the working folder, which stores into the working folder's file of its name. Each
// is refused with a message naming the file; nothing is written and the picture keeps its title.
TEST(GraphicPictures, NoSaveWritesIntoAPictureAnotherWindowShows)
{
    // In the first three ways a new picture gets the held file as the answer of the file dialog.
    // The last way asks for no name: the picture already has one, and that name leads to the held
    // file.
    const struct {
        const char* what;
        int command;
        bool openedElsewhere;
    } ways[] = {
        {"另存为", cmd::kSaveAs, false},
        {"保存 of a new picture", cmd::kSave, false},
        {"保存图元", cmd::kSaveObjects, false},
        {"保存 of a picture from another folder", cmd::kSave, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        const auto held = f.project.write("Project/Graph/pump.grap", "");
        writeFileAtomic(held, FixturePicture(3, "main.grap"));
        // Read back after the write and before any command, as the reference for the check that
        // nothing was written.
        const Bytes heldBytes = readFile(held);
        // Each project folder has a list of its own. The check at the end reads the one in
        // Project, where pump must still be marked open because its window is.
        f.project.write("Project/tesklight.txt", "pump:G\r\n");
        f.project.write("Elsewhere/tesklight.txt", "pump:G\r\n");
        ASSERT_TRUE(f.app.OpenThroughEditor(held));
        if (way.openedElsewhere) {
            const auto elsewhere = f.project.write("Elsewhere/Graph/pump.grap", "");
            writeFileAtomic(elsewhere, FixturePicture(5, "main.grap"));
            ASSERT_TRUE(f.app.OpenThroughEditor(elsewhere));
        } else {
            f.frame().Dispatch(cmd::kNew);
            f.files.push_back(held);
        }
        CGraphicDoc& saving = f.doc();
        // Without objects the picture differs from the one in the held file, so a write that
        // slipped through would show in the bytes.
        saving.m_objects.clear();
        saving.SetModifiedFlag();
        // Title, path and picture title are copied before the command; a refused save must leave
        // all three, and the modified flag, as they were.
        const std::string title = saving.GetTitle();
        const std::filesystem::path path = saving.GetPathName();
        const std::string pictureTitle = saving.m_pictureTitle;

        f.frame().Dispatch(way.command);
        EXPECT_EQ(readFile(held), heldBytes);
        ASSERT_EQ(f.log.shown.size(), 1u) << ::testing::PrintToString(f.log.texts());
        EXPECT_EQ(f.log.shown[0].text,
                  "图形文件 " + held.string() + " 已在另一个窗口中打开，不能存入：请另选文件名，或先关闭那个窗口。");
        EXPECT_EQ(&f.doc(), &saving) << "its window stays in front";
        EXPECT_EQ(saving.GetTitle(), title);
        EXPECT_EQ(saving.GetPathName(), path);
        EXPECT_EQ(saving.m_pictureTitle, pictureTitle);
        EXPECT_TRUE(saving.IsModified());
        EXPECT_EQ(f.project.read("Project/tesklight.txt"), "pump:R\r\n");
        EXPECT_EQ(f.frame().ToolBox()->CurrentTool(), cmd::kSelect);
    }
}

// The same question is answered twice. Cancel must stop the whole closing of the frame, so that
// the second close finds the picture still changed and asks again.
TEST(GraphicPictures, ClosingAChangedPictureAsks)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.doc().SetModifiedFlag();
    f.log.answers.push_back(Answer::Cancel);
    f.frame().close();
    EXPECT_TRUE(f.frame().isVisible()) << "Cancel keeps everything open";
    ASSERT_EQ(f.log.asked.size(), 1u);
    EXPECT_EQ(f.log.asked[0].text, "是否保存对Graphi1的修改？");
    f.log.answers.push_back(Answer::Yes);
    // The picture has never been saved and has no path, so the answer Yes leads on to a file
    // dialog, which takes this name.
    f.files.push_back(f.project.graph() / "kept.grap");
    f.frame().close();
    EXPECT_FALSE(f.frame().isVisible());
    EXPECT_TRUE(std::filesystem::exists(f.project.graph() / "kept.grap"));
}

// "层叠" lays the picture windows over each other, each of a useful size (at least half the area
// each way, inside it), each one's caption clear below the one before, the active one in front.
TEST(GraphicFrame, CascadeKeepsTheWindowsOfAUsefulSize)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.frame().Dispatch(cmd::kNew);
    f.frame().Dispatch(cmd::kNew);
    QMdiArea* area = f.frame().MdiArea();
    QMdiSubWindow* active = area->currentSubWindow();
    // Brings the enabled states up to date first: trigger() does nothing on a disabled action, and
    // the windows would simply stay where they were.
    f.frame().UpdateCommandUI();
    ASSERT_TRUE(f.frame().Action(cmd::kWindowCascade)->isEnabled());
    f.frame().Action(cmd::kWindowCascade)->trigger();

    const QRect inside = area->viewport()->rect();
    // The stacking order runs from the back to the front. The last window is therefore the top
    // one, and windows[k - 1] lies directly behind windows[k], which the step check below relies
    // on.
    QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(windows.size(), 3);
    EXPECT_EQ(windows.back(), active) << "the active window in front";
    EXPECT_EQ(area->currentSubWindow(), active);
    for (QMdiSubWindow* w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_FALSE(w->isMaximized());
        EXPECT_TRUE(inside.contains(w->geometry())) << w->width() << "x" << w->height() << "+" << w->x() << "+" << w->y();
        EXPECT_GE(w->width(), inside.width() / 2);
        EXPECT_GE(w->height(), inside.height() / 2);
        EXPECT_EQ(w->size(), windows.front()->size()) << "one size for all";
    }
    QStyleOptionTitleBar option;
    option.initFrom(windows.front());
    // The caption height is asked of the style, as it differs between styles. A step down of at
    // least this height leaves the caption behind uncovered.
    const int caption = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.front());
    for (int k = 1; k < windows.size(); ++k) {
        const QPoint step = windows[k]->pos() - windows[k - 1]->pos();
        EXPECT_GE(step.y(), caption) << "the caption behind stays visible";
        EXPECT_GT(step.x(), 0);
    }
}

// The cascade stays inside areas of every shape: wide, tall and narrow (a portrait screen), and
// small; its windows keep at least half of each side.
TEST(GraphicFrame, CascadePlacesStayInsideAreasOfEveryShape)
{
    for (const QSize area : {QSize(1600, 900), QSize(540, 1800), QSize(300, 900), QSize(120, 60)}) {
        SCOPED_TRACE(std::to_string(area.width()) + "x" + std::to_string(area.height()));
        // Each place must hold for any number of windows before it. In the 120x60 area a window is
        // at least 60 by 30, which leaves at most 60 across and 30 down for shifting, however
        // large k becomes.
        for (int k = 0; k < 40; ++k) {
            const QRect r = CascadePlace(area, 22, k);
            EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(r)) << k << ": " << r.x() << "," << r.y() << " " << r.width()
                                                               << "x" << r.height();
            EXPECT_GE(r.width(), area.width() / 2);
            EXPECT_GE(r.height(), area.height() / 2);
        }
    }
}

// The first dialog stores the flag when it is accepted, and a second one made from the same file
// must read it back. Nothing is stored before, so the box starts out checked.
TEST(GraphicTips, TheTipDialogShowsAndKeepsItsFlag)
{
    GraphicFixture f;
    // The file is written in GBK, and the dialog must show the text converted. The line with the
    // semicolon is no tip: the first text shown is the line after it. The file has to exist before
    // the editor starts.
    f.project.write("Project/Graph/tips.txt", utf8ToGbk(";\r\n双击图元修改属性\r\n"));
    ASSERT_TRUE(f.start());
    CTipDlg dlg(TipsFilePath(), &f.frame());
    EXPECT_EQ(dlg.windowTitle().toStdString(), "今日提示：");
    EXPECT_EQ(dlg.TipText()->text().toStdString(), "双击图元修改属性");
    EXPECT_EQ(dlg.StartupBox()->text().toStdString(), "开始时显示提示");
    EXPECT_TRUE(dlg.StartupBox()->isChecked());
    EXPECT_EQ(dlg.NextButton()->text().toStdString(), "下一条");
    dlg.StartupBox()->setChecked(false);
    dlg.accept();
    CTipDlg again(TipsFilePath(), &f.frame());
    EXPECT_FALSE(again.ShowAtStart());
}

// The command toggles. In full screen the picture area, not the frame, begins at the screen's
// corner, so the frame's border and menu lie outside the screen. The second dispatch must bring
// back the maximised state.
TEST(GraphicFrame, FullScreenCoversTheScreenAndComesBackMaximized)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.frame().Dispatch(cmd::kFullScreen);
    EXPECT_TRUE(f.frame().FullScreen());
    // The picture area in screen coordinates, since its own position is relative to its parent and
    // could not be compared with the screen's corner.
    const QRect client(f.frame().MdiArea()->mapToGlobal(QPoint(0, 0)), f.frame().MdiArea()->size());
    EXPECT_EQ(f.frame().m_fullScreenRect, f.frame().geometry());
    EXPECT_EQ(client.topLeft(), QPoint(0, 0));
    f.frame().Dispatch(cmd::kFullScreen);
    EXPECT_FALSE(f.frame().FullScreen());
    EXPECT_TRUE(f.frame().isMaximized());
    // The client area is to cover the screen, so the frame is larger by its margins. Left 14 - 10
    // = 4 and top 60 - 20 = 40 give the corner (-4, -40). The right edges are 809 and 803, the
    // bottom edges 619 and 609, so the margins are 6 and 10: 1919 + 6 = 1925 and 1079 + 10 = 1089.
    // A QRect made of two points includes both corners.
    EXPECT_EQ(FullScreenRect(QRect(10, 20, 800, 600), QRect(14, 60, 790, 550), QSize(1920, 1080)),
              QRect(QPoint(-4, -40), QPoint(1925, 1089)));
}

} // namespace
} // namespace dcs::graphics
