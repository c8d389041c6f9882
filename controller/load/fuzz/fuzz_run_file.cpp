// Fuzz entry for the run-file loader: any bytes either load or give a LoadError.
#include "controller/load/load_error.h"
#include "controller/load/run_file_loader.h"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream trace;
    try {
        auto tables = dcs::controller::readControlProgram(dcs::ByteView(data, size), "fuzz", trace);
        for (const auto& e : tables.executionList()) {
            const std::int32_t n = tables.count(e.typeCode);
            for (std::int32_t i = 0; i < n; ++i)
                (void)tables.runtime(e.typeCode, i).recordOffset();
        }
    } catch (const dcs::controller::LoadError&) {
    }
    return 0;
}
