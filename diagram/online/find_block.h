// The find window ("查找目标模块"): the blocks of the open diagram bound to a point tag, all blocks
// of one point-bound kind grouped by tag, the station connectors, or the blocks with a forced or
// held output, as a tree of hits "Page: %d  Block: %d". The search tables grow with the diagram.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/online/tree_items.h"

#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

inline constexpr const char* kFindNothing = "没有检索到目标块";

// The combo box's entries, in order; any other text is a point tag.
const std::vector<std::string>& FindChoices();

// The tree's top-level items for the search text.
std::vector<TreeItem> FindBlocks(const CDovoDoc& doc, const std::string& searchText);

// A double-click: an item without children that has a parent, or a top-level item other than
// "没有检索到目标块", names the block to go to.
std::optional<BlockPlace> FindItemTarget(const TreeItem& item, bool hasParent);

} // namespace dcs::diagram
