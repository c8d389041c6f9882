/*
 * Turns the project's point database into one binary controller database per process station. For
 * a station, the card and point lists are filtered by station number and their entries copied
 * field by field into a StationDatabaseContent, which writeStationDatabase then serialises.
 * Nothing is kept between calls. The order of values inside a tail matters, since the writer
 * places them by position, and points keep the order of their lists.
 */
#include "sample_plant/station_databases/station_database_builder.h"
#include "platform/file/file.h"

#include "platform/paths/paths.h"

#include <algorithm>

namespace dcs::stationdb {

namespace {

using namespace controller;

// Calls add for each entry that belongs to the station, in list order. Null entries are skipped
// before m_station is read. With AI point 7 at station 2 and point 8 at station 4, station 2 gets
// point 7 alone.
template <class T, class F>
void collect(const CTypedObList<T>& list, std::int32_t station, F&& add)
{
    for (const auto& p : list)
        if (p && p->m_station == station)
            add(*p);
}

// Works for AI, RT and TC points because the three classes share these member names. The one
// return type goes into c.ai, c.rt and c.tc, so their record types must stay the same type as
// AnalogPointRecord; giving one of them its own struct would stop the push_back calls below from
// compiling.
template <class Fields>
StationEntry<AnalogPointRecord> analogEntry(const Fields& p)
{
    StationEntry<AnalogPointRecord> e;
    AnalogPointRecord& r = e.record;
    r.pointId = p.m_pointNumber;
    r.unused1 = {p.m_station, p.m_cardNumber, p.m_alarmGroup, p.m_alarmLevel, p.m_word1};
    r.initialValue = p.m_real1;
    // The range ends run against the numbering: m_real4 is the top and m_real3 the bottom, for
    // instance 110 and -10.
    r.rangeHigh = p.m_real4;
    r.rangeLow = p.m_real3;
    r.sendDeadband = p.m_real2;
    r.maxSendInterval = p.m_word7;
    r.minSendInterval = p.m_word8;
    r.cutoff = p.m_real9;
    r.highLimit = p.m_highLimit;
    r.lowLimit = p.m_lowLimit;
    r.highHighLimit = p.m_highHighLimit;
    r.lowLowLimit = p.m_lowLowLimit;
    r.alarmDeadband = p.m_real10;
    r.alarmInhibit = p.m_word10;
    r.rateLimit = p.m_real11;
    r.unused2 = {p.m_word11, p.m_word12};
    // Ints and texts are matched to the tail pattern by position, so m_word9 has to stay first
    // although its number is the highest.
    e.tail.ints = {p.m_word9, p.m_word2, p.m_word3, p.m_word4};
    e.tail.texts = {p.m_tag, p.m_description, p.m_unit};
    return e;
}

} // namespace

StationDatabaseContent stationDatabaseFor(const PointDatabase& db, std::int32_t station)
{
    StationDatabaseContent c;
    c.stationNumber = station;
    // A station without a node entry keeps zero header words and empty texts, yet its cards and
    // points are still collected.
    if (const CNodeProp* node = db.findStation(station)) {
        c.headerWords = {node->m_word1, node->m_word2, node->m_word3, node->m_word4, node->m_word5, 0};
        c.text1 = node->m_address;
        c.text2 = node->m_text;
    }
    collect(db.listCardProp, station, [&](const CCardProp& card) {
        c.cards.push_back({{card.m_cardNumber, card.m_cardKind, card.m_word1, card.m_word2, card.m_word3,
                            card.m_station},
                           card.m_text});
    });
    collect(db.listDataAI, station, [&](const CDataAI& p) { c.ai.push_back(analogEntry(p)); });
    collect(db.listDataRT, station, [&](const CDataRT& p) { c.rt.push_back(analogEntry(p)); });
    collect(db.listDataTC, station, [&](const CDataTC& p) { c.tc.push_back(analogEntry(p)); });
    collect(db.listDataAO, station, [&](const CDataAO& p) {
        StationEntry<AoPointRecord> e;
        e.record.pointId = p.m_pointNumber;
        e.record.unused1 = {p.m_station, p.m_cardNumber, p.m_word1, p.m_word2};
        e.record.initialValue = p.m_real1;
        e.record.unusedReals = {p.m_real2, p.m_real3, p.m_real4};
        e.record.unused2 = {p.m_word3, p.m_word4, p.m_word5};
        e.tail.ints = {p.m_word6, p.m_word7};
        e.tail.texts = {p.m_tag, p.m_description, p.m_unit};
        c.ao.push_back(std::move(e));
    });
    collect(db.listDataDI, station, [&](const CDataDI& p) {
        StationEntry<DiPointRecord> e;
        e.record.pointId = p.m_pointNumber;
        e.record.unused1 = {p.m_station, p.m_cardNumber, p.m_alarmGroup, p.m_alarmLevel};
        e.record.initialValue = p.m_word4;
        e.record.maxSendInterval = p.m_word9;
        e.record.unused2 = p.m_word10;
        e.record.alarmInhibit = p.m_word12;
        e.record.alarmValue = p.m_alarmValue;
        // m_word4 is left out here because the record already holds it as the initial value.
        e.tail.ints = {p.m_word1, p.m_word2, p.m_word3, p.m_word5, p.m_word6};
        e.tail.texts = {p.m_tag, p.m_description, p.m_text2, p.m_text3};
        c.di.push_back(std::move(e));
    });
    collect(db.listDataDO, station, [&](const CDataDO& p) {
        StationEntry<DoPointRecord> e;
        e.record.pointId = p.m_pointNumber;
        e.record.unused1 = {p.m_station, p.m_cardNumber, p.m_alarmGroup, p.m_word1};
        e.record.initialValue = p.m_word4;
        e.record.unused2 = {p.m_word8, p.m_word9};
        e.tail.ints = {p.m_word2, p.m_word3};
        e.tail.texts = {p.m_tag, p.m_description, p.m_text2, p.m_text3};
        c.dout.push_back(std::move(e));
    });
    collect(db.listDataAM, station, [&](const CDataAM& p) {
        StationEntry<AmPointRecord> e;
        AmPointRecord& r = e.record;
        r.pointId = p.m_pointNumber;
        // AM takes its initial value from m_real2, where AI, RT, TC and AO use m_real1; here
        // m_real1 goes along in unusedReal.
        r.initialValue = p.m_real2;
        r.unusedReal = p.m_real1;
        r.unused1 = {p.m_station, p.m_alarmGroup};
        r.highLimit = p.m_highLimit;
        r.lowLimit = p.m_lowLimit;
        r.highHighLimit = p.m_highHighLimit;
        r.lowLowLimit = p.m_lowLowLimit;
        r.alarmDeadband = p.m_real6;
        r.alarmInhibit = p.m_word6;
        r.rateLimit = p.m_real7;
        e.tail.ints = {p.m_word1, p.m_word3, p.m_word4, p.m_alarmLevel};
        e.tail.texts = {p.m_tag, p.m_description, p.m_unit};
        c.am.push_back(std::move(e));
    });
    collect(db.listDataDM, station, [&](const CDataDM& p) {
        StationEntry<DmPointRecord> e;
        e.record.pointId = p.m_pointNumber;
        e.record.initialValue = p.m_word1;
        e.record.unused1 = {p.m_station, p.m_alarmGroup};
        e.record.alarmInhibit = p.m_word8;
        e.record.alarmValue = p.m_alarmValue;
        // As for AM, the alarm level travels in the tail, while the analog and DI records keep it
        // in unused1.
        e.tail.ints = {p.m_word2, p.m_word3, p.m_word5, p.m_alarmLevel};
        e.tail.texts = {p.m_tag, p.m_description, p.m_text1, p.m_text2};
        c.dm.push_back(std::move(e));
    });
    collect(db.listDataTM, station, [&](const CDataTM& p) {
        StationEntry<TmPointRecord> e;
        e.record.pointId = p.m_pointNumber;
        e.record.initialValue = p.m_word1;
        e.record.unused1 = {p.m_station, p.m_word2, p.m_word3};
        e.tail.ints = {p.m_word4, p.m_word6};
        e.tail.texts = {p.m_tag, p.m_description};
        c.tm.push_back(std::move(e));
    });
    return c;
}

std::vector<std::filesystem::path> writeStationDatabases(const PointDatabase& db,
                                                         const std::filesystem::path& programFolder)
{
    std::vector<std::filesystem::path> written;
    std::vector<std::int32_t> done;
    for (const auto& node : db.listNodeProp) {
        // Several node entries may carry one station number; the first leads to the file and later
        // ones are passed over, so nodes 1, 5, 1 give two files. The null test must come first, as
        // the search reads node->m_station.
        if (!node || std::find(done.begin(), done.end(), node->m_station) != done.end())
            continue;
        done.push_back(node->m_station);
        const auto file = resolvePath(programFolder,
                                      "PROJECT\\DataBase\\RDB_" + std::to_string(node->m_station) + ".rdb");
        std::filesystem::create_directories(file.parent_path());
        // The content is built completely in memory before the write starts, so a
        // std::length_error leaves this station's old file as it was; stations handled earlier in
        // the loop already have their new files by then.
        writeFileAtomic(file, writeStationDatabase(stationDatabaseFor(db, node->m_station)));
        written.push_back(file);
    }
    return written;
}

} // namespace dcs::stationdb
