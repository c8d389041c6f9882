// The folder tree on a temporary folder: folders before files, each sorted without regard to letter
// case, placeholders only where something lies below, a folder read again when expanded again,
// hidden names listed and opened like any other, and a path selected by walking and expanding down
// to it, through hidden folders too.
#include "simulator/ui/folder_tree_ctrl.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) { QFile(QString::fromStdString(file.string())).open(QIODevice::WriteOnly); }

QStringList childTexts(const QTreeWidgetItem* item)
{
    if (!item)
        return {"<no such item>"};
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << (CFolderTreeCtrl::isPlaceholder(item->child(i)) ? QString("<placeholder>") : item->child(i)->text(0));
    return texts;
}

const QTreeWidgetItem* child(const QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text)
            return item->child(i);
    return nullptr;
}

// root/ a_dir/inner/, B_dir/x.rst, c_dir/.only_hidden, .hid_dir/h.rst, Zeta.rst, alpha.txt, .hidden
class FolderTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("nexlo_tree_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "a_dir" / "inner");
        fs::create_directories(root / "B_dir");
        fs::create_directories(root / "c_dir");
        fs::create_directories(root / ".hid_dir");
        touch(root / "B_dir" / "x.rst");
        touch(root / ".hid_dir" / "h.rst");
        touch(root / "c_dir" / ".only_hidden");
        touch(root / "Zeta.rst");
        touch(root / "alpha.txt");
        touch(root / ".hidden");
        top = QString::fromStdString(root.string());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    QString top;
    CFolderTreeCtrl tree;
};

TEST_F(FolderTree, FoldersFirstCaseInsensitivePlaceholdersOnlyWhereSomethingLiesBelow)
{
    ASSERT_TRUE(tree.DisplayTree(top, true));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* t = tree.topLevelItem(0);
    EXPECT_EQ(t->text(0), top);
    EXPECT_EQ(childTexts(t),
              (QStringList{".hid_dir", "a_dir", "B_dir", "c_dir", ".hidden", "alpha.txt", "Zeta.rst"}));
    EXPECT_EQ(childTexts(child(t, "a_dir")), QStringList{"<placeholder>"});
    EXPECT_EQ(childTexts(child(t, "B_dir")), QStringList{"<placeholder>"});
    EXPECT_EQ(childTexts(child(t, ".hid_dir")), QStringList{"<placeholder>"});
    EXPECT_TRUE(childTexts(child(t, "c_dir")).isEmpty()) << "a hidden file gives no expand button";
    EXPECT_EQ(tree.GetFullPath(child(t, "Zeta.rst")), top + "/Zeta.rst");
    EXPECT_FALSE(child(t, "a_dir")->icon(0).isNull());

    // Without files: a folder holding only files has nothing to show.
    ASSERT_TRUE(tree.DisplayTree(top, false));
    t = tree.topLevelItem(0);
    EXPECT_EQ(childTexts(t), (QStringList{".hid_dir", "a_dir", "B_dir", "c_dir"}));
    EXPECT_EQ(childTexts(child(t, "a_dir")), QStringList{"<placeholder>"});
    EXPECT_TRUE(childTexts(child(t, "B_dir")).isEmpty());
    EXPECT_TRUE(childTexts(child(t, ".hid_dir")).isEmpty());

    // A start folder that does not exist.
    EXPECT_FALSE(tree.DisplayTree(top + "/nope", true));
    EXPECT_EQ(tree.lastError(), CFolderTreeCtrl::kNoFileInfo);
}

TEST_F(FolderTree, ExpandingReadsTheFolderAgain)
{
    ASSERT_TRUE(tree.DisplayTree(top, true));
    QTreeWidgetItem* b = const_cast<QTreeWidgetItem*>(child(tree.topLevelItem(0), "B_dir"));
    tree.expandItem(b);
    EXPECT_EQ(childTexts(b), QStringList{"x.rst"});
    touch(root / "B_dir" / "W.rst");
    tree.collapseItem(b);
    EXPECT_EQ(childTexts(b), QStringList{"<placeholder>"});
    tree.expandItem(b);
    EXPECT_EQ(childTexts(b), (QStringList{"W.rst", "x.rst"}));
}

TEST_F(FolderTree, SelectingAPathExpandsEveryFolderOnTheWay)
{
    ASSERT_TRUE(tree.DisplayTree(QString(), true));
    ASSERT_GE(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "/");
    EXPECT_EQ(tree.GetFullPath(tree.topLevelItem(0)), "/");
    if (QDir::homePath() != "/") {
        ASSERT_EQ(tree.topLevelItemCount(), 2);
        EXPECT_EQ(tree.topLevelItem(1)->text(0), QDir::homePath());
    }

    ASSERT_TRUE(tree.SetSelPath(top + "/B_dir/x.rst"));
    ASSERT_TRUE(tree.currentItem());
    EXPECT_EQ(tree.GetFullPath(tree.currentItem()), top + "/B_dir/x.rst");
    EXPECT_TRUE(tree.currentItem()->parent()->isExpanded());

    // Names compare exactly: another letter case is another (missing) path.
    EXPECT_FALSE(tree.SetSelPath(top + "/b_dir/x.rst"));
    EXPECT_FALSE(tree.SetSelPath("relative/path"));
}

// A hidden folder is opened like any other, and a path through hidden folders (a table under
// "~/.cache", say) down to its end.
TEST_F(FolderTree, HiddenFoldersAreOpenedAndWalkedThrough)
{
    ASSERT_TRUE(tree.DisplayTree(top, true));
    QTreeWidgetItem* hidden = const_cast<QTreeWidgetItem*>(child(tree.topLevelItem(0), ".hid_dir"));
    ASSERT_TRUE(hidden);
    tree.expandItem(hidden);
    EXPECT_EQ(childTexts(hidden), QStringList{"h.rst"});
    EXPECT_EQ(tree.GetFullPath(hidden->child(0)), top + "/.hid_dir/h.rst");

    fs::create_directories(root / ".hid_dir" / "work" / ".deeper" / "tables");
    touch(root / ".hid_dir" / "work" / "t.rst");
    for (const bool files : {true, false}) {
        SCOPED_TRACE(files ? "with files" : "folders only");
        ASSERT_TRUE(tree.DisplayTree(QString(), files));
        for (const QString& path : {top + "/.hid_dir", top + "/.hid_dir/work", top + "/.hid_dir/work/.deeper/tables"}) {
            ASSERT_TRUE(tree.SetSelPath(path)) << path.toStdString();
            ASSERT_TRUE(tree.currentItem());
            EXPECT_EQ(tree.GetFullPath(tree.currentItem()), path);
        }
        ASSERT_TRUE(tree.SetSelPath(top + "/.hid_dir/work/t.rst"));
        EXPECT_EQ(tree.GetFullPath(tree.currentItem()), files ? top + "/.hid_dir/work/t.rst" : top + "/.hid_dir/work");
    }
}

} // namespace
} // namespace dcs::simulator
