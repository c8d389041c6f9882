// Tree items in a tree widget.
#include "diagram/ui/tree_items_widget.h"

namespace dcs::diagram {

namespace {

// Walks depth first, parent before children; an empty child list ends the recursion.
void AddChildren(QTreeWidgetItem& parent, const std::vector<TreeItem>& children)
{
    for (const TreeItem& c : children) {
        // The constructor appends the item to its parent, which then owns it, so siblings keep the
        // vector's order and nothing is deleted here.
        auto* item = new QTreeWidgetItem(&parent, QStringList{QString::fromStdString(c.text)});
        AddChildren(*item, c.children);
    }
}

} // namespace

void FillTree(QTreeWidget& tree, const std::vector<TreeItem>& items)
{
    tree.clear();
    for (const TreeItem& top : items) {
        auto* item = new QTreeWidgetItem(&tree, QStringList{QString::fromStdString(top.text)});
        AddChildren(*item, top.children);
    }
}

// Copies column 0 and the whole subtree by recursion, so the result stays valid after a later
// clear of the widget.
TreeItem TreeItemOf(const QTreeWidgetItem& item)
{
    TreeItem t{item.text(0).toStdString(), {}};
    for (int i = 0; i < item.childCount(); ++i)
        t.children.push_back(TreeItemOf(*item.child(i)));
    return t;
}

} // namespace dcs::diagram
