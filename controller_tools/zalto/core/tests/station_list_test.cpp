// Reading the process stations from hand-built point database bytes: the count and the list
// decide, the reading stops after the list, damage before it is an error.
#include "controller_tools/zalto/core/station_list.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"
#include "pointdb/testing/change_during_load.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs::zalto;
using dcs::Bytes;
using Stations = std::vector<std::int32_t>;

TEST(StationList, CountAndListDecideWhichStationsAreTaken)
{
    const struct {
        std::int32_t count;
        Stations list;
        Stations taken;
    } cases[] = {
        {3, {1, 2, 51}, {1, 2, 51}},
        {2, {5, 3, 9}, {5, 3}},   // the count limits
        {7, {4, 2}, {4, 2}},      // no more than the list holds
        {-1, {4}, {}},
        {0, {}, {}},
    };
    // The number taken is min(list size, max(count, 0)): count 2 with {5, 3, 9} gives {5, 3}. The
    // -1 is raised to 0 before the cast to size_t; cast directly it would become huge and let the
    // whole list through. Station 51 is kept here, as only StationManager::setPresent drops
    // numbers without buttons.
    for (const auto& c : cases) {
        const auto r = readProcessStations(fixture::stationListBytes(c.count, c.list), "Rdb_e.rdb");
        EXPECT_EQ(r.status, StationList::Status::Read);
        EXPECT_EQ(r.stations, c.taken) << "count " << c.count;
    }
}

TEST(StationList, ReadingStopsAfterTheListDamageBeforeItIsAnError)
{
    // Whatever follows the station list is not read.
    const Bytes garbage = {0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 'B', 'o', 'g', 'u', 's'};
    EXPECT_EQ(readProcessStations(fixture::stationListBytes(2, {1, 2}, garbage), "x").stations, (Stations{1, 2}));

    Bytes cut = fixture::stationListBytes(2, {1, 2});
    // The read now runs out before the list is complete and throws ArchiveError. The stations are
    // assigned only after readStations returns, and failed() builds a new result, so no partial
    // list comes out.
    cut.resize(cut.size() - 3);
    const auto r = readProcessStations(cut, "Rdb_e.rdb");
    EXPECT_EQ(r.status, StationList::Status::Damaged);
    EXPECT_TRUE(r.stations.empty());
    EXPECT_NE(r.error.find("Rdb_e.rdb"), std::string::npos) << r.error;
}

TEST(StationList, FileFoundWithoutRegardToCaseMissingFileCannotBeOpened)
{
    fixture::TempFolder dir;
    EXPECT_EQ(readProcessStations(stationListFile(dir.path())).status, StationList::Status::CannotOpen);
    fixture::writePointDatabase(dir.path() / "Project/DataBase/Rdb_e.rdb", {1, 2, 51});
    // The path is resolved again because the file exists only now. Its spelling differs from the
    // one in stationListFile ("DataBase", "Rdb_e"), and the result must carry the spelling on
    // disk.
    const auto file = stationListFile(dir.path());
    EXPECT_EQ(file, dir.path() / "Project/DataBase/Rdb_e.rdb");
    EXPECT_EQ(readProcessStations(file).stations, (Stations{1, 2, 51}));
}

TEST(StationList, AFileWrittenWhileItIsReadIsRefusedNamingIt)
{
    fixture::TempFolder dir;
    dcs::testing::expectChangesDuringLoadRefusedOrLoadedWhole(
        stationListFile(dir.path()),
        [](const std::filesystem::path& file, const std::function<void(std::uint64_t)>& chunkRead) {
            // The hook goes on to loadArchiveFile, which calls it after each chunk, so the file
            // can change in the middle of a read. Either a complete read or Changed is accepted;
            // Damaged would blame the database for a mere clash in time.
            const StationList r = readProcessStations(file, chunkRead);
            if (r.status != StationList::Status::Read)
                EXPECT_EQ(r.status, StationList::Status::Changed) << r.error;
            return dcs::testing::ReaderOutcome{r.status == StationList::Status::Read,
                                               r.stations.empty() ? "" : "station " + std::to_string(r.stations[0]),
                                               r.error};
        });
}

} // namespace
