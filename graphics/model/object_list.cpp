// Object lists of pictures and groups.
#include "graphics/model/object_list.h"

namespace dcs::graphics {

// Moves object lists between memory and an archive, in one function for both directions. Storing
// writes the count and then the objects; loading checks the count, reads each object and claims it
// through m_hasOwner. LoadDrawList and StoreDrawList wrap this for a byte block holding just one
// list.
void ExchangeDrawList(CArchive& ar, DrawObjectList& list, std::size_t maxCount)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(list.size()));
        for (const auto& p : list)
            ar.WriteObject(p.get());
        return;
    }
    const std::size_t countAt = ar.offset();
    const std::uint32_t n = ar.ReadCount();
    if (n > maxCount)
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "list of " + std::to_string(n) + " objects, at most " + std::to_string(maxCount) + " allowed",
                  countAt);
    ar.CheckCount(n, 2);
    DrawObjectList items;
    items.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::size_t at = ar.offset();
        std::shared_ptr<CDraw> obj = ar.ReadObjectAs<CDraw>();
        if (!obj)
            ar.FailAt(ArchiveError::Kind::BadValue, "empty element in an object list", at);
        if (obj->m_hasOwner)
            ar.FailAt(ArchiveError::Kind::BadReference, "object already held by another list", at);
        // An archive can refer back to an object it has already read; this mark lets the check
        // above catch the second use.
        obj->m_hasOwner = true;
        items.push_back(std::move(obj));
    }
    // Replaced only after the last element is accepted, so a failure leaves the caller's list
    // unchanged.
    list = std::move(items);
}

DrawObjectList LoadDrawList(ByteView data, const ClassRegistry& registry, const std::string& name)
{
    CArchive ar(data, &registry, name);
    DrawObjectList list;
    ExchangeDrawList(ar, list);
    if (ar.remaining() != 0)
        ar.Fail(ArchiveError::Kind::BadValue, std::to_string(ar.remaining()) + " bytes after the object list");
    return list;
}

Bytes StoreDrawList(const DrawObjectList& list)
{
    CArchive ar;
    // The cast is sound because the storing branch only reads the list.
    ExchangeDrawList(ar, const_cast<DrawObjectList&>(list));
    return ar.takeBuffer();
}

} // namespace dcs::graphics
