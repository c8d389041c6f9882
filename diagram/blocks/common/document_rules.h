// What the block dialogs look up in the diagram: block numbers in use on a page and the
// points that the document's blocks bind.
#pragma once

#include "diagram/blocks/common/point_binding.h"
#include "diagram/model/qv_obj.h"

#include <memory>
#include <vector>

namespace dcs::diagram {

using ObjectList = std::vector<std::shared_ptr<CQvObj>>;

// Whether an object of the list lies on `page` with the block number `number`.
bool BlockNumberInUse(const ObjectList& objects, int page, int number);
// The same as the callback the dialog checks take; it refers to `objects`, which must outlive it.
BlockNumberTaken BlockNumberTakenIn(const ObjectList& objects);

// The point bindings of every object of the list that binds points, in list order.
std::vector<ObjectPointBindings> CollectPointBindings(const ObjectList& objects);

} // namespace dcs::diagram
