// Fuzz entry for the station database loader: any bytes either load or give a LoadError.
#include "controller/load/load_error.h"
#include "controller/load/station_database.h"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream trace;
    try {
        (void)dcs::controller::readStationDatabase(dcs::ByteView(data, size), "fuzz", trace);
    } catch (const dcs::controller::LoadError&) {
    }
    return 0;
}
