// Dovo's start-up in a temporary project: the station choice, the title and the lock, the start-up
// refusals in their order, the rights, and the lock released when a later step fails.
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/station_select_dlg.h"
#include "dovo_fixture.h"
#include "platform/file/file.h"
#include "platform/ipc/program_window.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "platform/ui/single_instance.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

// Gives the row texts in list order, so a whole list can be compared in one check; an empty list
// gives an empty result.
QStringList items(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// The step is queued before start(), because start() returns only after the dialog has been
// answered. What the step sees is copied into offered and preset, which outlive the dialog and are
// checked afterwards.
TEST_F(DovoFixture, StartsOnTheStationChosenInTheDialog)
{
    ModalScript script;
    QStringList offered;
    QString preset;
    script.then([&](QWidget* w) {
        auto* dlg = qobject_cast<CStationSelectDlg*>(w);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("请选择站号"));
        offered = items(*dlg->stationList());
        const auto selected = dlg->stationList()->selectedItems();
        // Read before the row is changed below, so this is the selection the dialog opened with.
        // With nothing selected the string stays null and the check against "1" fails, instead of
        // front() being called on an empty list.
        preset = selected.isEmpty() ? QString() : selected.front()->text();
        // Rows count from 0: row 1 of 1, 3, 7 is station 3, which the title, the document and the
        // lock word must then show.
        dlg->stationList()->setCurrentRow(1);
        QTest::mouseClick(child<QPushButton>(dlg, "okButton"), Qt::LeftButton);
    });
    ASSERT_TRUE(start(std::nullopt));
    EXPECT_EQ(offered, (QStringList{"1", "3", "7"})) << "station 50 is never offered";
    EXPECT_EQ(preset, "1") << "the first station record is preset";
    EXPECT_EQ(title(), "DOVO图组态系统—3号站");
    EXPECT_EQ(doc().m_station, 3);
    // The lock words are indexed by station number less one, so station 3 has word 2 and station 7
    // word 6.
    EXPECT_EQ(project.lockWords()[2], 1);
    EXPECT_EQ(app->Rights(), 2);
    EXPECT_EQ(g_controllerHostAddress, "127.0.0.1");
    EXPECT_EQ(g_peerAddress, "127.0.0.255");
    EXPECT_TRUE(app->StatusMemory().isOpen());
    EXPECT_EQ(app->StatusMemory().size(), 50000u);
    EXPECT_EQ(ui::publishedClassName("Dovo"), "DovoMainFrame");
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(doc().m_pageTitles[0], "1:      ") << "the empty diagram of a station without a file";
}

TEST_F(DovoFixture, DoubleClickChoosesAndCancelEnds)
{
    ModalScript script;
    script.then([](QWidget* w) {
        auto* list = qobject_cast<CStationSelectDlg*>(w)->stationList();
        // Row 2 is station 7. The rectangle is in viewport coordinates, so the clicks go to the
        // viewport and not to the list itself.
        const QRect r = list->visualItemRect(list->item(2));
        // A double click arrives as a click followed by the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    });
    ASSERT_TRUE(start(std::nullopt));
    EXPECT_EQ(doc().m_station, 7);
    // The first run has to end before its released lock can be checked and before the second start
    // below.
    stop();
    EXPECT_EQ(project.lockWords()[6], 0) << "released at the end";

    script.then([](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "cancelButton"), Qt::LeftButton); });
    EXPECT_FALSE(start(std::nullopt));
    EXPECT_EQ(app->end(), CDovoApp::End::Refused);
    EXPECT_FALSE(app->MainFrame());
    // All 50 words are compared, so a cancelled choice may not leave a lock on any station.
    EXPECT_EQ(project.lockWords(), (std::array<std::int32_t, 50>{}));
}

TEST_F(DovoFixture, OpensTheStationsDiagram)
{
    // Written before the start, as the start-up itself loads the station's file.
    project.writeDiagram(3, "marker of station 3");
    ASSERT_TRUE(start(3));
    EXPECT_EQ(doc().TitleBlockText(1, 0), "marker of station 3");
    EXPECT_EQ(doc().m_loadedFromFile, 0) << "the view took the loaded page extent";
    // Loading fills in texts and page extent but must not count as an edit.
    EXPECT_EQ(doc().m_changed, 0);
}

// The refusals of the start-up, in the order of its steps, each with what it shows.
TEST_F(DovoFixture, RefusalsInTheirOrder)
{
    struct Case {
        const char* what;
        // Changes one thing in a project that is otherwise ready to start; it runs after
        // holdLauncher(), so it can undo part of that.
        std::function<void(DovoProject&)> arrange;
        // The beginnings of the expected messages, in order and complete in number. A missing user
        // name gives two, its own and the general refusal; an unknown user gives the refusal
        // alone.
        std::vector<std::string> messages;
    };
    const std::string launcher = "请先运行Ignivo.exe程序，再运行本程序！";
    const std::string refused = "用户名无效，不能使用DOVO图组态系统！";
    const Case cases[] = {
        {"no launcher key",
         [](DovoProject& p) {
             p.dropLauncher();
             std::filesystem::remove(registry::storeFile());
             p.setUserName("engineer");
         },
         {"qvReturnCode != ERROR_SUCCESS", launcher}},
        {"launcher flag Y but no window", [](DovoProject& p) { p.dropLauncher(); }, {launcher}},
        {"launcher flag N",
         [](DovoProject&) {
             // The launcher held by the loop is not dropped here, so the flag alone causes the
             // refusal.
             registry::Key::open(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
                 ->set("bIgnivoRun", std::string("N"));
         },
         {launcher}},
        {"no user name", [](DovoProject& p) { p.setUserName(std::nullopt); }, {"找不到该用户！", refused}},
        {"user not in the table", [](DovoProject& p) { p.setUserName("stranger"); }, {refused}},
        {"rights word 0", [](DovoProject& p) { p.setUserName("nobody"); }, {refused}},
        {"no user table",
         [](DovoProject& p) { std::filesystem::remove(p.home() / "Project" / "PassWord.psd"); }, {refused}},
        {"damaged user table",
         [](DovoProject& p) { p.writeFile("Project/PassWord.psd", std::string("\x05\x00\x00\x00\x03", 5)); },
         {"用户表文件已损坏：", refused}},
        {"no diagram folder", [](DovoProject& p) { std::filesystem::remove_all(p.fbd()); },
         {"路径错误，请设置工作路径!"}},
        {"station locked, never saved", [](DovoProject& p) { p.setLockWord(3, 1); },
         {"3号站正在进行组态，而且尚未保存，不能查看！"}},
        {"no Zalto.txt", [](DovoProject& p) { std::filesystem::remove(p.home() / "Zalto.txt"); },
         {"找不到虚拟DPU配置文件Zalto.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project for each case keeps one case's removed files and lock words from reaching
        // the next. The lock checks below read this project, not the fixture's.
        DovoProject p;
        p.holdLauncher();
        c.arrange(p);
        ScriptedLog l;
        const bool started = start(3, &l);
        EXPECT_FALSE(started);
        EXPECT_EQ(app->end(), CDovoApp::End::Refused);
        EXPECT_FALSE(app->MainFrame());
        const auto texts = l.texts();
        // Equal counts make the indexing below valid, and show that the start-up stopped at the
        // refusal without going on to report later problems.
        ASSERT_EQ(texts.size(), c.messages.size());
        // Only the beginning is compared, since a message may go on with details: "用户表文件已损坏："
        // stands for whatever follows the colon too.
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].substr(0, c.messages[i].size()), c.messages[i]);
        if (std::string(c.what) == "no Zalto.txt") {
            EXPECT_EQ(p.lockWords()[2], 0) << "the lock taken before is released";
        }
        if (std::string(c.what) == "station locked, never saved") {
            EXPECT_EQ(p.lockWords()[2], 1) << "another instance's lock stays";
        }
        // Ends the application while its project still exists; p is destroyed at the end of this
        // pass.
        stop();
    }
}

TEST_F(DovoFixture, RightsDecideEditing)
{
    project.setUserName("viewer");
    ASSERT_TRUE(start(3));
    EXPECT_EQ(app->Rights(), 1);
    // Marked as changed first, so that the disabled save command can come only from the viewer's
    // rights and not from an unchanged document.
    doc().SetChanged(1);
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().Action(57603)->isEnabled()) << "viewing only: no saving";
    stop();

    project.setUserName("engineer");
    ASSERT_TRUE(start(3));
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().Action(57603)->isEnabled()) << "nothing changed yet";
    // Same user and same command as just before: only the change mark differs, and it alone
    // enables saving.
    doc().SetChanged(1);
    frame().UpdateCommandUI();
    EXPECT_TRUE(frame().Action(57603)->isEnabled());
    doc().SetChanged(0);
}

TEST_F(DovoFixture, ReadOnlyWhenAnotherInstanceConfiguresTheStation)
{
    // The diagram must exist for the question to be asked; a locked station without a file is
    // refused outright, as in RefusalsInTheirOrder.
    project.writeDiagram(3);
    // Setting the word by hand plays the other instance, so no second process is needed.
    project.setLockWord(3, 1);
    log.answers = {Answer::No};
    EXPECT_FALSE(start(3));
    EXPECT_EQ(log.asked.at(0).text, "3号站正在进行组态，是否以只读方式打开?");
    EXPECT_EQ(log.asked.at(0).caption, "DOVO图组态");
    stop();

    log.answers = {Answer::Yes};
    ASSERT_TRUE(start(3));
    EXPECT_EQ(g_readOnly, 1);
    stop();
    EXPECT_EQ(project.lockWords()[2], 1) << "a read-only instance leaves the other's lock alone";
}

// A point database that cannot be read is told in Chinese, naming the file; the reader's English
// account of it stays on standard error.
TEST_F(DovoFixture, APointDatabaseThatCannotBeReadIsToldNamingIt)
{
    const std::filesystem::path rdb = project.home() / "Project" / "DataBase" / "Rdb_e.rdb";
    // The intact file is read once, before the loop overwrites it, so that the "cut short" row is
    // the true first half of a real database.
    const Bytes whole = readFile(rdb);
    const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"empty", {}},
        {"cut short", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2))},
        {"not a point database", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'd', 'b'}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row replaces the whole file, so nothing has to be restored between passes.
        writeFileAtomic(rdb, row.bytes);
        ScriptedLog l;
        // The result is left unchecked: an unreadable point database is reported but does not by
        // itself refuse the start, and only the first message matters here.
        start(3, &l);
        ASSERT_FALSE(l.texts().empty());
        EXPECT_EQ(l.texts()[0], "测点数据库不能读取：点数据库文件" + rdb.string() + "不完整或已损坏，不能读取。");
        stop();
    }
}

TEST_F(DovoFixture, DamagedDiagramEndsTheStartWithoutALock)
{
    project.writeFile("Project/Fbd/dovo_3.fbd", "not a diagram");
    EXPECT_FALSE(start(3));
    // Exactly one message is expected, and the assertion also guards the indexing below.
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_NE(log.shown[0].text.find("图文件不能读取"), std::string::npos);
    EXPECT_NE(log.shown[0].text.find("dovo_3.fbd"), std::string::npos);
    EXPECT_EQ(project.lockWords()[2], 0);
}

} // namespace
