// Fuzz entry for the point database as Nexlo reads it: any bytes are read completely or leave
// every list empty, and the station tables stay within their bounds.
#include "simulator/points/read_point_database.h"

#include <cstdint>
#include <cstdlib>

namespace {
class QuietLog : public dcs::Log {
public:
    void Show(const dcs::Message&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::simulator;
    DcsPointLists points;
    StationLists stations;
    AddressBook addresses;
    QuietLog log;
    const auto status = ReadPointDatabaseBytes(dcs::ByteView(data, size), "fuzz.rdb", points, stations, addresses, log);
    if (status != ReadPointDatabaseStatus::Read &&
        (!points.m_listAI.IsEmpty() || !points.m_listTM.IsEmpty() || !stations.g_listStation.IsEmpty()))
        std::abort();
    if (stations.g_nProcessStations > StationLists::kMaxProcessStations ||
        stations.g_stationNumbers.size() > stations.g_listStation.GetCount())
        std::abort();
    points.ClearPointLinks();
    return 0;
}
