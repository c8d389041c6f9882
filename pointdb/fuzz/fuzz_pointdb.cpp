// Fuzz entry for the point database loader: any bytes load completely or leave the lists empty.
#include "pointdb/point_database.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dcs::PointDatabase db;
    dcs::LoadResult r = dcs::loadPointDatabaseFromBytes(db, dcs::ByteView(data, size), "fuzz.rdb",
                                                        dcs::LoadOptions{.resetAoWord9 = true});
    if (!r.ok() && (!db.listNodeProp.IsEmpty() || !db.listDataTM.IsEmpty() || db.stationCount() != 0))
        std::abort();
    if (r.ok()) {
        // What was read writes back and reads again to the same bytes.
        dcs::Bytes again = dcs::storePointDatabase(db);
        dcs::PointDatabase db2;
        if (!dcs::loadPointDatabaseFromBytes(db2, again, "again.rdb").ok() ||
            dcs::storePointDatabase(db2) != again)
            std::abort();
    }
    return 0;
}
