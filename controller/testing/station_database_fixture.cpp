#include "controller/testing/station_database_fixture.h"

#include <string>

namespace fixture {

namespace {

void text(dcs::ByteWriter& w, const std::string& s)
{
    w.i32(static_cast<std::int32_t>(s.size()));
    w.bytes(std::string_view(s));
}

// AI/RT/TC entry: id, 5 unused, initial, range high/low, send dead band, max/min interval,
// cut-off, four limits, dead band, inhibit, rate limit, 2 unused, read-past int, 3 texts, 3 ints.
void analogEntry(dcs::ByteWriter& w, std::int32_t id, double initial, const std::string& tag)
{
    w.i32(id);
    for (int i = 0; i < 5; ++i)
        w.i32(i + 1);
    w.f64(initial);
    w.f64(100.0);
    w.f64(0.0);
    w.f64(0.5);
    w.i32(10);
    w.i32(2);
    w.f64(1.0);
    w.f64(80.0);
    w.f64(20.0);
    w.f64(90.0);
    w.f64(10.0);
    w.f64(2.0);
    w.i32(0);
    w.f64(10.0); // rate limit at entry offset 116
    w.i32(0);
    w.i32(0);
    w.i32(0);
    text(w, tag);
    text(w, "");
    text(w, "\xc1\xf7\xc1\xbf"); // GBK text
    w.i32(0);
    w.i32(0);
    w.i32(0);
}

} // namespace

StationDatabaseFixture stationDatabase()
{
    StationDatabaseFixture f;
    dcs::ByteWriter w;
    w.i32(5); // station number
    for (int i = 0; i < 6; ++i)
        w.i32(0);
    text(w, "Unit1");   // L1 = 5
    text(w, "");        // L2 = 0
    w.i32(2);           // cards
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 6; ++i)
            w.i32(c + 1);
        text(w, c == 0 ? "AI-card" : ""); // 28 + 7, 28 + 0
    }
    w.i32(2); // AI
    f.firstAi = w.size();
    analogEntry(w, 101, 12.5, "FT101");
    f.secondAi = w.size();
    analogEntry(w, 102, 0.0, "");
    w.i32(1); // RT
    f.firstRt = w.size();
    analogEntry(w, 201, 55.0, "TE201");
    w.i32(0); // TC: none
    w.i32(1); // AO: id, 4 unused, initial, 3 reals, 3 ints, read-past, 3 texts, 1 int
    w.i32(301);
    w.zeros(16);
    w.f64(40.0);
    w.zeros(24 + 12 + 4);
    text(w, "AO");
    text(w, "");
    text(w, "");
    w.i32(0);
    w.i32(1); // DI: id, 4 unused, initial, max interval, unused, inhibit, alarm value, then tail
    w.i32(401);
    w.zeros(16);
    w.i32(1);
    w.i32(5);
    w.i32(0);
    w.i32(0);
    w.i32(1);
    w.i32(0);
    text(w, "DI");
    text(w, "");
    w.i32(0);
    w.i32(0);
    text(w, "ON");
    text(w, "OFF");
    w.i32(0);
    w.i32(0);
    w.i32(1); // DO: id, 4 unused, initial, 2 unused, read-past, 2 texts, int, 2 texts
    w.i32(501);
    w.zeros(16);
    w.i32(1);
    w.zeros(8 + 4);
    text(w, "");
    text(w, "");
    w.i32(0);
    text(w, "");
    text(w, "");
    w.i32(1); // AM: id, initial, real, 2 ints, 4 limits, dead band, inhibit, rate, tail
    w.i32(601);
    w.f64(7.5);
    w.f64(0.0);
    w.zeros(8);
    w.f64(80.0);
    w.f64(20.0);
    w.f64(90.0);
    w.f64(10.0);
    w.f64(1.0);
    w.i32(0);
    w.f64(0.0);
    w.i32(0);
    text(w, "");
    text(w, "");
    text(w, "");
    w.zeros(12);
    w.i32(1); // DM: id, initial, 2 unused, inhibit, alarm value, tail
    w.i32(701);
    w.i32(1);
    w.zeros(8);
    w.i32(0);
    w.i32(1);
    w.i32(0);
    text(w, "");
    text(w, "");
    w.i32(0);
    text(w, "");
    text(w, "");
    w.zeros(8);
    w.i32(1); // TM: id, initial, 3 unused, read-past, 2 texts, int
    f.firstTm = w.size();
    w.i32(801);
    w.i32(3600);
    w.zeros(12 + 4);
    text(w, "");
    text(w, "");
    w.i32(0);
    f.bytes = w.take();
    return f;
}

} // namespace fixture
