// stationdb_builder <program folder>: writes the controller database of every process station of
// the project's point database, PROJECT\DataBase\RDB_<n>.rdb.
#include "pointdb/point_database.h"
#include "sample_plant/station_databases/station_database_builder.h"

#include <iostream>

// Loads the point database from the given folder, has the station databases written from it and
// prints each resulting path. Writing starts only after a successful load. Status 2 means a wrong
// argument count, 1 a failed load or an exception while writing, 0 success.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: stationdb_builder <program folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    dcs::PointDatabase db;
    const dcs::LoadResult loaded = dcs::LoadPointDatabase(db, folder);
    if (!loaded.ok()) {
        std::cerr << "stationdb_builder: " << loaded.file.string() << ": " << loaded.message << '\n';
        return 1;
    }
    try {
        for (const auto& file : dcs::stationdb::writeStationDatabases(db, folder))
            std::cout << file.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "stationdb_builder: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
