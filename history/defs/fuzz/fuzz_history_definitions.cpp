// Fuzz entry for the definitions file reader: any bytes load whole or give an error and nothing.
#include "history/defs/history_definitions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::history;
    const HistoryDefinitionsLoad r = readHistoryDefinitionsFromBytes(dcs::ByteView(data, size), "fuzz.def");
    if (!r.ok()) {
        if (!r.error || !r.definitions.m_NormalList.IsEmpty() || !r.definitions.m_MemList.IsEmpty())
            std::abort();
        return 0;
    }
    // What was read writes back, and that reads to the same bytes again.
    const dcs::Bytes again = storeHistoryDefinitions(r.definitions);
    const HistoryDefinitionsLoad r2 = readHistoryDefinitionsFromBytes(again, "again.def");
    if (!r2.ok() || storeHistoryDefinitions(r2.definitions) != again)
        std::abort();
    return 0;
}
