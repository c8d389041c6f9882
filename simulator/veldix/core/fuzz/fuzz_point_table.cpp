// Fuzz entry for the text point table: any bytes are read as a table; every line taken has names
// of at most 50 bytes that do not end inside a two-byte character.
#include "simulator/veldix/core/interface/point_table_text.h"
#include "simulator/veldix/core/interface/sim_interface.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::veldix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const PointTableLine& line : readPointTableText(text)) {
        for (const std::string* name : {&line.simName, &line.dcsName})
            if (name->size() > kSimNameBytes || gbkCutLength(*name, kSimNameBytes) != name->size())
                std::abort();
        if (line.index < 0)
            std::abort();
    }
    return 0;
}
