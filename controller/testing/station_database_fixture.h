// A hand-built station database: header with two texts, two cards, then one entry per section
// (two AI), written field by field.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>

namespace fixture {

struct StationDatabaseFixture {
    dcs::Bytes bytes;
    std::size_t firstAi = 0;
    std::size_t secondAi = 0;
    std::size_t firstRt = 0;
    std::size_t firstTm = 0;
};

// The database: station 5, two cards, two AI, one RT, no TC, one each of AO DI DO AM DM TM.
StationDatabaseFixture stationDatabase();

} // namespace fixture
