/*
 * Searches the document's object list for the block dialogs, either for a page and block number or
 * for the points that blocks bind, passing over empty entries.
 */
#include "diagram/blocks/common/document_rules.h"

namespace dcs::diagram {

bool BlockNumberInUse(const ObjectList& objects, int page, int number)
{
    for (const auto& obj : objects)
        if (obj && obj->m_page == page && obj->m_blockNumber == number)
            return true;
    return false;
}

BlockNumberTaken BlockNumberTakenIn(const ObjectList& objects)
{
    // Captured by reference, so a call searches the list as it stands at that moment.
    return [&objects](int page, int number) { return BlockNumberInUse(objects, page, number); };
}

std::vector<ObjectPointBindings> CollectPointBindings(const ObjectList& objects)
{
    std::vector<ObjectPointBindings> out;
    for (const auto& obj : objects) {
        if (!obj)
            continue;
        const auto* b = dynamic_cast<const IPointBindings*>(obj.get());
        if (!b)
            continue;
        std::vector<int> points = b->BoundPointNumbers();
        // The type code goes along because FindTakenPoints needs it to tell numeric positions from
        // logic ones.
        if (!points.empty())
            out.push_back({obj->m_typeCode, std::move(points)});
    }
    return out;
}

} // namespace dcs::diagram
