/*
 * Answers two questions about a whole object list: whether a block number is taken on a page, and
 * which points the blocks are bound to. Bindings come from the IPointBindings interface where a
 * block has it, and otherwise from a chain of casts to the known classes of other families. Null
 * list entries are skipped in both searches.
 */
#include "diagram/blocks/analog/document_rules.h"

#include "diagram/blocks/control_anms.h"
#include "diagram/blocks/control_d_setpoint.h"
#include "diagram/blocks/control_device.h"
#include "diagram/blocks/control_device_ex.h"
#include "diagram/blocks/control_dgms.h"
#include "diagram/blocks/control_edevice.h"
#include "diagram/blocks/control_setpoint.h"
#include "diagram/blocks/io_am.h"
#include "diagram/blocks/io_dm.h"

namespace dcs::diagram {

bool BlockNumberInUse(const ObjectList& objects, int page, int number)
{
    // Page and number must both match, so the same number may stand on two pages.
    for (const auto& obj : objects)
        if (obj && obj->m_page == page && obj->m_blockNumber == number)
            return true;
    return false;
}

BlockNumberTaken BlockNumberTakenIn(const ObjectList& objects)
{
    // The returned function refers to the list and does not copy it: it sees later changes, and
    // the list must outlive it.
    return [&objects](int page, int number) { return BlockNumberInUse(objects, page, number); };
}

namespace {

template <class Array>
std::vector<int> numbersOf(const Array& a)
{
    // Copies every entry whatever its value, so the result is as long as the array.
    return std::vector<int>(a.begin(), a.end());
}

// The bindings of the blocks of the other families, by their own members.
std::vector<int> otherFamilyBindings(const CQvObj& obj)
{
    // The first cast that succeeds decides, so a class derived from another one listed here would
    // have to be tested before its base.
    if (auto* b = dynamic_cast<const CIoAm*>(&obj)) return {b->m_point.number};
    if (auto* b = dynamic_cast<const CIoDm*>(&obj)) return {b->m_point.number};
    if (auto* b = dynamic_cast<const CControlAnms*>(&obj)) return numbersOf(b->m_points.numbers);
    if (auto* b = dynamic_cast<const CControlDgms*>(&obj)) return numbersOf(b->m_points.numbers);
    if (auto* b = dynamic_cast<const CControlSetpoint*>(&obj)) return {b->m_point.number};
    if (auto* b = dynamic_cast<const CControlDSetpoint*>(&obj)) return numbersOf(b->m_points.numbers);
    if (auto* b = dynamic_cast<const CControlDevice*>(&obj)) return numbersOf(b->m_points.numbers);
    if (auto* b = dynamic_cast<const CControlEdevice*>(&obj)) return numbersOf(b->m_points.numbers);
    if (auto* b = dynamic_cast<const CControlDeviceEx*>(&obj)) return numbersOf(b->m_points.numbers);
    return {};
}

} // namespace

std::vector<ObjectPointBindings> CollectPointBindings(const ObjectList& objects)
{
    std::vector<ObjectPointBindings> out;
    for (const auto& obj : objects) {
        if (!obj)
            continue;
        std::vector<int> points;
        // A block with the interface is never passed to the cast chain, even when it reports no
        // points.
        if (auto* b = dynamic_cast<const IPointBindings*>(obj.get()))
            points = b->BoundPointNumbers();
        else
            points = otherFamilyBindings(*obj);
        // Tested by count, not by value: a block with one point number gets an entry even if that
        // number is 0. Entries keep the order of the list.
        if (!points.empty())
            out.push_back({obj->m_typeCode, std::move(points)});
    }
    return out;
}

} // namespace dcs::diagram
