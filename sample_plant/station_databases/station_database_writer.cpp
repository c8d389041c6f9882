/*
 * Serialises a StationDatabaseContent into one byte buffer. Sections, the card list and texts are
 * each preceded by an int32 count and carry no other marker, so a reader depends on the order
 * alone. Fixed fields are written one by one, which keeps struct padding out of the file.
 */
#include "sample_plant/station_databases/station_database_writer.h"

#include "controller/tables/point_records.h"
#include "platform/text/text.h"

#include <limits>
#include <stdexcept>
#include <type_traits>

namespace dcs::stationdb {

namespace {

std::int32_t checkedCount(std::size_t n)
{
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("count too large for the station database");
    return static_cast<std::int32_t>(n);
}

void writeText(ByteWriter& w, const std::string& utf8)
{
    // The length counts GBK bytes, so the conversion comes first: 给水流量 takes 12 bytes in UTF-8 but
    // 8 in GBK.
    const std::string gbk = utf8ToGbk(utf8);
    w.i32(checkedCount(gbk.size()));
    w.bytes(std::string_view(gbk));
}

template <class T>
void writeField(ByteWriter& w, const T& field)
{
    // Arrays recurse down to their elements. A float or int16_t field fails to compile instead of
    // being written in the wrong width.
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, double>)
        w.write(field);
    else
        for (const auto& v : field)
            writeField(w, v);
}

// Ints and texts advance separately along the pattern, where a character other than 'T' takes an
// int. A pattern "iTi" with ints {5} and texts {"a"} gives 5, "a", 0; surplus values are dropped.
void writeTail(ByteWriter& w, const EntryTail& tail, std::string_view pattern)
{
    std::size_t ints = 0, texts = 0;
    for (char c : pattern) {
        if (c == 'T') {
            writeText(w, texts < tail.texts.size() ? tail.texts[texts] : std::string());
            ++texts;
        } else {
            w.i32(ints < tail.ints.size() ? tail.ints[ints] : 0);
            ++ints;
        }
    }
}

template <class Record>
void writeSection(ByteWriter& w, const std::vector<StationEntry<Record>>& entries, std::string_view pattern)
{
    w.i32(checkedCount(entries.size()));
    for (const auto& e : entries) {
        Record::visit(e.record, [&w](const auto& field) { writeField(w, field); });
        writeTail(w, e.tail, pattern);
    }
}

} // namespace

Bytes writeStationDatabase(const StationDatabaseContent& c)
{
    using namespace controller;
    ByteWriter w;
    w.i32(c.stationNumber);
    for (std::int32_t v : c.headerWords)
        w.i32(v);
    writeText(w, c.text1);
    writeText(w, c.text2);
    w.i32(checkedCount(c.cards.size()));
    for (const auto& card : c.cards) {
        for (std::int32_t v : card.fields)
            w.i32(v);
        writeText(w, card.text);
    }
    // AI, RT and TC share one entry layout, so swapping two of these calls would give a file of
    // the same form with points under the wrong kind.
    writeSection(w, c.ai, kAnalogEntryTail);
    writeSection(w, c.rt, kAnalogEntryTail);
    writeSection(w, c.tc, kAnalogEntryTail);
    writeSection(w, c.ao, kAoEntryTail);
    writeSection(w, c.di, kDiEntryTail);
    writeSection(w, c.dout, kDoEntryTail);
    writeSection(w, c.am, kAmEntryTail);
    writeSection(w, c.dm, kDmEntryTail);
    writeSection(w, c.tm, kTmEntryTail);
    // Each count can fit an int32 while the whole file does not, so the total is checked as well.
    if (w.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("station database too large");
    return w.take();
}

} // namespace dcs::stationdb
