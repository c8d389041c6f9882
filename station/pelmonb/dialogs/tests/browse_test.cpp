// PelmonB's picture browser on a fixture project: only picture files are listed, the chosen one
// is taken by OK, no entry is shown as chosen unless it is, and a missing picture folder is said
// and leaves the list empty.
#include "platform/file/file.h"
#include "station/pelmonb/dialogs/background_browse_dlg.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace dcs::station::pelmonb {
namespace {

std::filesystem::path Home(const QTemporaryDir& dir)
{
    return dir.path().toStdString();
}

QStringList Items(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

void Touch(const std::filesystem::path& file)
{
    writeFileAtomic(file, std::string_view("x"));
}

TEST(PelmonBrowse, ListsOnlyPicturesAndTakesTheChosenOne)
{
    QTemporaryDir dir;
    const auto graph = Home(dir) / "PROJECT" / "graph"; // found without regard to case
    std::filesystem::create_directories(graph / "folder.grap");
    for (const char* name : {"总貌图.grap", "b.grap", "A.GRAP", "pump.wnd", "b.grap.bak", "old.grapx", "grap"})
        Touch(graph / name);

    CBackgroundBrowseDlg dlg(Home(dir));
    EXPECT_EQ(dlg.windowTitle(), "底图浏览：");
    EXPECT_EQ(dlg.findChild<QListWidget*>(QString::number(kBrowseListId)), dlg.List());
    EXPECT_EQ(dlg.findChild<QPushButton*>(QString::number(ui::IDOK))->text(), "确定");
    EXPECT_EQ(dlg.findChild<QPushButton*>(QString::number(ui::IDCANCEL))->text(), "取消");

    {
        ui::test::ModalScript script;
        script.Then([&dlg](QWidget&) {
            EXPECT_EQ(Items(*dlg.List()), (QStringList{"A.GRAP", "b.grap", "总貌图.grap"}));
            dlg.List()->setCurrentRow(2);
            QTest::mouseClick(dlg.findChild<QPushButton*>(QString::number(ui::IDOK)), Qt::LeftButton);
        });
        ASSERT_EQ(dlg.DoModal(), ui::IDOK);
        EXPECT_EQ(dlg.m_fileName, "总貌图.grap");
        EXPECT_TRUE(script.messages.empty());
    }
    // The view keeps its browser: the next time the list is read again, and OK without a choice
    // gives no name.
    std::filesystem::remove(graph / "b.grap");
    {
        ui::test::ModalScript script;
        script.Then([&dlg](QWidget&) {
            EXPECT_EQ(Items(*dlg.List()), (QStringList{"A.GRAP", "总貌图.grap"}));
            QTest::mouseClick(dlg.findChild<QPushButton*>(QString::number(ui::IDOK)), Qt::LeftButton);
        });
        ASSERT_EQ(dlg.DoModal(), ui::IDOK);
        EXPECT_EQ(dlg.m_fileName, "");
    }
    ui::test::ModalScript script;
    script.Cancel();
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
}

// The list shows no entry as chosen until the operator chooses one (the entry the list takes as
// its current one on the focus is not chosen); the chosen one is the name OK takes, the keys choose
// as the pointer does, and an entry chosen away leaves none shown.
TEST(PelmonBrowse, ShowsAnEntryAsChosenOnlyWhenItIs)
{
    QTemporaryDir dir;
    const auto graph = Home(dir) / "Project" / "Graph";
    std::filesystem::create_directories(graph);
    for (const char* name : {"a.grap", "b.grap", "c.grap"})
        Touch(graph / name);
    std::unique_ptr<CBackgroundBrowseDlg> dlg;
    QListWidget* list = nullptr;
    // The list's current entry is drawn as chosen: it is none or the chosen one.
    const auto shown = [&list] {
        const QListWidgetItem* current = list->currentItem();
        return current ? current->text() : QString();
    };
    const auto chosen = [&list] {
        const auto items = list->selectedItems();
        return items.size() == 1 ? items.front()->text() : QString();
    };
    const auto ok = [&dlg] { QTest::mouseClick(dlg->findChild<QPushButton*>(QString::number(ui::IDOK)), Qt::LeftButton); };
    struct Case {
        const char* what;
        std::function<void()> act;
        QString name;
    };
    const std::vector<Case> cases = {
        {"opened", [] {}, ""},
        {"down key", [&] { QTest::keyClick(list, Qt::Key_Down); }, "a.grap"},
        {"down key twice", [&] { QTest::keyClick(list, Qt::Key_Down); QTest::keyClick(list, Qt::Key_Down); }, "b.grap"},
        {"clicked", [&] {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
         }, "c.grap"},
        {"clicked, then chosen away", [&] {
             const QPoint at = list->visualItemRect(list->item(1)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlg = std::make_unique<CBackgroundBrowseDlg>(Home(dir));
        list = dlg->List();
        ui::test::ModalScript script;
        script.Then([&](QWidget&) {
            EXPECT_TRUE(QTest::qWaitFor([&list] { return list->hasFocus(); }, 5000)) << "the list has the focus";
            c.act();
            EXPECT_EQ(shown(), c.name) << "the entry drawn as the list's current one";
            EXPECT_EQ(chosen(), c.name);
            ok();
        });
        ASSERT_EQ(dlg->DoModal(), ui::IDOK);
        EXPECT_EQ(QString::fromStdString(dlg->m_fileName), c.name);
        EXPECT_EQ(script.Left(), 0u);
    }
}

TEST(PelmonBrowse, AMissingPictureFolderIsSaid)
{
    QTemporaryDir dir;
    std::filesystem::create_directories(Home(dir) / "Project");
    CBackgroundBrowseDlg dlg(Home(dir));
    const auto before = std::filesystem::current_path();
    ui::test::ModalScript script;
    script.Ok().Then([&dlg](QWidget&) {
        EXPECT_EQ(dlg.List()->count(), 0);
        dlg.reject();
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(script.messages, std::vector<std::string>{"路径错误，请检查!"});
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(ListPictureFiles(Home(dir) / "Project" / "Graph"), std::nullopt);
}

} // namespace
} // namespace dcs::station::pelmonb
