// Lists of picture objects in the class library's object-list form (a count, then each object
// with its class framing): a picture's object list and a group's members. Every object of a
// picture belongs to exactly one list, so loading refuses a null element and an element that a
// list or group read earlier already holds.
#pragma once

#include "graphics/model/draw_object.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace dcs::graphics {

using DrawObjectList = std::vector<std::shared_ptr<CDraw>>;

// Loading also refuses more than maxCount elements.
void ExchangeDrawList(CArchive& ar, DrawObjectList& list,
                      std::size_t maxCount = std::numeric_limits<std::uint32_t>::max());

// A whole object list from bytes that hold nothing else; throws ArchiveError.
DrawObjectList LoadDrawList(ByteView data, const ClassRegistry& registry, const std::string& name);
Bytes StoreDrawList(const DrawObjectList& list);

} // namespace dcs::graphics
