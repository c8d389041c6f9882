// The trees of the find and module statistics windows in a tree widget: the items filled from a
// tree of texts, and an item read back as the tree item it shows (its text and its children).
#pragma once

#include "diagram/online/tree_items.h"

#include <QTreeWidget>

#include <vector>

namespace dcs::diagram {

// Replaces the widget's items by the top-level items given, with their children.
void FillTree(QTreeWidget& tree, const std::vector<TreeItem>& items);
TreeItem TreeItemOf(const QTreeWidgetItem& item);

} // namespace dcs::diagram
