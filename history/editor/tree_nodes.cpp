// The record tree's node texts and order.
#include "history/editor/tree_nodes.h"

#include <charconv>

namespace dcs::history {

// Holds the fixed top-level entries of the tree and converts recall group numbers to node text and
// back. GroupNodeInsertIndex depends on GroupNumberOfNode reading what GroupNodeText writes, so
// the number has to stay at the front of the text.
const std::vector<TopLevelNode>& TopLevelNodes()
{
    static const std::vector<TopLevelNode> nodes = {
        {"普通记录", RecordKind::Normal},         {"小时记录", RecordKind::Hour},
        {"日记录", RecordKind::Day},              {"追忆记录", RecordKind::RecallGroups},
        {"SOE触发条件", RecordKind::Soe},
    };
    return nodes;
}

std::string GroupNodeText(std::int32_t group, const std::string& desc) { return std::to_string(group) + " : " + desc; }

std::optional<std::int32_t> GroupNumberOfNode(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    std::int32_t number = 0;
    // Parsing stops at the first character that is not part of the number, so "3 : 给水泵" gives 3.
    // Text without a leading number, or a number too large for 32 bits, gives nullopt.
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), number);
    if (ec != std::errc{} || end == text.data() + start)
        return std::nullopt;
    return number;
}

int GroupNodeInsertIndex(const std::vector<std::string>& childTexts, std::int32_t group)
{
    // Expects the siblings in ascending order: with groups 1, 3 and 7, a new group 5 gets index 2.
    // An equal number is passed over, and so is a text without a number.
    for (std::size_t i = 0; i < childTexts.size(); ++i) {
        const auto n = GroupNumberOfNode(childTexts[i]);
        if (n && *n > group)
            return static_cast<int>(i);
    }
    return static_cast<int>(childTexts.size());
}

} // namespace dcs::history
