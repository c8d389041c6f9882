/*
 * Parses the bytes of a station database into PointTables in one pass from front to back.
 * DatabaseReader checks the remaining bytes before it reads, so a file that ends too early leaves
 * as a LoadError with an offset. readSection reads one point kind: the record's visit gives the
 * fixed fields, the tail pattern the rest, and a function passed in sets the start values of the
 * state. Nothing in the data is checked to tell one section from the next, so the calls must keep
 * the order of the file.
 */
#include "controller/load/station_database.h"

#include "controller/load/load_error.h"
#include "controller/load/traced_load.h"

#include <limits>
#include <type_traits>

namespace dcs::controller {

namespace {

class DatabaseReader {
public:
    DatabaseReader(ByteView data, const std::string& file) : m_r(data), m_file(file) {}

    std::size_t pos() const { return m_r.pos(); }

    std::int32_t i32(const char* what)
    {
        need(4, what);
        return m_r.i32();
    }
    double f64(const char* what)
    {
        need(8, what);
        return m_r.f64();
    }
    // Steps over a text without keeping it. The offset is taken before the length is read, so that
    // the error points at the length field and not behind it.
    void text(const char* what)
    {
        const std::size_t at = m_r.pos();
        const std::int32_t length = i32(what);
        if (length < 0 || static_cast<std::size_t>(length) > m_r.remaining())
            throw LoadError(m_file, at, std::string(what) + " length " + std::to_string(length) +
                                            " does not fit the file");
        m_r.skip(static_cast<std::size_t>(length));
    }
    // A count of entries, each at least `minEntrySize` bytes long.
    std::size_t count(const char* what, std::size_t minEntrySize)
    {
        // Dividing the remaining bytes avoids a product that could overflow, and bounds the count
        // before tables are sized by it. With 100 bytes left and entries of at least 28, a count
        // of 4 is refused, as 100 / 28 gives 3.
        const std::size_t at = m_r.pos();
        const std::int32_t n = i32(what);
        if (n < 0 || static_cast<std::size_t>(n) > m_r.remaining() / minEntrySize)
            throw LoadError(m_file, at, std::string(what) + " " + std::to_string(n) + " does not fit the file");
        return static_cast<std::size_t>(n);
    }
    // Reads past the tail of one entry and drops its values; a character other than 'T' counts as
    // an int32.
    void tail(std::string_view pattern)
    {
        for (char c : pattern) {
            if (c == 'T')
                text("text");
            else
                i32("entry field");
        }
    }
    template <class Record>
    void record(Record& rec)
    {
        // The fields are read in the order in which visit hands them over, so that order has to be
        // the one in the file.
        Record::visit(rec, [&](auto& field) { this->readField(field); });
    }

private:
    void need(std::size_t n, const char* what)
    {
        if (m_r.remaining() < n)
            throw LoadError(m_file, m_r.pos(), std::string("file ends inside the ") + what);
    }
    template <class T>
    void readField(T& field)
    {
        // The type of the field alone decides how many bytes are read, so changing a type in a
        // record changes the format expected. Arrays go through here once more for each element.
        if constexpr (std::is_same_v<T, std::int32_t>)
            field = i32("point entry");
        else if constexpr (std::is_same_v<T, double>)
            field = f64("point entry");
        else
            for (auto& v : field)
                readField(v);
    }

    ByteReader m_r;
    // Held by reference, so the string given to the constructor must outlive the reader.
    const std::string& m_file;
};

// Smallest size of an entry: its fixed fields plus a tail of empty texts.
template <class Record>
std::size_t minEntrySize(std::string_view tail)
{
    std::size_t fixed = 0;
    Record r;
    Record::visit(r, [&fixed](const auto& field) {
        using T = std::decay_t<decltype(field)>;
        // Summed field by field, which leaves out the padding that sizeof(Record) would include.
        // An int32, a double and an array of three doubles give 4 + 8 + 24 = 36.
        if constexpr (std::is_arithmetic_v<T>)
            fixed += sizeof(T);
        else
            fixed += sizeof(typename T::value_type) * field.size();
    });
    return fixed + 4 * tail.size();
}

template <class Record, class State, class Init>
void readSection(DatabaseReader& r, PointTable<Record, State>& table, std::string_view tail, PointKind kind,
                 std::ostream& trace, Init init)
{
    const std::string what = std::string(pointKindName(kind)) + " count";
    const std::size_t n = r.count(what.c_str(), minEntrySize<Record>(tail));
    // Rests on the order of the PointKind enumerators: the kinds before AO write no total.
    if (kind >= PointKind::AO)
        trace << "Total " << pointKindName(kind) << " is " << n << '\n';
    table.records.resize(n);
    table.states.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Taken before the first field moves the position. The cast cannot overflow, because
        // readStationDatabase refuses data longer than the int32 maximum.
        const auto fileOffset = static_cast<std::int32_t>(r.pos());
        r.record(table.records[i]);
        r.tail(tail);
        State& s = table.states[i];
        s = State{};
        s.fileOffset = fileOffset;
        // Runs last, on a cleared state and a record already read in full, so the values it sets
        // remain.
        init(table.records[i], s);
    }
}

// Serves DI as well as the analog kinds: it needs only an initialValue in the record, and value
// and initMark in the state.
template <class Record, class State>
void initAnalog(const Record& rec, State& s)
{
    s.value = rec.initialValue;
    s.initMark = 1;
}

} // namespace

PointTables readStationDatabase(ByteView data, const std::string& fileName, std::ostream& trace)
{
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw LoadError(fileName, 0, "file too large for a station database");
    DatabaseReader r(data, fileName);
    PointTables t;
    t.stationNumber = r.i32("header");
    for (int i = 0; i < 6; ++i)
        r.i32("header");
    r.text("header text");
    r.text("header text");
    // The smallest card is its fixed part plus the 4-byte length of an empty text. The cards are
    // read only to reach the first section; nothing of them is kept.
    const std::size_t cards = r.count("card count", kCardFixedSize + 4);
    for (std::size_t i = 0; i < cards; ++i) {
        for (int f = 0; f < 6; ++f)
            r.i32("card entry");
        r.text("card text");
    }

    readSection(r, t.ai, kAnalogEntryTail, PointKind::AI, trace, initAnalog<AiPointRecord, AiPointState>);
    readSection(r, t.rt, kAnalogEntryTail, PointKind::RT, trace, initAnalog<RtPointRecord, RtPointState>);
    readSection(r, t.tc, kAnalogEntryTail, PointKind::TC, trace, initAnalog<TcPointRecord, TcPointState>);
    readSection(r, t.ao, kAoEntryTail, PointKind::AO, trace, initAnalog<AoPointRecord, AoPointState>);
    readSection(r, t.di, kDiEntryTail, PointKind::DI, trace, initAnalog<DiPointRecord, DiPointState>);
    // DO marks its pulse as idle and leaves initMark out; the three kinds after it start with
    // their value alone.
    readSection(r, t.dout, kDoEntryTail, PointKind::DO, trace, [](const DoPointRecord& rec, DoPointState& s) {
        s.value = rec.initialValue;
        s.pulseIdle = 1;
    });
    readSection(r, t.am, kAmEntryTail, PointKind::AM, trace, [](const AmPointRecord& rec, AmPointState& s) {
        s.value = rec.initialValue;
    });
    readSection(r, t.dm, kDmEntryTail, PointKind::DM, trace, [](const DmPointRecord& rec, DmPointState& s) {
        s.value = rec.initialValue;
    });
    readSection(r, t.tm, kTmEntryTail, PointKind::TM, trace, [](const TmPointRecord& rec, TmPointState& s) {
        s.value = rec.initialValue;
    });
    return t;
}

PointTables loadStationDatabase(const std::filesystem::path& databaseCopy,
                                const std::filesystem::path& workingFolder, std::ostream& trace)
{
    return loadTraced(databaseCopy, workingFolder / "ReadIO.DEBUG", "station database",
                      [&](const Bytes& data, const std::string& file) {
                          return readStationDatabase(data, file, trace);
                      });
}

} // namespace dcs::controller
