// Pages feeding a page and the values of its page input connectors.
#include "diagram/online/page_feeders.h"

#include "runfile/type_codes.h"

#include <algorithm>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// The page and block number a page input connector names; nothing for other objects.
std::optional<ConnectorRef> namedOutput(const CQvObj& obj)
{
    // The same array holds both partners: slots 1 and 2 give page and block number for the analog
    // kind, slots 3 and 4 for the digital one.
    if (obj.m_typeCode == code(TypeCode::PAGEAI))
        return ConnectorRef{obj.m_partnerRef[1], obj.m_partnerRef[2]};
    if (obj.m_typeCode == code(TypeCode::PAGEDI))
        return ConnectorRef{obj.m_partnerRef[3], obj.m_partnerRef[4]};
    return std::nullopt;
}

// Block numbers are compared together with the page; the first match in document order wins, and
// null means that the name leads nowhere.
CQvObj* objectAt(const CDovoDoc& doc, const ConnectorRef& ref)
{
    for (const auto& obj : doc.Objects())
        if (obj && !obj->IsLine() && obj->m_page == ref.page && obj->m_blockNumber == ref.block)
            return obj.get();
    return nullptr;
}

CQvObj* blockBySequence(const CDovoDoc& doc, int sequence)
{
    // 0 stands for no sequence number, so it must not match a block that has none.
    if (sequence == 0)
        return nullptr;
    for (const auto& obj : doc.Objects())
        if (obj && obj->IsBlock() && obj->rectCount == sequence)
            return obj.get();
    return nullptr;
}

// The index is tested while still signed, since a negative one would become huge after the cast.
// On failure out is left untouched.
template <class T>
bool valueAt(const std::vector<T>& table, int index, T& out)
{
    if (index < 0 || index >= static_cast<int>(table.size()))
        return false;
    out = table[static_cast<std::size_t>(index)];
    return true;
}

} // namespace

std::vector<int> PagesFeeding(const CDovoDoc& doc, int page)
{
    std::vector<int> pages;
    for (const auto& obj : doc.Objects()) {
        if (!obj || obj->m_page != page || obj->rectCount == 0)
            continue;
        const auto ref = namedOutput(*obj);
        if (!ref || !objectAt(doc, *ref))
            continue;
        if (std::find(pages.begin(), pages.end(), ref->page) == pages.end()) {
            pages.push_back(ref->page);
            // Tested right after the insertion, so the list can reach the limit but never pass it.
            if (pages.size() == kMaxFeedingPages)
                break;
        }
    }
    return pages;
}

// Follows a chain for each connector: the output connector it names, that connector's first input
// source, and the value at the source's pin. A break anywhere skips the connector, which keeps its
// old value and stale flag. It reads the values held at the moment of the call, so new monitoring
// records must be applied first.
std::vector<CQvObj*> FeedPageInputs(CDovoDoc& doc, int page)
{
    std::vector<CQvObj*> fed;
    for (const auto& obj : doc.Objects()) {
        if (!obj || obj->m_page != page)
            continue;
        const auto ref = namedOutput(*obj);
        if (!ref)
            continue;
        const CQvObj* output = objectAt(doc, *ref);
        if (!output || output->m_inputSources.empty() || output->m_inputSourcePins.empty())
            continue;
        const CQvObj* source = blockBySequence(doc, output->m_inputSources[0]);
        if (!source)
            continue;
        // Pins count from 1, analog outputs first and digital ones after them.
        const int pin = output->m_inputSourcePins[0];
        if (obj->m_typeCode == code(TypeCode::PAGEAI)) {
            double v = 0;
            if (obj->m_aoValues.empty() || !valueAt(source->m_aoValues, pin - 1, v))
                continue;
            obj->m_aoValues[0] = v;
        } else {
            int v = 0;
            // With 3 analog outputs, pin 5 is the second digital one: 5 - 3 - 1 = 1. A pin in the
            // analog range gives a negative index, which valueAt refuses.
            if (obj->m_doValues.empty() || !valueAt(source->m_doValues, pin - source->m_aoCount - 1, v))
                continue;
            obj->m_doValues[0] = v;
        }
        obj->m_outputsStale = source->m_outputsStale;
        fed.push_back(obj.get());
    }
    return fed;
}

} // namespace dcs::diagram
