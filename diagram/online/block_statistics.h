// The module statistics window ("模块统计"): the blocks of the open diagram counted by category and
// kind, each listed kind with its blocks "Page:%d  Block:%d" beneath it.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/online/tree_items.h"

#include <optional>

namespace dcs::diagram {

// The whole tree: "%d号站，共有%d个模块" with the categories that count blocks beneath it.
TreeItem BlockStatistics(const CDovoDoc& doc);

// A double-click on an item with a parent, without children and with a text names the block.
std::optional<BlockPlace> StatisticsItemTarget(const TreeItem& item, bool hasParent);

} // namespace dcs::diagram
