// The record tree's rules without widgets: the five top-level nodes with their record kinds, the
// text of a recall group's node ("%d : " and the description), the group number read back from a
// node's text, and where a new group's node goes among its siblings.
#pragma once

#include "history/editor/parvek_doc.h"

#include <optional>
#include <string>
#include <vector>

namespace dcs::history {

struct TopLevelNode {
    std::string text;
    RecordKind kind;
};
// "普通记录", "小时记录", "日记录", "追忆记录", "SOE触发条件".
const std::vector<TopLevelNode>& TopLevelNodes();

std::string GroupNodeText(std::int32_t group, const std::string& desc);
// The number before the colon of a group node's text.
std::optional<std::int32_t> GroupNumberOfNode(const std::string& text);
// The child index for a new group: before the first child whose number is greater, else last.
int GroupNodeInsertIndex(const std::vector<std::string>& childTexts, std::int32_t group);

} // namespace dcs::history
