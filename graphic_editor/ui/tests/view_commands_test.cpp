// The view's remaining commands through their widgets: grid, picture properties with the upper
// picture list, the hierarchy and "读入图元" loading into the window under the loaded file's name (or
// bringing the window that already shows the file to the front), "保存图元", the autosave, the
// pop-up menu and the prompt text dialog; the palette with the active window; the tool box's
// commands ending on the select tool; two windows of one picture, one letting go of the objects
// that leave the picture through the other.
#include "graphic_fixture.h"
#include "mouse_script.h"

#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphic_editor/doc/picture_classes.h"
#include "graphic_editor/ui/color_palette_dlg.h"
#include "graphic_editor/ui/layer_table_dlg.h"
#include "graphic_editor/ui/picture_set_dlg.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/solid_rect.h"
#include "graphics/ui/draw_tool_box.h"
#include "platform/file/file.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;

void AddRect(GraphicFixture& f, CRect r)
{
    auto o = std::make_shared<CSolidRect>(r, 0, 0x00FF00, 1);
    o->typeCode = 2;
    o->index = static_cast<int>(f.doc().m_objects.size());
    f.doc().m_objects.push_back(o);
}

std::filesystem::path WritePicture(const std::filesystem::path& file, int level, int objects = 0)
{
    PictureHeader h;
    h.properties.level = level;
    h.properties.parentName = "top.grap";
    DrawObjectList list;
    for (int k = 0; k < objects; ++k)
        list.push_back(std::make_shared<CSolidRect>(CRect{10 * k, 0, 10 * k + 5, 5}, 0, 0xFF, 1));
    writeFileAtomic(file, StorePicture(h, list));
    return file;
}

// "底图层次表" with one picture under one top picture: that picture taken with "打开".
void OpenTheOnlyChildOfTheLayerTable(GraphicFixture& f)
{
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& dlg = static_cast<CLayerTableDlg&>(d);
        QTreeWidgetItem* top = dlg.Tree()->topLevelItem(0);
        ASSERT_TRUE(top && top->childCount() == 1);
        dlg.Tree()->setCurrentItem(top->child(0));
        dlg.findChild<QPushButton*>("open")->click();
    });
    f.frame().Dispatch(cmd::kLayerTable);
}

// The two ways of loading a picture file into a window: the layer table (its one picture under the
// top picture, whatever the file) and "读入图元" with the file.
struct LoadWay {
    const char* what;
    std::function<void(GraphicFixture&, const std::filesystem::path&)> load;
};

const std::vector<LoadWay>& LoadWays()
{
    static const std::vector<LoadWay> ways{
        {"底图层次表", [](GraphicFixture& f, const std::filesystem::path&) { OpenTheOnlyChildOfTheLayerTable(f); }},
        {"读入图元",
         [](GraphicFixture& f, const std::filesystem::path& file) {
             f.files.push_back(file);
             f.frame().Dispatch(cmd::kReadObjects);
         }},
    };
    return ways;
}

TEST(ViewCommands, GridTwiceLeavesItAsItWas)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.frame().UpdateCommandUI();
    ASSERT_TRUE(f.frame().Action(cmd::kGrid)->isEnabled());
    f.frame().Dispatch(cmd::kGrid);
    EXPECT_EQ(f.view().m_gridOn, 1);
    f.frame().Dispatch(cmd::kGrid);
    EXPECT_EQ(f.view().m_gridOn, 0);
}

TEST(ViewCommands, PicturePropertiesArePresetFromThePictureAndRecolourEveryObject)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CGraphicDoc& doc = f.doc();
    doc.m_backColor = 0x00FFFF;
    doc.m_backColorIndex = 3;
    doc.m_pictureName = "锅炉";
    doc.m_level = 2;
    AddRect(f, {0, 0, 10, 10});
    AddRect(f, {20, 0, 30, 10});

    // Opened and closed with OK untouched: nothing changes colour.
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& dlg = static_cast<CPictureSetDlg&>(d);
        EXPECT_EQ(dlg.windowTitle(), "设置：");
        EXPECT_EQ(dlg.m_backColor, 0x00FFFFu);
        EXPECT_EQ(dlg.ColourList()->currentIndex(), 3);
        EXPECT_EQ(dlg.NameEdit()->text(), "锅炉");
        EXPECT_EQ(dlg.LevelEdit()->text(), "2");
        EXPECT_FALSE(dlg.UpperList()->isEnabled());
    });
    f.frame().Dispatch(cmd::kPictureProperties);
    EXPECT_EQ(doc.m_backColor, 0x00FFFFu);
    EXPECT_EQ(doc.m_backColorIndex, 3);
    EXPECT_EQ(doc.m_objects[0]->backColour, 0x00FFFFu);
    EXPECT_TRUE(doc.IsModified());

    // A colour picked on the swatch goes to the picture and every object.
    doc.SetModifiedFlag(false);
    f.colours.push_back(0x123456);
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& dlg = static_cast<CPictureSetDlg&>(d);
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.m_swatch.center());
        dlg.NameEdit()->setText("汽机");
    });
    f.frame().Dispatch(cmd::kPictureProperties);
    EXPECT_EQ(doc.m_backColor, 0x123456u);
    EXPECT_EQ(f.view().m_backColor, 0x123456u);
    EXPECT_EQ(doc.m_pictureName, "汽机");
    for (const auto& o : doc.m_objects)
        EXPECT_EQ(o->backColour, 0x123456u);
    EXPECT_TRUE(doc.IsModified());

    // Cancel changes nothing.
    doc.SetModifiedFlag(false);
    test::AnswerNextModal(false, [](QDialog& d) { static_cast<CPictureSetDlg&>(d).NameEdit()->setText("x"); });
    f.frame().Dispatch(cmd::kPictureProperties);
    EXPECT_EQ(doc.m_pictureName, "汽机");
    EXPECT_FALSE(doc.IsModified());
}

TEST(ViewCommands, TheLevelTypedListsThePicturesOneLevelUp)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    WritePicture(f.project.graph() / "top.grap", 0);
    WritePicture(f.project.graph() / "unit1.grap", 1);
    WritePicture(f.project.graph() / "unit2.grap", 1);
    WritePicture(f.project.graph() / "pump.grap", 2);
    WritePicture(f.project.graph() / "odd.grap", 2147483647); // no overflow on a stored level
    std::vector<std::string> refused;
    f.app.services.refuse = [&refused](QWidget*, const std::string& m) { refused.push_back(m); };
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& dlg = static_cast<CPictureSetDlg&>(d);
        auto listed = [&dlg] {
            QStringList names;
            for (int k = 0; k < dlg.UpperList()->count(); ++k)
                names << dlg.UpperList()->item(k)->text();
            return names;
        };
        dlg.LevelEdit()->clear();
        QTest::keyClicks(dlg.LevelEdit(), "2");
        EXPECT_TRUE(dlg.UpperList()->isEnabled());
        EXPECT_EQ(listed(), (QStringList{"unit1.grap", "unit2.grap"}));
        dlg.UpperList()->setCurrentRow(1);
        emit dlg.UpperList()->itemDoubleClicked(dlg.UpperList()->item(1));
        EXPECT_EQ(dlg.ParentEdit()->text(), "unit2.grap");
        dlg.LevelEdit()->clear();
        QTest::keyClicks(dlg.LevelEdit(), "1");
        EXPECT_EQ(listed(), QStringList{"top.grap"});
        QTest::keyClick(dlg.LevelEdit(), Qt::Key_Backspace);
        QTest::keyClicks(dlg.LevelEdit(), "0");
        EXPECT_FALSE(dlg.UpperList()->isEnabled());
        EXPECT_EQ(dlg.UpperList()->count(), 0);
        // Out of range: refused, the dialog stays.
        QTest::keyClicks(dlg.LevelEdit(), "11");
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        dlg.LevelEdit()->setText("2");
    });
    f.frame().Dispatch(cmd::kPictureProperties);
    EXPECT_EQ(refused, std::vector<std::string>{kLevelRangeMessage});
    EXPECT_EQ(f.doc().m_level, 2);
    EXPECT_EQ(f.doc().m_parentName, "unit2.grap");
}

TEST(ViewCommands, AHierarchyLoadRetitlesSoThatSavingWritesTheLoadedPicture)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    const auto first = WritePicture(f.project.graph() / "top.grap", 0, 1);
    const auto unit = WritePicture(f.project.graph() / "unit1.grap", 1, 2);
    const Bytes firstBytes = readFile(first);
    f.project.write("Project/tesklight.txt", "top:G\r\nunit1:G\r\n");
    ASSERT_TRUE(f.app.OpenThroughEditor(first));
    CGraphicDoc& doc = f.doc();
    const std::size_t open = f.app.Documents().size();
    OpenTheOnlyChildOfTheLayerTable(f);
    ASSERT_EQ(f.app.Documents().size(), open) << "loaded into the same window";
    EXPECT_EQ(&f.doc(), &doc);
    EXPECT_EQ(doc.m_objects.size(), 2u);
    EXPECT_EQ(doc.GetTitle(), "unit1.grap");
    EXPECT_EQ(doc.GetPathName(), unit);
    EXPECT_EQ(doc.m_level, 1);
    EXPECT_EQ(doc.StepCount(), 0) << "the first picture's undo steps are gone";
    EXPECT_EQ(f.frame().windowTitle().toStdString(), "KR7700图形组态系统 - unit1.grap");
    EXPECT_EQ(f.project.read("Project/tesklight.txt"), "top:G\r\nunit1:R\r\n");

    AddRect(f, {100, 100, 120, 120});
    f.frame().Dispatch(cmd::kSave);
    EXPECT_EQ(readFile(first), firstBytes) << "the first picture stays as it was";
    EXPECT_EQ(readFile(unit), doc.StoreBytes());
    EXPECT_EQ(LoadPicture(readFile(unit), PictureClassRegistry(), "unit1.grap").objects.size(), 3u);
    EXPECT_TRUE(f.log.shown.empty()) << f.log.texts().front();
}

TEST(ViewCommands, ReadObjectsLoadsAndRetitlesAndSaveObjectsWritesACopy)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    const auto other = WritePicture(f.project.graph() / "other.grap", 3, 2);
    f.project.write("Project/tesklight.txt", "other:G\r\n");
    AddRect(f, {0, 0, 10, 10});
    f.doc().SetModifiedFlag();
    // A changed picture is asked to be saved first; Cancel keeps it.
    f.log.answers.push_back(Answer::Cancel);
    f.files.push_back(other);
    f.frame().Dispatch(cmd::kReadObjects);
    EXPECT_EQ(f.dialogs.back().title, "读入图元");
    EXPECT_EQ(f.dialogs.back().filter, "KR7700底图文件(*.grap)|*.grap|KR7700窗口文件(*.wnd)|*.wnd|All Files(*.*)|*.*||");
    EXPECT_EQ(f.dialogs.back().initialFolder, f.project.graph());
    EXPECT_EQ(f.doc().m_objects.size(), 1u);

    f.doc().SetModifiedFlag(false);
    f.files.push_back(other);
    f.frame().Dispatch(cmd::kReadObjects);
    EXPECT_EQ(f.doc().m_objects.size(), 2u);
    EXPECT_EQ(f.doc().GetTitle(), "other.grap");
    EXPECT_EQ(f.doc().m_fileName, "other.grap");

    // A damaged file is told and the picture stays.
    const auto bad = f.project.write("Project/Graph/bad.grap", "not a picture");
    f.files.push_back(bad);
    f.frame().Dispatch(cmd::kReadObjects);
    EXPECT_EQ(f.doc().m_objects.size(), 2u);
    ASSERT_EQ(f.log.asked.size(), 1u);
    EXPECT_EQ(f.log.asked[0].text, "是否保存对Graphi1的修改？");
    ASSERT_EQ(f.log.shown.size(), 1u) << ::testing::PrintToString(f.log.texts());
    EXPECT_NE(f.log.shown[0].text.find("bad.grap"), std::string::npos);

    const auto copy = f.project.graph() / "copy.grap";
    f.doc().SetModifiedFlag();
    f.files.push_back(copy);
    f.frame().Dispatch(cmd::kSaveObjects);
    EXPECT_EQ(f.dialogs.back().title, "保存图元");
    EXPECT_EQ(f.dialogs.back().mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(readFile(copy), f.doc().StoreBytes());
    EXPECT_EQ(LoadPicture(readFile(copy), PictureClassRegistry(), "copy.grap").objects.size(), 2u);
    EXPECT_FALSE(f.doc().IsModified());
    EXPECT_EQ(f.doc().GetTitle(), "other.grap") << "a copy: the title stays";
}

struct EnvVar {
    std::string name;
    EnvVar(std::string n, const std::string& value) : name(std::move(n)) { ::setenv(name.c_str(), value.c_str(), 1); }
    ~EnvVar() { ::unsetenv(name.c_str()); }
};

TEST(ViewCommands, TheAutosaveWritesWhatAPlainSaveWrites)
{
    GraphicFixture f;
    const auto autosave = f.project.home() / "safety" / "KR7700.grap";
    std::filesystem::create_directories(autosave.parent_path());
    EnvVar setting("DCS_GRAPHIC_AUTOSAVE", autosave.string());
    f.app.autosaveInterval = std::chrono::milliseconds(20);
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.frame().AutosaveTimer()->interval(), 20);
    f.doc().m_backColor = 0xABCDEF;
    AddRect(f, {10, 10, 300, 200});
    AddRect(f, {50, 400, 80, 420});
    f.doc().SetModifiedFlag();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(autosave); }, 10000));
    f.frame().AutosaveTimer()->stop();
    f.frame().OnAutosave();
    const auto plain = f.project.graph() / "plain.grap";
    f.files.push_back(plain);
    f.doc().SetModifiedFlag();
    f.frame().Dispatch(cmd::kSaveObjects);
    EXPECT_EQ(readFile(autosave), readFile(plain));
    EXPECT_EQ(f.doc().m_width, 300);
    EXPECT_EQ(f.doc().m_height, 420);

    // Told once in the status line, never in a box, while it fails.
    f.doc().SetModifiedFlag();
    std::filesystem::remove_all(autosave.parent_path());
    f.project.write("safety", "a file where the folder was");
    f.frame().OnAutosave();
    const QString told = f.frame().statusBar()->currentMessage();
    EXPECT_TRUE(told.startsWith("自动保存失败")) << told.toStdString();
    f.frame().statusBar()->clearMessage();
    f.frame().OnAutosave();
    EXPECT_TRUE(f.frame().statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(f.log.shown.empty());
    EXPECT_TRUE(f.doc().IsModified()) << "the autosave leaves the modified flag";
}

TEST(ViewCommands, ThePopupMenuAndThePromptTextDialog)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    std::unique_ptr<QMenu> menu(f.view().MakePopupMenu());
    EXPECT_EQ(menu->title(), "弹出菜单");
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"保存", "-", "线属性", "直线类型", "填充属性", "-", "剪切", "复制", "粘贴", "成组",
                                  "分裂", "部分选中", "-", "刷新", "画面属性", "操作器", "提示框设置"}));
    const std::vector<int> ids{57603, 32836, 32888, 32838, 57635, 57634, 57637, 32852, 32853, 32848,
                               32866, 32840, 32901, 32906};
    std::vector<int> got;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            got.push_back(a->data().toInt());
    EXPECT_EQ(got, ids);

    // "提示框设置" from the menu opens dialog 250.
    QString title, label;
    test::AnswerNextModal(true, [&](QDialog& d) {
        title = d.windowTitle();
        label = d.findChild<QLabel*>()->text();
    });
    menu->actions().last()->trigger();
    EXPECT_EQ(title, "提示框设置");
    EXPECT_EQ(label, "请输入提示信息：");
}

// The window of a view, made active as the window menu makes it.
void Activate(GraphicFixture& f, const CGraphicView& view)
{
    for (QMdiSubWindow* w : f.frame().MdiArea()->subWindowList())
        if (auto* child = dynamic_cast<CChildFrame*>(w); child && child->View() == &view)
            f.frame().MdiArea()->setActiveSubWindow(child);
    ASSERT_EQ(&f.view(), &view);
}

TEST(ViewCommands, ThePaletteShowsWithTheActiveWindowOnly)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CGraphicView& first = f.view();
    EXPECT_TRUE(first.Palette()->isVisible()) << "after the start";
    const QWidget* area = f.frame().MdiArea();
    EXPECT_EQ(first.Palette()->frameGeometry().topLeft(), area->mapToGlobal(QPoint(300, 0)))
        << "200 dialog units right of the picture windows' corner, clear of the menu bar";
    f.frame().Dispatch(cmd::kCursorPosition);
    ASSERT_TRUE(first.CursorPosWnd()->isVisible());

    f.frame().Dispatch(cmd::kNew);
    CGraphicView& second = f.view();
    ASSERT_NE(&second, &first);
    EXPECT_TRUE(second.Palette()->isVisible()) << "after New";
    EXPECT_FALSE(first.Palette()->isVisible());
    EXPECT_FALSE(first.CursorPosWnd()->isVisible());

    f.files.push_back(WritePicture(f.project.graph() / "pump.grap", 1, 1));
    f.frame().Dispatch(cmd::kOpen);
    CGraphicView& third = f.view();
    ASSERT_NE(&third, &second);
    EXPECT_TRUE(third.Palette()->isVisible()) << "after Open";
    EXPECT_FALSE(second.Palette()->isVisible());

    // "显示调色板" hides it until the window is active again.
    f.frame().Dispatch(cmd::kPalette);
    EXPECT_FALSE(third.Palette()->isVisible());
    f.frame().Dispatch(cmd::kPalette);
    EXPECT_TRUE(third.Palette()->isVisible());
    f.frame().Dispatch(cmd::kPalette);
    Activate(f, first);
    EXPECT_TRUE(first.Palette()->isVisible()) << "after switching windows";
    EXPECT_FALSE(third.Palette()->isVisible());
    Activate(f, third);
    EXPECT_TRUE(third.Palette()->isVisible());
    EXPECT_FALSE(first.Palette()->isVisible());
}

// With several pictures open the autosave writes the active one only, never an empty new picture
// (the start-up's "Graphi1" would replace the copy of the work before with nothing).
TEST(ViewCommands, TheAutosaveWritesTheActivePictureOnly)
{
    GraphicFixture f;
    const auto autosave = f.project.home() / "safety" / "KR7700.grap";
    std::filesystem::create_directories(autosave.parent_path());
    const Bytes before{'k', 'e', 'p', 't'};
    writeFileAtomic(autosave, before);
    EnvVar setting("DCS_GRAPHIC_AUTOSAVE", autosave.string());
    f.app.autosaveInterval = std::chrono::milliseconds(20);
    ASSERT_TRUE(f.start());
    auto* timer = f.frame().findChild<QTimer*>("autosaveTimer");
    ASSERT_TRUE(timer);
    // Waits for some rounds of the autosave and gives every content the file had meanwhile.
    const auto contents = [&] {
        std::set<Bytes> seen;
        int rounds = 0;
        const auto connection = QObject::connect(timer, &QTimer::timeout, [&] { ++rounds; });
        const bool done = QTest::qWaitFor(
            [&] {
                seen.insert(readFile(autosave));
                return rounds >= 5;
            },
            20000);
        QObject::disconnect(connection);
        EXPECT_TRUE(done);
        seen.insert(readFile(autosave));
        return seen;
    };
    EXPECT_EQ(contents(), std::set<Bytes>{before}) << "the empty new picture is not written";

    const auto pump = WritePicture(f.project.graph() / "pump.grap", 2, 1);
    CGraphicDoc* opened = f.app.OpenThroughEditor(pump);
    ASSERT_TRUE(opened);
    f.frame().Dispatch(cmd::kNew);
    CGraphicDoc& drawn = f.doc();
    AddRect(f, {10, 10, 60, 40});
    AddRect(f, {100, 10, 160, 40});
    drawn.SetModifiedFlag();
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(autosave) == drawn.StoreBytes(); }, 20000));
    EXPECT_EQ(contents(), std::set<Bytes>{drawn.StoreBytes()});

    Activate(f, *opened->FirstView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(autosave) == opened->StoreBytes(); }, 20000));
    EXPECT_EQ(contents(), std::set<Bytes>{opened->StoreBytes()});
}

// The autosave file opened in a window of its own (to take back what it kept): while another picture
// is active, the autosave leaves that file alone, and says so once in the status line.
TEST(ViewCommands, TheAutosaveLeavesItsFileWhileAWindowShowsIt)
{
    GraphicFixture f;
    const auto autosave = f.project.home() / "safety" / "KR7700.grap";
    std::filesystem::create_directories(autosave.parent_path());
    WritePicture(autosave, 2, 3);
    const Bytes kept = readFile(autosave);
    EnvVar setting("DCS_GRAPHIC_AUTOSAVE", autosave.string());
    f.app.autosaveInterval = std::chrono::milliseconds(20);
    ASSERT_TRUE(f.start({QString::fromStdString(autosave.string())}));
    f.frame().Dispatch(cmd::kNew);
    AddRect(f, {10, 10, 60, 40});
    f.doc().SetModifiedFlag();
    int rounds = 0;
    QObject::connect(f.frame().AutosaveTimer(), &QTimer::timeout, [&] { ++rounds; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rounds >= 5; }, 20000));
    EXPECT_EQ(readFile(autosave), kept);
    const QString told = f.frame().statusBar()->currentMessage();
    EXPECT_TRUE(told.startsWith("自动保存失败") && told.contains("已在另一个窗口中打开")) << told.toStdString();
    EXPECT_TRUE(f.log.shown.empty()) << "no box every round";
}

// Each command chosen on the tool box while a drawing tool is in force ends on the select tool,
// with the select button pressed.
TEST(ViewCommands, ToolBoxCommandsEndOnTheSelectTool)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    ui::CDrawToolBox* box = f.frame().ToolBox();
    ASSERT_TRUE(box->isVisible());
    const auto button = [box](int id) { return box->findChild<QToolButton*>(QString("tool%1").arg(id)); };
    const struct {
        int command;
        bool modal; // a dialog of its own, cancelled
    } commands[] = {
        {cmd::kGrid, false},  {cmd::kPalette, false},          {cmd::kCursorPosition, false},
        {32771, false},       {cmd::kPictureProperties, true}, {cmd::kOpen, false},
        {cmd::kSave, false},  {cmd::kFullScreen, false},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        QTest::mouseClick(button(32786), Qt::LeftButton);
        ASSERT_EQ(f.view().m_tool, tool::kLine);
        ASSERT_EQ(box->CurrentTool(), 32786);
        if (c.modal)
            test::AnswerNextModal(false);
        QTest::mouseClick(button(c.command), Qt::LeftButton);
        EXPECT_EQ(f.view().m_tool, tool::kSelect);
        EXPECT_EQ(box->CurrentTool(), cmd::kSelect);
    }
}

// The two ways of loading a file into a window, given a file that another window shows: that
// window comes to the front, and both pictures stay as they were.
TEST(ViewCommands, APictureOpenInAnotherWindowIsActivatedNotLoadedTwice)
{
    for (const LoadWay& way : LoadWays()) {
        SCOPED_TRACE(way.what);
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        const auto a = WritePicture(f.project.graph() / "top.grap", 0, 1);
        const auto b = WritePicture(f.project.graph() / "unit1.grap", 1, 2);
        f.project.write("Project/tesklight.txt", "top:G\r\nunit1:G\r\n");
        CGraphicDoc* docB = f.app.OpenThroughEditor(b);
        CGraphicDoc* docA = f.app.OpenThroughEditor(a);
        ASSERT_TRUE(docA && docB);
        ASSERT_EQ(&f.doc(), docA);
        docA->SetModifiedFlag();
        const std::size_t open = f.app.Documents().size();

        way.load(f, b);
        EXPECT_EQ(f.app.Documents().size(), open);
        EXPECT_EQ(&f.doc(), docB) << "B's own window is active";
        EXPECT_EQ(docA->GetPathName(), a) << "the first window keeps its picture";
        EXPECT_EQ(docA->m_objects.size(), 1u);
        EXPECT_TRUE(docA->IsModified());
        EXPECT_EQ(docB->m_objects.size(), 2u);
        EXPECT_TRUE(f.log.asked.empty()) << "nothing to save: the first picture stays";
        EXPECT_EQ(f.project.read("Project/tesklight.txt"), "top:R\r\nunit1:R\r\n");

        // Closing B's window marks B closed, and A still open.
        f.frame().MdiArea()->currentSubWindow()->close();
        QTest::qWait(10);
        EXPECT_EQ(f.project.read("Project/tesklight.txt"), "top:R\r\nunit1:G\r\n");
        EXPECT_TRUE(f.log.shown.empty()) << f.log.texts().front();
    }
}

// A picture loaded through one window of two: the other window holds nothing of the picture before
// (an arrow key there moves nothing), and shows the loaded picture's background.
TEST(ViewCommands, APictureLoadedInOneOfTwoWindowsLeavesTheOtherNoStaleSelection)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    PictureHeader h;
    h.properties.backColour = 0x00FFFF;
    DrawObjectList list{std::make_shared<CSolidRect>(CRect{300, 300, 340, 340}, 0, 0xFF, 1)};
    list.back()->typeCode = 2;
    const auto other = f.project.graph() / "other.grap";
    writeFileAtomic(other, StorePicture(h, list));
    AddRect(f, {20, 20, 100, 80});
    f.doc().SetModifiedFlag(false);
    CGraphicView& first = f.view();
    f.frame().Dispatch(cmd::kWindowNew);
    CGraphicView& second = f.view();
    ASSERT_NE(&second, &first);
    QTest::mouseClick(&second, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_TRUE(second.m_currentObject);

    Activate(f, first);
    f.files.push_back(other);
    f.frame().Dispatch(cmd::kReadObjects);
    ASSERT_EQ(f.doc().GetPathName(), other);
    f.doc().SetModifiedFlag(false);

    Activate(f, second);
    QTest::keyClick(&second, Qt::Key_Right);
    EXPECT_FALSE(f.doc().IsModified()) << "nothing of the old picture is moved";
    EXPECT_EQ(f.doc().m_objects.front()->position, (CRect{300, 300, 340, 340}));
    EXPECT_EQ(second.m_backColor, 0x00FFFFu);
}

// Objects deleted from a picture before another picture is loaded into its window (through the
// layer table or "读入图元") are not taken back into the loaded one, in any window of it.
TEST(ViewCommands, UndeleteAfterALoadTakesNothingOfTheOldPicture)
{
    for (const LoadWay& way : LoadWays()) {
        SCOPED_TRACE(way.what);
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        WritePicture(f.project.graph() / "top.grap", 0, 1);
        const auto unit = WritePicture(f.project.graph() / "unit1.grap", 1, 2);
        AddRect(f, {20, 20, 100, 80});
        AddRect(f, {200, 20, 280, 80});
        CGraphicView& first = f.view();
        f.frame().Dispatch(cmd::kWindowNew);
        CGraphicView& second = f.view();
        // One object deleted in each window.
        const auto deleteAt = [&f](CGraphicView& view, QPoint at) {
            Activate(f, view);
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
            ASSERT_TRUE(view.m_currentObject);
            f.frame().Dispatch(cmd::kDelete);
        };
        deleteAt(second, QPoint(240, 50));
        deleteAt(first, QPoint(50, 50));
        ASSERT_TRUE(f.doc().m_objects.empty());
        f.frame().UpdateCommandUI();
        ASSERT_TRUE(f.frame().Action(cmd::kUndelete)->isEnabled());
        f.doc().SetModifiedFlag(false);

        way.load(f, unit);
        ASSERT_EQ(f.doc().GetPathName(), unit);
        for (CGraphicView* view : {&first, &second}) {
            Activate(f, *view);
            f.frame().UpdateCommandUI();
            EXPECT_FALSE(f.frame().Action(cmd::kUndelete)->isEnabled());
            f.frame().Dispatch(cmd::kUndelete);
            EXPECT_EQ(f.doc().m_objects.size(), 2u) << "the loaded picture's own objects only";
            EXPECT_FALSE(f.doc().IsModified());
        }
    }
}

// What a user does in one window: mouse steps, then keys, then commands (each enabled).
struct WindowInput {
    std::vector<test::Step> mouse;
    std::vector<int> keys;
    std::vector<int> commands;
};

WindowInput Input(std::vector<test::Step> mouse, std::vector<int> keys = {}, std::vector<int> commands = {})
{
    return {std::move(mouse), std::move(keys), std::move(commands)};
}

void PlayInWindow(GraphicFixture& f, CGraphicView& view, const WindowInput& input)
{
    Activate(f, view);
    for (const test::Step& step : input.mouse)
        test::Play(view, step);
    for (int key : input.keys)
        QTest::keyClick(&view, static_cast<Qt::Key>(key));
    for (int command : input.commands) {
        f.frame().UpdateCommandUI();
        ASSERT_TRUE(f.frame().Action(command)->isEnabled()) << command;
        f.frame().Dispatch(command);
    }
}

// Whether the view holds, as its current object or in its selection, an object that is not in its
// picture.
bool HoldsObjectsOutsideThePicture(const CGraphicView& view)
{
    const CGraphicDoc& doc = view.GetDocument();
    if (view.m_currentObject && !doc.ContainsObject(view.m_currentObject))
        return true;
    return std::ranges::any_of(view.m_selection, [&](const auto& o) { return !doc.ContainsObject(o.get()); });
}

// Two windows of one picture with the rectangles A (20, 20)-(100, 80) and B (140, 20)-(220, 80),
// drawn with the tool in the first: the first window made active.
struct TwoWindows {
    GraphicFixture f;
    CGraphicView* first = nullptr;
    CGraphicView* second = nullptr;

    bool start()
    {
        if (!f.start())
            return false;
        for (const CRect& r : {CRect{20, 20, 100, 80}, CRect{140, 20, 220, 80}}) {
            f.frame().Dispatch(32787); // "矩形"
            test::Play(f.view(), test::press(r.left, r.top));
            test::Play(f.view(), test::release(r.right, r.bottom));
        }
        first = &f.view();
        f.frame().Dispatch(cmd::kWindowNew);
        second = &f.view();
        Activate(f, *first);
        return second != first;
    }
};

// Objects chosen in the second window leave the picture through the first, in every way objects
// leave it: the second window lets go of them, so that its keys and commands act on nothing that
// is not in the picture (and touch no freed object).
TEST(ViewCommands, ObjectsThatLeaveThePictureInOneWindowAreLetGoOfInTheOther)
{
    using test::click;
    using test::press;
    using test::release;
    const std::vector<test::Step> areaAroundBoth{press(5, 5), release(300, 200)};
    struct Case {
        const char* what;
        WindowInput before; // in the first window
        WindowInput chosen; // in the second window
        WindowInput leave;  // in the first window
    };
    const Case cases[] = {
        {"删除", {}, Input({click(50, 50)}), Input({click(50, 50)}, {}, {cmd::kDelete})},
        {"the Delete key", {}, Input({click(50, 50)}), Input({click(50, 50)}, {Qt::Key_Delete})},
        {"剪切", {}, Input({click(50, 50)}), Input({click(50, 50)}, {}, {cmd::kCut})},
        {"撤消 of a paste", Input({click(50, 50)}, {}, {cmd::kCopy, cmd::kPaste}), Input({click(120, 100)}),
         Input({}, {}, {cmd::kUndo})},
        {"撤消 of a drawing", {}, Input({click(180, 50)}), Input({}, {}, {cmd::kUndo})},
        {"重复 of a deletion", Input({click(50, 50)}, {Qt::Key_Delete}, {cmd::kUndo}), Input({click(50, 50)}),
         Input({}, {}, {cmd::kRedo})},
        {"成组", {}, Input({click(50, 50)}), Input(areaAroundBoth, {}, {cmd::kGroup})},
        {"分裂", Input(areaAroundBoth, {}, {cmd::kGroup}), Input({click(50, 50)}),
         Input({click(50, 50)}, {}, {cmd::kUngroup})},
        // The Shift click takes the group out of the selection, which then no longer keeps it:
        // the ungrouping frees it while the second window's current object still points at it.
        {"分裂 of a group that is only the current object", Input(areaAroundBoth, {}, {cmd::kGroup}),
         Input({click(50, 50), click(50, 50, true)}), Input({click(50, 50)}, {}, {cmd::kUngroup})},
        {"存储图形", Input(areaAroundBoth, {}, {cmd::kGroup}), Input({click(50, 50)}),
         Input({}, {}, {cmd::kStoreLibraryGroup})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoWindows w;
        ASSERT_TRUE(w.start());
        GraphicFixture& f = w.f;
        PlayInWindow(f, *w.first, c.before);
        PlayInWindow(f, *w.second, c.chosen);
        ASSERT_TRUE(w.second->m_currentObject || !w.second->m_selection.empty());
        const std::size_t objectsBefore = f.doc().m_objects.size();
        f.files.push_back(f.project.home() / "symbol.dra"); // the file of "存储图形"
        PlayInWindow(f, *w.first, c.leave);
        ASSERT_NE(f.doc().m_objects.size(), objectsBefore) << "objects left the picture";

        EXPECT_FALSE(HoldsObjectsOutsideThePicture(*w.second));
        const Bytes picture = f.doc().StoreBytes();
        f.doc().SetModifiedFlag(false);
        Activate(f, *w.second);
        QTest::keyClick(w.second, Qt::Key_Right);
        QTest::keyClick(w.second, Qt::Key_Delete);
        f.frame().UpdateCommandUI();
        EXPECT_FALSE(f.doc().IsModified());
        EXPECT_TRUE(f.doc().StoreBytes() == picture) << "the picture is unchanged";
        EXPECT_TRUE(f.log.texts().empty()) << f.log.texts().front();
    }
}

// Objects still in the picture stay chosen in the other window: in its selection, and as its
// current object, which the arrow keys still move.
TEST(ViewCommands, ObjectsStillInThePictureStayChosenInTheOtherWindow)
{
    TwoWindows w;
    ASSERT_TRUE(w.start());
    GraphicFixture& f = w.f;
    const auto a = f.doc().m_objects[0], b = f.doc().m_objects[1];
    PlayInWindow(f, *w.second, Input({test::press(5, 5), test::release(300, 200)}));
    ASSERT_EQ(w.second->m_selection.size(), 2u);
    PlayInWindow(f, *w.first, Input({test::click(50, 50)}, {}, {cmd::kCut}));
    ASSERT_FALSE(f.doc().ContainsObject(a.get()));
    ASSERT_EQ(w.second->m_selection.size(), 1u);
    EXPECT_EQ(w.second->m_selection.front().get(), b.get());

    // A click on empty ground, then on B (a click inside the selection would move it, a step
    // of its own).
    PlayInWindow(f, *w.second, Input({test::click(300, 300), test::click(180, 50)}));
    PlayInWindow(f, *w.first, Input({}, {}, {cmd::kUndo}));
    ASSERT_TRUE(f.doc().ContainsObject(a.get())) << "the cut undone";
    EXPECT_EQ(w.second->m_currentObject, b.get());
    PlayInWindow(f, *w.second, Input({}, {Qt::Key_Right}));
    EXPECT_EQ(b->position, (CRect{141, 20, 221, 80}));
}

// The Delete key in one window, on a selection without a current object, while the other window
// has an object chosen (its selected flag set): the undo step holds what the key removed, and
// nothing else, so that the undo brings it back.
TEST(ViewCommands, DeleteKeyUndoneWhileTheOtherWindowHasAnObjectChosen)
{
    TwoWindows w;
    ASSERT_TRUE(w.start());
    GraphicFixture& f = w.f;
    const auto a = f.doc().m_objects[0], b = f.doc().m_objects[1];
    PlayInWindow(f, *w.second, Input({test::click(180, 50)}));
    PlayInWindow(f, *w.first, Input({test::click(50, 50, true)}));
    ASSERT_EQ(w.first->m_currentObject, nullptr);
    PlayInWindow(f, *w.first, Input({}, {Qt::Key_Delete}));
    ASSERT_TRUE(f.doc().m_objects == DrawObjectList{b}) << "A removed, B kept";
    PlayInWindow(f, *w.first, Input({}, {}, {cmd::kUndo}));
    EXPECT_TRUE(f.doc().m_objects == (DrawObjectList{b, a})) << "A back";
    EXPECT_TRUE(f.log.texts().empty()) << f.log.texts().front();
}

// A background changed in one of two windows of a picture: the autosave and "保存图元" from the
// other window keep it, however long that window was covered.
TEST(ViewCommands, ACoveredWindowKeepsTheNewBackgroundOfItsPicture)
{
    GraphicFixture f;
    const auto autosave = f.project.home() / "safety" / "KR7700.grap";
    std::filesystem::create_directories(autosave.parent_path());
    EnvVar setting("DCS_GRAPHIC_AUTOSAVE", autosave.string());
    ASSERT_TRUE(f.start());
    CGraphicDoc& doc = f.doc();
    AddRect(f, {20, 20, 100, 80});
    CGraphicView& first = f.view();
    f.frame().Dispatch(cmd::kWindowNew);
    CGraphicView& second = f.view();
    ASSERT_NE(&second, &first);
    QTest::qWait(20); // the second window painted with the old background
    Activate(f, first);

    f.colours.push_back(0x123456);
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& dlg = static_cast<CPictureSetDlg&>(d);
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.m_swatch.center());
    });
    f.frame().Dispatch(cmd::kPictureProperties);
    ASSERT_EQ(doc.m_backColor, 0x123456u);
    QTest::qWait(20);

    Activate(f, second);
    f.frame().AutosaveTimer()->stop();
    f.frame().OnAutosave();
    EXPECT_EQ(doc.m_backColor, 0x123456u);
    EXPECT_EQ(LoadPicture(readFile(autosave), PictureClassRegistry(), "KR7700.grap").header.properties.backColour,
              0x123456u);

    const auto copy = f.project.graph() / "copy.grap";
    f.files.push_back(copy);
    f.frame().Dispatch(cmd::kSaveObjects);
    EXPECT_EQ(LoadPicture(readFile(copy), PictureClassRegistry(), "copy.grap").header.properties.backColour,
              0x123456u);
}

} // namespace
} // namespace dcs::graphics
