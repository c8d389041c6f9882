// Binding the configured point names to the records of the point database.
#pragma once

#include "gateways/gateway/core/exchange_tables.h"

#include <string>
#include <vector>

namespace dcs {
struct PointDatabase;
}

namespace dcs::gateway {

// Resolves the first `count` entries of the five tables: the first record of the table's point
// list (AI, RT, TC, AO, AM) whose tag equals the name byte for byte gives the point number and,
// but for AO, the range as float32. Returns "<kind> <name>" for every entry that binds to none, the
// name as a log line may show it (ListLineEcho).
std::vector<std::string> BindExchangePoints(const PointDatabase& db, ExchangeTables& tables);

} // namespace dcs::gateway
