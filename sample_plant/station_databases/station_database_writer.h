// Writes a station's controller database ("RDB_<n>.rdb") from plain inputs, in the layout the
// controller's loader reads (controller/station_database.h): header, cards, then the nine point
// sections in database order, each entry its fixed record fields and its tail.
#pragma once

#include "controller/tables/point_records.h"
#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dcs::stationdb {

// The fields of an entry behind its fixed record: int32 fields and texts (UTF-8) in the order the
// kind's tail pattern gives them; missing ones are written as 0 and as empty texts.
struct EntryTail {
    std::vector<std::int32_t> ints;
    std::vector<std::string> texts;
};

template <class Record>
struct StationEntry {
    Record record;
    EntryTail tail;
};

struct CardEntry {
    std::array<std::int32_t, 6> fields{}; // card number, card kind, three words, station
    std::string text;
};

struct StationDatabaseContent {
    std::int32_t stationNumber = 0;
    std::array<std::int32_t, 6> headerWords{};
    std::string text1;
    std::string text2;
    std::vector<CardEntry> cards;
    std::vector<StationEntry<controller::AiPointRecord>> ai;
    std::vector<StationEntry<controller::RtPointRecord>> rt;
    std::vector<StationEntry<controller::TcPointRecord>> tc;
    std::vector<StationEntry<controller::AoPointRecord>> ao;
    std::vector<StationEntry<controller::DiPointRecord>> di;
    std::vector<StationEntry<controller::DoPointRecord>> dout;
    std::vector<StationEntry<controller::AmPointRecord>> am;
    std::vector<StationEntry<controller::DmPointRecord>> dm;
    std::vector<StationEntry<controller::TmPointRecord>> tm;
};

// The bytes of the file. Texts are written in GBK. Throws std::length_error for a section or a
// text too long for its int32 count.
Bytes writeStationDatabase(const StationDatabaseContent& content);

} // namespace dcs::stationdb
