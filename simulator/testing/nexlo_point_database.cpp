// Point database files in Nexlo's form, for tests.
#include "simulator/testing/nexlo_point_database.h"

#include <memory>

namespace dcs::simulator::testing {

// Composes a point database file from two sources: a header written field by field, and the lists
// cut out of what storePointDatabase writes for the same database. The split lets a test vary the
// header, its marker and its station count while the records stay those of the real writer.
// smallProject supplies a ready database to pass in.
Bytes nexloPointDatabaseBytes(const PointDatabase& db, bool header, std::int32_t stationCount)
{
    ByteWriter w;
    if (header) {
        w.i32(-1);
        // The length byte must equal the number of characters written after it, here 11.
        w.u8(11);
        for (char c : std::string("192.168.1.0"))
            w.u8(static_cast<std::uint8_t>(c));
        w.i32(0);
    } else {
        w.i32(5);
    }
    w.u16(1); // one header string, "x"
    w.u8(1);
    w.u8('x');
    w.i32(stationCount);
    // This count comes from the database, unlike the station count before it; with the 19 words
    // below they make 21 words.
    w.i32(static_cast<std::int32_t>(db.listOSNodeProp.GetCount()));
    for (int i = 0; i < 19; ++i)
        w.i32(1000 + i);
    // The writer's lists follow its own header: lead word, empty address, word, no strings, 21 words.
    const Bytes whole = storePointDatabase(db);
    // With an empty address this is 4 + 1 + 0 + 4 + 2 + 84 = 95. A header string in the database
    // would move the lists further back, and the copy would then start inside the header.
    const std::size_t listsAt = 4 + 1 + db.networkAddress.size() + 4 + 2 + 21 * 4;
    Bytes out = w.take();
    out.insert(out.end(), whole.begin() + static_cast<std::ptrdiff_t>(listsAt), whole.end());
    return out;
}

PointDatabase smallProject()
{
    PointDatabase db;
    const auto station = [&db](std::int32_t n, std::int32_t kind, const std::string& address) {
        auto s = std::make_shared<CNodeProp>();
        s->m_station = n;
        s->m_word1 = kind;
        s->m_address = address;
        db.listNodeProp.AddTail(s);
    };
    // The stations are out of numeric order, 3 before 1.
    station(3, 2, "192.168.5.13");
    station(1, 2, "192.168.5.11");
    station(60, 1, "192.168.5.60");
    auto os = std::make_shared<COSNodeProp>();
    os->m_address = "192.168.9.100";
    db.listOSNodeProp.AddTail(os);
    // The record type is taken from the list's own pointer type, so one lambda fills lists of
    // different classes. The points all go to station 1.
    const auto point = [](auto& list, std::int32_t number, const std::string& tag) {
        using T = typename std::decay_t<decltype(list)>::value_type::element_type;
        auto p = std::make_shared<T>();
        p->m_pointNumber = number;
        p->m_station = 1;
        p->m_tag = tag;
        list.AddTail(p);
    };
    point(db.listDataAI, 10, "FW_FLOW");
    point(db.listDataAI, 11, "T1");
    point(db.listDataRT, 20, "RT20");
    point(db.listDataTC, 30, "TC30");
    point(db.listDataDI, 40, "PUMP_RUN");
    point(db.listDataAO, 50, "VALVE");
    point(db.listDataDO, 60, "PUMP_CMD");
    point(db.listDataAM, 70, "AM70");
    return db;
}

} // namespace dcs::simulator::testing
