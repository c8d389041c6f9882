// Fuzz entry for the point table cache: any bytes are read as a cache; what is taken is stored
// again and must read back to the same items.
#include "simulator/veldix/core/point_table_cache.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::veldix;
    auto read = readPointTableCacheBytes(dcs::ByteView(data, size), "fuzz.lst");
    const auto* list = std::get_if<RelationList>(&read);
    if (!list)
        return 0;
    const dcs::Bytes stored = storePointTableCache(*list);
    auto again = readPointTableCacheBytes(stored, "again.lst");
    const auto* back = std::get_if<RelationList>(&again);
    if (!back || back->GetCount() != list->GetCount())
        std::abort();
    for (std::size_t i = 0; i < list->GetCount(); ++i)
        if (!(*back->GetAt(i) == *list->GetAt(i)))
            std::abort();
    return 0;
}
