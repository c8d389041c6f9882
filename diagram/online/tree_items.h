// The tree that the find and module statistics windows show, and the page and block number that
// a double-click on one of its items names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

struct TreeItem {
    std::string text;
    std::vector<TreeItem> children;
    friend bool operator==(const TreeItem&, const TreeItem&) = default;
};

// A block's page and its number within the page.
struct BlockPlace {
    int page = 0;
    int block = 0;
    friend bool operator==(const BlockPlace&, const BlockPlace&) = default;
};

// The first two numbers of an item's text (missing numbers count as 0).
BlockPlace PlaceInText(const std::string& text);

// "Page: %d  Block: %d" (find) and "Page:%d  Block:%d" (statistics).
std::string FindHitText(int page, int block);
std::string StatisticsHitText(int page, int block);

} // namespace dcs::diagram
