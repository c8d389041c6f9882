// What Gateway exchanges with the turbine-control slave: the Modbus settings and the five exchange
// tables (AM read from the slave; AI, RT and TC written to it; AO named only), as the
// configuration files "DEHI.txt" and "DEHO.txt" give them and the point database binds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dcs::gateway {

inline constexpr std::size_t kExchangeTableSize = 200;
// The Modbus limits of one request: registers read by function 3, written by function 16.
inline constexpr int kMaxReadRegisters = 125;
inline constexpr int kMaxWriteRegisters = 123;
inline constexpr std::uint16_t kDefaultSlave = 2;

struct ExchangeEntry {
    std::string name;          // the point name as written in the file (UTF-8)
    std::int32_t pointNumber = 0; // 0: bound to no point
    double value = 0;          // AM: last value read; AI, RT, TC: value prepared for sending
    float rangeUpper = 0;
    float rangeLower = 0;
    bool bound = false;
};

// A table of at most 200 entries; `count` says how many take part in the exchange.
struct ExchangeTable {
    std::array<ExchangeEntry, kExchangeTableSize> entries{};
    int count = 0;
    // Names stored between the section's markers (at most 200).
    std::size_t names = 0;
};

enum class TableKind { AM, AI, RT, TC, AO };
inline constexpr std::array<TableKind, 5> kTableKinds = {TableKind::AM, TableKind::AI, TableKind::RT, TableKind::TC,
                                                         TableKind::AO};
const char* tableName(TableKind kind); // "AM", "AI", ...

// The slave addresses a request may carry: 0 is the broadcast, which no slave answers, and 248 and
// above are reserved.
inline constexpr int kFirstSlave = 1;
inline constexpr int kLastSlave = 247;

struct ExchangeSettings {
    std::uint16_t slave = kDefaultSlave; // 1..247 unless refused
    bool slaveGiven = false;
    std::uint16_t sendAx = 0;            // first register of the slave's send area (read)
    std::uint16_t recvAx = 0;            // first register of the slave's receive area (written)
    // A setting the files gave out of its range (or not as a number): nothing is exchanged for it.
    bool slaveRefused = false;
    bool sendAxRefused = false;
    bool recvAxRefused = false;
    bool readsRefused() const { return slaveRefused || sendAxRefused; }
    bool writesRefused() const { return slaveRefused || recvAxRefused; }
};

struct ExchangeTables {
    ExchangeSettings settings;
    std::array<ExchangeTable, 5> tables{};
    ExchangeTable& operator[](TableKind k) { return tables[static_cast<std::size_t>(k)]; }
    const ExchangeTable& operator[](TableKind k) const { return tables[static_cast<std::size_t>(k)]; }
    // Registers of one write: the AI, RT and TC counts.
    int writeCount() const;
};

} // namespace dcs::gateway
