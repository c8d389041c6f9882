// Dialog 195 and "文件合并" through their widgets in a temporary project: the texts, what the buttons
// enable with 0, 1 and 2 files, the tree started in a current folder below a hidden folder, adding and removing by double-clicks, the result rows of a merge,
// the files that are gone or damaged, Cancel and the close box, and the table saved first.
#include "platform/file/file.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/relations/tests/relation_rows.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/folder_tree_ctrl.h"
#include "simulator/ui/merge_file_dlg.h"
#include "simulator/ui/tests/frame_fixture.h"

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;

// Builds a table from the given rows and stores it through the same calls the program's own tables
// go through. An empty list would give a file with no relations.
void writeTable(const fs::path& file, std::initializer_list<testing::RelationRow> relations)
{
    RelationTable t;
    for (const auto& r : relations)
        testing::addRelation(t, r);
    writeFileAtomic(file, storeRelationTable(t, "RDB_E.rdb"));
}

// Each test gets a fresh project with two table files on disk and one open dialog. Results can be
// read at three places that must agree: the dialog's own result list, the document's
// m_listRelation, and the relation view of the main window.
class MergeFileDialog : public testing::FrameFixture {
protected:
    void SetUp() override
    {
        // Comes first because the folder below needs the project and the dialog is built on the
        // session and the frame.
        start();
        folder = project.home() / "tables";
        fs::create_directories(folder);
        // The project's points: AI 10 FW_FLOW, DI 40 PUMP_RUN, DO 60 PUMP_CMD; simulator analog
        // 1 FW_FLOW, 4 SPARE, digital 2 PUMP_CMD.
        writeTable(folder / "a.rst", {{"FW_FLOW", 'a', 10, "FW_FLOW", 'A', 1}, {"PUMP_CMD", 'D', 60, "PUMP_CMD", 'D', 2}});
        // b.rst repeats both relations of a.rst and puts a DI fed by an analog point between them.
        // Merged after a.rst, it gives two duplicates and one type mismatch: 2 + 3 = 5 relations
        // read, 3 kept.
        writeTable(folder / "b.rst", {{"FW_FLOW", 'a', 10, "FW_FLOW", 'A', 1},
                                      {"PUMP_RUN", 'd', 40, "SPARE", 'A', 4},
                                      {"PUMP_CMD", 'D', 60, "PUMP_CMD", 'D', 2}});
        dialog = std::make_unique<CMergeFileDlg>(*session, frame.get());
        dialog->show();
        // The double-clicks and the column widths depend on a laid-out window, so no test starts
        // before the dialog is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override
    {
        // The dialog was built on the session and the frame, so it has to go before the base
        // fixture takes them down. Left to the member's destructor, it would go only after
        // TearDown had finished.
        dialog.reset();
        FrameFixture::TearDown();
    }
    // The full path as text, the form in which both the tree takes a selection and the file list
    // shows its lines.
    QString path(const char* name) const { return QString::fromStdString((folder / name).string()); }
    // Adds a file as a user does, by selecting it in the tree and pressing the button. A failed
    // ASSERT leaves just this helper, and the calling test runs on.
    void add(const char* name)
    {
        ASSERT_TRUE(dialog->tree()->SetSelPath(path(name)));
        dialog->addButton()->click();
    }
    QStringList files() const
    {
        QStringList f;
        for (int i = 0; i < dialog->fileList()->count(); ++i)
            f << dialog->fileList()->item(i)->text();
        return f;
    }
    // Joins the cells of a row with '|' so that a whole row compares as one string. The merge has
    // to fill each cell with an item, since item() returns null for an empty one and is
    // dereferenced here.
    QStringList resultRows() const
    {
        QStringList rows;
        const QTableWidget* t = dialog->resultList();
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << t->item(r, c)->text();
            rows << cells.join('|');
        }
        return rows;
    }
    // The rows shown by the main window, not by the dialog; they tell whether the views followed a
    // change of the document.
    QStringList relationRows() const { return testing::rowTexts(frame->views().relation->model()); }
    void doubleClick(QAbstractItemView* view, const QModelIndex& index)
    {
        // An index outside the visible part has a rectangle outside the viewport, and the click
        // would miss it, so the view scrolls first.
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    fs::path folder;
    // Held by pointer so that a test can drop the dialog early, as the one for the command does.
    std::unique_ptr<CMergeFileDlg> dialog;
};

TEST_F(MergeFileDialog, TextsAndTheButtonsEnabledByTheNumberOfFiles)
{
    // All texts go into one list, kind by kind, and are compared in one go. Within a kind the
    // order is the one findChildren returns, so a reordering of the widgets fails here as well as
    // a changed text.
    QStringList texts{dialog->windowTitle()};
    for (const auto* g : dialog->findChildren<QGroupBox*>())
        texts << g->title();
    // Both radio pairs carry the same two texts; the object name alone tells 1024 from 1026 and
    // 1025 from 1027.
    for (const auto* r : dialog->findChildren<QRadioButton*>())
        texts << r->objectName() + "=" + r->text();
    for (const auto* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    for (const auto* b : dialog->findChildren<QPushButton*>())
        texts << b->text();
    for (int c = 0; c < dialog->resultList()->columnCount(); ++c)
        texts << dialog->resultList()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(texts, (QStringList{"合并文件设置对话框", "仿真机侧点确认", "DCS侧点确认", "合并进度",
                                  "radio1024=按点名", "radio1025=按索引号", "radio1026=按点名", "radio1027=按索引号",
                                  "选择需要合并的文件：", "已经选择的需要合并的文件", "选入>", "<删除", "开始合并",
                                  "取消合并", "SIM点名", "SIM类型", "方向", "DCS点名", "DCS类型", "错误类型"}));
    EXPECT_TRUE(dialog->radio(1024)->isChecked());
    EXPECT_TRUE(dialog->radio(1026)->isChecked());
    EXPECT_TRUE(dialog->mergeButton()->isDefault());
    // The tree starts at the current folder.
    EXPECT_EQ(dialog->m_strPath, QDir::currentPath());

    // The steps build on each other: each starts with the files the one before left. Removing
    // needs at least one file, merging at least two.
    struct Step {
        const char* what;
        std::function<void()> act;
        int files;
        bool remove, merge;
    } steps[] = {
        {"none", [] {}, 0, false, false},
        {"one", [&] { add("a.rst"); }, 1, true, false},
        {"two", [&] { add("b.rst"); }, 2, true, true},
        {"one removed", [&] { dialog->removeButton()->click(); }, 1, true, false},
        {"none left", [&] {
             dialog->fileList()->setCurrentRow(0);
             dialog->removeButton()->click();
         }, 0, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(dialog->fileList()->count(), s.files);
        EXPECT_EQ(dialog->removeButton()->isEnabled(), s.remove);
        EXPECT_EQ(dialog->mergeButton()->isEnabled(), s.merge);
    }
}

// Started in a folder below a hidden one (a build under "~/.cache", say), the tree still starts at
// the current folder, and a table there can be added.
TEST_F(MergeFileDialog, TheTreeStartsInACurrentFolderBelowAHiddenFolder)
{
    // The leading dot makes ".cache" a hidden folder on Unix, so a tree that leaves hidden folders
    // out would have no path down to "work".
    const fs::path work = project.home() / ".cache" / "work";
    fs::create_directories(work);
    fs::copy_file(folder / "a.rst", work / "a.rst");
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. It is changed just for the construction of
    // the second dialog and put back at once, so that the checks and later tests run in the old
    // one.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(work.string())));
    CMergeFileDlg started(*session, frame.get());
    QDir::setCurrent(before);
    // The system reports the current folder with symbolic links resolved. Without canonical() the
    // comparison would fail where the temporary folder is reached through a link.
    const QString workPath = QString::fromStdString(fs::canonical(work).string());
    EXPECT_EQ(started.m_strPath, workPath);
    ASSERT_TRUE(started.tree()->currentItem());
    EXPECT_EQ(started.tree()->GetFullPath(started.tree()->currentItem()), workPath);
    ASSERT_TRUE(started.tree()->SetSelPath(workPath + "/a.rst"));
    started.addButton()->click();
    ASSERT_EQ(started.fileList()->count(), 1);
    EXPECT_EQ(started.fileList()->item(0)->text(), workPath + "/a.rst");
}

TEST_F(MergeFileDialog, AddingAndRemovingByButtonsAndDoubleClicks)
{
    // A double-click on a leaf of the tree adds it; one in the list removes the line.
    ASSERT_TRUE(dialog->tree()->SetSelPath(path("a.rst")));
    QTreeWidgetItem* leaf = dialog->tree()->currentItem();
    doubleClick(dialog->tree(), dialog->tree()->indexFromItem(leaf));
    EXPECT_EQ(files(), QStringList{path("a.rst")});
    // The same path a second time is refused with a message, and the list keeps its one line.
    add("a.rst");
    EXPECT_EQ(log.texts().back(), "该文件已经选入!");
    doubleClick(dialog->fileList(), dialog->fileList()->model()->index(0, 0));
    EXPECT_TRUE(files().isEmpty());
    // With an empty list the button is disabled, and click() on a disabled button does nothing.
    // Enabling it by hand is the way to reach the message for a removal without a chosen line.
    dialog->removeButton()->setEnabled(true);
    dialog->removeButton()->click();
    EXPECT_EQ(log.texts().back(), "请选择一个要从合并文件列表里移除的文件!");

    // A folder is no file.
    ASSERT_TRUE(dialog->tree()->SetSelPath(QString::fromStdString(folder.string())));
    dialog->addButton()->click();
    EXPECT_EQ(log.texts().back(), "请选中需要合并的文件!");
    EXPECT_TRUE(files().isEmpty());

    // Another ending: added only after Yes.
    writeFileAtomic(folder / "notes.txt", std::string("x"));
    // The file was written while the dialog was open, so the tree must also find files that were
    // not there when it was built. The log's default answer is not Yes at this point, hence
    // nothing is added.
    add("notes.txt");
    EXPECT_EQ(log.texts().back(), "不是rst文件,是否继续?");
    EXPECT_TRUE(files().isEmpty());
    log.setDefaultAnswer(Answer::Yes);
    add("notes.txt");
    EXPECT_EQ(files(), QStringList{path("notes.txt")});
}

TEST_F(MergeFileDialog, MergeShowsEveryFindingAndCancelLeavesNoRow)
{
    add("a.rst");
    add("b.rst");
    dialog->mergeButton()->click();
    // The second FW_FLOW finds its DCS point already fed and the second PUMP_CMD its simulator
    // point already written, so both are dropped. The mismatch of SPARE and PUMP_RUN is a warning,
    // and that relation stays.
    EXPECT_EQ(resultRows(), (QStringList{
                                 "FW_FLOW|模拟量|--->|FW_FLOW|AI|DCS数据点已经有输入连接",
                                 "SPARE|模拟量|--->|PUMP_RUN|DI|类型不匹配(警告类型)",
                                 "PUMP_CMD|数字量|<---|PUMP_CMD|DO|SIM数据点已经有输入连接",
                             }));
    // The progress counts the relations read, 2 from a.rst and 3 from b.rst, not the 3 that
    // remain.
    EXPECT_EQ(dialog->progressBar()->value(), 5);
    EXPECT_EQ(dialog->progressBar()->maximum(), 5);
    EXPECT_EQ(session->doc().m_listRelation.GetCount(), 3u);
    EXPECT_EQ(relationRows().size(), 3);
    // The columns fill the list's width exactly; the names take at least a sixth of it.
    const QHeaderView* header = dialog->resultList()->horizontalHeader();
    // The header may reach its final width only after further layout events, so the check waits
    // instead of comparing at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return header->length() == dialog->resultList()->viewport()->width(); }));
    EXPECT_GE(header->sectionSize(0), dialog->resultList()->viewport()->width() / 6);

    // Merging again starts over from an empty table.
    dialog->mergeButton()->click();
    // Were the first result kept, the relations of a.rst would now count as duplicates too, and
    // the list would show more than three findings.
    EXPECT_EQ(session->doc().m_listRelation.GetCount(), 3u);
    EXPECT_EQ(resultRows().size(), 3);

    dialog->cancelButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(session->doc().m_listRelation.IsEmpty());
    EXPECT_TRUE(relationRows().isEmpty());
    // Emptying the table is not enough: the input marks set for FW_FLOW and for digital point 2,
    // PUMP_CMD, must be released, or both points would still count as taken.
    EXPECT_EQ(session->doc().m_listAI.GetAt(0)->bHasInput, 0);
    EXPECT_EQ(session->doc().m_simDigitalHasInput[2], 0);
}

TEST_F(MergeFileDialog, GoneOrDamagedFilesMergeNothing)
{
    add("a.rst");
    add("b.rst");
    dialog->mergeButton()->click();
    ASSERT_EQ(session->doc().m_listRelation.GetCount(), 3u);
    fs::remove(folder / "b.rst");
    dialog->mergeButton()->click();
    // The missing file leaves the list during the merge. One file remains, too few to merge, so
    // the button is disabled and the result of the first merge is gone too.
    EXPECT_EQ(files(), QStringList{path("a.rst")});
    EXPECT_FALSE(dialog->mergeButton()->isEnabled());
    EXPECT_TRUE(session->doc().m_listRelation.IsEmpty());
    EXPECT_TRUE(relationRows().isEmpty());
    EXPECT_EQ(resultRows().size(), 0);
    EXPECT_EQ(session->doc().m_listAI.GetAt(0)->bHasInput, 0);

    const Bytes good = readFile(folder / "a.rst");
    // A damaged file is made by cutting the last 200 bytes off a good one. The table must be
    // longer than that, as the unsigned subtraction would wrap around otherwise.
    writeFileAtomic(folder / "b.rst", ByteView(good.data(), good.size() - 200));
    add("b.rst");
    dialog->mergeButton()->click();
    EXPECT_NE(log.texts().back().find("文件“" + (folder / "b.rst").string() + "”不能读取，合并没有进行!"),
              std::string::npos);
    EXPECT_TRUE(session->doc().m_listRelation.IsEmpty());
    EXPECT_TRUE(relationRows().isEmpty());
    EXPECT_EQ(resultRows().size(), 0);
}

TEST_F(MergeFileDialog, TheCloseBoxEndsWithOk)
{
    add("a.rst");
    add("b.rst");
    dialog->mergeButton()->click();
    dialog->close();
    // A plain QDialog is rejected when closed. This one ends as accepted, so the merged table
    // stays and the document counts as modified, unlike after Cancel.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(session->doc().m_listRelation.GetCount(), 3u);
    EXPECT_TRUE(session->doc().IsModified());
}

TEST_F(MergeFileDialog, TheCommandSavesTheTableFirstAndStopsWhenItIsNotSaved)
{
    // The command opens a dialog of its own; the fixture's is dropped so that there is just one of
    // this type.
    dialog.reset();
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    session->doc().SetModifiedFlag(true);
    // Untitled: the save asks for a file; cancelled, nothing is dropped.
    frame->setFileDialogRunner([](const FileDialogRequest&) { return std::optional<fs::path>(); });
    trigger(cmd::kMergeFiles);
    EXPECT_EQ(session->doc().m_listRelation.GetCount(), 1u);

    const fs::path saved = folder / "saved.rst";
    frame->setFileDialogRunner([&](const FileDialogRequest&) { return std::optional<fs::path>(saved); });
    bool shown = false;
    // The callback has to be registered before the command is triggered, because it acts on the
    // dialog while that is open. It finds the table already emptied, before any merge.
    testing::whenModalShown<CMergeFileDlg>([&](CMergeFileDlg* d) {
        shown = true;
        EXPECT_TRUE(session->doc().m_listRelation.IsEmpty());
        d->close();
    });
    trigger(cmd::kMergeFiles);
    // The checks inside the callback would be skipped silently if the dialog never opened; this
    // flag turns that into a failure.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(relationRows().isEmpty());
    EXPECT_TRUE(frame->documentPath().empty()) << "the merged table is a new one, not saved.rst";
}

} // namespace
} // namespace dcs::simulator
