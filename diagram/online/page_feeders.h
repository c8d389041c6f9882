// The pages that feed a page through its page input connectors, and the values those connectors
// show while debugging: the output that feeds the output connector they name.
#pragma once

#include "diagram/model/dovo_doc.h"

#include <vector>

namespace dcs::diagram {

// The most pages that feed one page.
inline constexpr std::size_t kMaxFeedingPages = 500;

// The distinct pages, in document order of the connectors, named by the page input connectors
// (analog and digital) that lie on `page`, have a sequence number and name an existing object.
std::vector<int> PagesFeeding(const CDovoDoc& doc, int page);

// Every page input connector of `page` takes, into its first output value, the value of the block
// output feeding the output connector it names, current or not as that output is. Returns the
// connectors that took a value.
std::vector<CQvObj*> FeedPageInputs(CDovoDoc& doc, int page);

} // namespace dcs::diagram
