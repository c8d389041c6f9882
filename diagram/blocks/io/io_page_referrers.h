// Who names an output connector of a page or return-point pair: the input connectors of the
// matching kind whose partner page and number are the output's. The drawing shows them as a
// chain of symbols and keeps their number in the output's first reference word.
#pragma once

#include "diagram/model/qv_obj.h"

#include <memory>
#include <optional>
#include <vector>

namespace dcs::diagram {

// The input connectors naming `output` (type 32, 34, 103 or 96), in list order; their number is
// stored in the output's first reference word. Nothing for other types.
std::vector<ConnectorRef> CollectPageReferrers(CQvObj& output, const std::vector<std::shared_ptr<CQvObj>>& objects);

} // namespace dcs::diagram
