// Fuzz entry for the report list reader: any bytes load whole or give an archive error; what loads
// writes back to bytes that load to the same bytes again.
#include "reports/model/tabulo_doc.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::reports;
    try {
        const auto list = readReportList(dcs::ByteView(data, size), "fuzz.rf");
        const dcs::Bytes again = storeReportList(list);
        if (storeReportList(readReportList(again, "again.rf")) != again)
            std::abort();
    } catch (const dcs::ArchiveError&) {
    }
    return 0;
}
