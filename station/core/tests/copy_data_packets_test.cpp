// The "LR77" and "MR77" packets from hand-built bytes: each kind's fields land in the stored fields
// named by the packet layout (RT through kind 1, TC through kind 2), the fields set to 1, the first
// record of a number, and packets out of their bounds changing nothing.
#include "station/core/copy_data_packets.h"
#include "station/core/testing/area_images.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::station;

namespace {

// A packet of `size` bytes (filled with 0xEE so that unread bytes show) with the kind at 11 and
// the number at 15.
struct Packet {
    Bytes bytes;
    Packet(std::int32_t kind, std::int32_t number, std::size_t size) : bytes(size, 0xEE)
    {
        i32(11, kind);
        i32(15, number);
    }
    // Offsets count from the start of the packet, and the field must lie within the size given to
    // the constructor: an int32 at 131 just fits in 135 bytes. Each writer returns the packet so
    // that calls can be chained.
    Packet& i32(std::size_t at, std::int32_t v) { return storeLE<std::int32_t>(bytes.data() + at, v), *this; }
    Packet& f64(std::size_t at, double v) { return storeLE<double>(bytes.data() + at, v), *this; }
    Packet& i16(std::size_t at, std::int16_t v) { return storeLE<std::int16_t>(bytes.data() + at, v), *this; }
};

using test::AddPoint;

TEST(PointUpdate, AnalogInputsByThePacketsKindOrder)
{
    // All three lists hold a point 5, so only the kind in the packet can decide which one is
    // changed.
    PointDatabase db;
    AddPoint(db.listDataAI, 5);
    CDataRT& rt = AddPoint(db.listDataRT, 5);
    CDataTC& tc = AddPoint(db.listDataTC, 5);
    Packet p(1, 5, 135);
    // Bytes 27 to 30 keep the 0xEE filler, so m_word4 could not come out as 1 if it were read from
    // them.
    p.i32(19, 101).i32(23, 102).f64(31, 1.5).f64(39, 2.5).f64(47, 3.5).f64(55, 4.5).i32(63, 107).i32(67, 108);
    // Six doubles, 10.0 to 15.0, fill bytes 71 to 118. Bytes 119 to 122 are the second gap, where
    // m_word10 is set to 1 instead of being read.
    for (int i = 0; i < 6; ++i)
        p.f64(71 + 8 * static_cast<std::size_t>(i), 10.0 + i);
    p.f64(123, 11.5).i32(131, 111);
    ASSERT_EQ(ApplyPointUpdate(db, p.bytes), PacketResult::Applied);
    EXPECT_EQ(rt.m_word2, 101);
    EXPECT_EQ(rt.m_word3, 102);
    EXPECT_EQ(rt.m_word4, 1) << "set to 1, bytes not read";
    EXPECT_EQ(rt.m_real1, 1.5);
    EXPECT_EQ(rt.m_real4, 2.5);
    EXPECT_EQ(rt.m_real5, 3.5);
    EXPECT_EQ(rt.m_real8, 4.5);
    EXPECT_EQ(rt.m_word7, 107);
    EXPECT_EQ(rt.m_word8, 108);
    EXPECT_EQ(rt.m_real9, 10.0);
    EXPECT_EQ(rt.m_highLimit, 11.0);
    EXPECT_EQ(rt.m_lowLimit, 12.0);
    EXPECT_EQ(rt.m_highHighLimit, 13.0);
    EXPECT_EQ(rt.m_lowLowLimit, 14.0);
    EXPECT_EQ(rt.m_real10, 15.0);
    EXPECT_EQ(rt.m_word10, 1);
    EXPECT_EQ(rt.m_real11, 11.5);
    EXPECT_EQ(rt.m_word11, 111);
    EXPECT_EQ(rt.m_real3, 0.0) << "the live value's field is not in the packet";
    EXPECT_EQ(tc.m_word2, CDataTC().m_word2) << "kind 1 is RT, not TC";

    // Only the kind changes, so the same field bytes must now land in the TC point.
    p.i32(11, 2);
    ASSERT_EQ(ApplyPointUpdate(db, p.bytes), PacketResult::Applied);
    EXPECT_EQ(tc.m_word2, 101);
    EXPECT_EQ(tc.m_real11, 11.5);
}

TEST(PointUpdate, TheOtherKinds)
{
    PointDatabase db;
    CDataAO& ao = AddPoint(db.listDataAO, 7);
    CDataDI& di = AddPoint(db.listDataDI, 7);
    CDataDO& dout = AddPoint(db.listDataDO, 7);
    CDataAM& am = AddPoint(db.listDataAM, 7);
    CDataDM& dm = AddPoint(db.listDataDM, 7);
    CDataTM& tm = AddPoint(db.listDataTM, 7);

    // The packet ends with its last field, 63 + 4 = 67 bytes. Bytes 23 to 26 stay filler and
    // m_word4 is set to 1.
    Packet a(3, 7, 67);
    a.i32(19, 1).f64(27, 2.5).f64(35, 3.5).f64(43, 4.5).f64(51, 5.5).i32(59, 6).i32(63, 7);
    ASSERT_EQ(ApplyPointUpdate(db, a.bytes), PacketResult::Applied);
    EXPECT_EQ(ao.m_word3, 1);
    EXPECT_EQ(ao.m_word4, 1);
    EXPECT_EQ(ao.m_real1, 2.5);
    EXPECT_EQ(ao.m_real3, 3.5);
    EXPECT_EQ(ao.m_real4, 4.5);
    EXPECT_EQ(ao.m_real5, 5.5);
    EXPECT_EQ(ao.m_word7, 6);
    EXPECT_EQ(ao.m_word8, 7);

    // Two gaps this time: 23 to 26 go with m_word3 and 39 to 42 with m_word12, both set to 1. The
    // 0 at 43 is written out because the filler there would not be zero.
    Packet d(4, 7, 47);
    d.i32(19, 21).i32(27, 22).i32(31, 23).i32(35, 24).i32(43, 0);
    ASSERT_EQ(ApplyPointUpdate(db, d.bytes), PacketResult::Applied);
    EXPECT_EQ(di.m_word2, 21);
    EXPECT_EQ(di.m_word3, 1);
    EXPECT_EQ(di.m_word7, 22);
    EXPECT_EQ(di.m_word9, 23);
    EXPECT_EQ(di.m_word10, 24);
    EXPECT_EQ(di.m_word12, 1);
    EXPECT_EQ(di.m_alarmValue, 0);

    // One gap at 23 to 26, for which m_word3 is set to 1.
    Packet o(5, 7, 39);
    o.i32(19, 31).i32(27, 32).i32(31, 33).i32(35, 34);
    ASSERT_EQ(ApplyPointUpdate(db, o.bytes), PacketResult::Applied);
    EXPECT_EQ(dout.m_word2, 31);
    EXPECT_EQ(dout.m_word3, 1);
    EXPECT_EQ(dout.m_word6, 32);
    EXPECT_EQ(dout.m_word8, 33);
    EXPECT_EQ(dout.m_word9, 34);

    // The limits come in the order high, low, high-high, low-low; four different values make a
    // swap show.
    Packet m(6, 7, 95);
    m.f64(19, 1.25).f64(27, 2.25).i32(35, 41).i32(39, 42).f64(43, 80).f64(51, 20).f64(59, 90).f64(67, 10);
    // Bytes 83 to 86 are the gap for m_word6, so the last double starts at 87 and ends the packet
    // at 95.
    m.f64(75, 0.5).f64(87, 7.5);
    ASSERT_EQ(ApplyPointUpdate(db, m.bytes), PacketResult::Applied);
    EXPECT_EQ(am.m_real3, 1.25);
    EXPECT_EQ(am.m_real5, 2.25);
    EXPECT_EQ(am.m_word3, 41);
    EXPECT_EQ(am.m_word4, 42);
    EXPECT_EQ(am.m_highLimit, 80);
    EXPECT_EQ(am.m_lowLimit, 20);
    EXPECT_EQ(am.m_highHighLimit, 90);
    EXPECT_EQ(am.m_lowLowLimit, 10);
    EXPECT_EQ(am.m_real6, 0.5);
    EXPECT_EQ(am.m_word6, 1);
    EXPECT_EQ(am.m_real7, 7.5);

    // The gap lies at 31 to 34, just before the last field, and m_word8 is set to 1.
    Packet l(7, 7, 39);
    l.i32(19, 51).i32(23, 52).i32(27, 53).i32(35, 0);
    ASSERT_EQ(ApplyPointUpdate(db, l.bytes), PacketResult::Applied);
    EXPECT_EQ(dm.m_word3, 51);
    EXPECT_EQ(dm.m_word5, 52);
    EXPECT_EQ(dm.m_word6, 53);
    EXPECT_EQ(dm.m_word8, 1);
    EXPECT_EQ(dm.m_alarmValue, 0);

    // Four int32 fields follow one another from 19 to 34, so this kind has no gap.
    Packet t(8, 7, 35);
    t.i32(19, 61).i32(23, 62).i32(27, 63).i32(31, 64);
    ASSERT_EQ(ApplyPointUpdate(db, t.bytes), PacketResult::Applied);
    EXPECT_EQ(tm.m_word2, 61);
    EXPECT_EQ(tm.m_word5, 62);
    EXPECT_EQ(tm.m_word6, 63);
    EXPECT_EQ(tm.m_word7, 64);
}

TEST(PointUpdate, FirstOfTheNumberAndPacketsOutOfBounds)
{
    PointDatabase db;
    CDataTM& first = AddPoint(db.listDataTM, 7);
    CDataTM& second = AddPoint(db.listDataTM, 7);
    Packet t(8, 7, 35);
    t.i32(19, 61);
    ASSERT_EQ(ApplyPointUpdate(db, t.bytes), PacketResult::Applied);
    EXPECT_EQ(first.m_word2, 61);
    EXPECT_EQ(second.m_word2, 0);

    // 99 differs from the 61 already stored, so the check further down shows that the 1000-byte
    // packet was really applied.
    t.i32(19, 99);
    // 34 bytes, one fewer than a TM packet needs.
    Bytes shorter(t.bytes.begin(), t.bytes.end() - 1);
    EXPECT_EQ(ApplyPointUpdate(db, shorter), PacketResult::Ignored);
    Bytes longer = t.bytes;
    longer.resize(1001, 0);
    EXPECT_EQ(ApplyPointUpdate(db, longer), PacketResult::Ignored);
    // Between them, 1001 and 1000 bytes pin down the upper bound; bytes after the last field do no
    // harm.
    longer.resize(1000);
    EXPECT_EQ(ApplyPointUpdate(db, longer), PacketResult::Applied) << "1000 bytes are allowed";
    EXPECT_EQ(first.m_word2, 99);
    // 200 bytes are enough for any kind, so only the kind, just outside 0 to 8, can be the reason
    // for the refusal.
    for (std::int32_t kind : {-1, 9})
        EXPECT_EQ(ApplyPointUpdate(db, Packet(kind, 7, 200).bytes), PacketResult::Ignored) << kind;
    // The number takes bytes 15 to 18, so 18 bytes cut off its last one.
    EXPECT_EQ(ApplyPointUpdate(db, Bytes(18, 0)), PacketResult::Ignored);
    // A well-formed packet for a number not in the list gets its own result, distinct from
    // Ignored.
    EXPECT_EQ(ApplyPointUpdate(db, Packet(8, 8, 35).bytes), PacketResult::NoSuchPoint);
    EXPECT_EQ(ApplyPointUpdate(db, Packet(0, 7, 134).bytes), PacketResult::Ignored) << "an AI packet one byte short";
}

// An "MR77" packet: the mode at 7, the count at 11, then entries of three int16.
Bytes Acknowledge(std::int32_t mode, std::vector<std::pair<std::int16_t, std::int16_t>> entries,
                  std::optional<std::int32_t> count = std::nullopt)
{
    // Fifteen bytes of header and six per entry: with two entries the packet has 27 bytes and the
    // second entry starts at 21. The third int16 of each entry keeps the 0x30 filler.
    Bytes b(15 + 6 * entries.size(), 0x30);
    storeLE<std::int32_t>(b.data() + 7, mode);
    // A test may state a count that disagrees with the entries really present.
    storeLE<std::int32_t>(b.data() + 11, count.value_or(static_cast<std::int32_t>(entries.size())));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        storeLE<std::int16_t>(b.data() + 15 + 6 * i, entries[i].first);
        storeLE<std::int16_t>(b.data() + 17 + 6 * i, entries[i].second);
    }
    return b;
}

TEST(AlarmAcknowledgement, SingleAndListModes)
{
    PointDatabase db;
    // Number 5 comes twice, at index 0 and 2, with 6 at index 1 between them.
    for (int n : {5, 6, 5}) {
        AddPoint(db.listDataAI, n);
        AddPoint(db.listDataRT, n);
        AddPoint(db.listDataDO, n);
        AddPoint(db.listDataDM, n);
    }
    StationPoints points;
    points.Load(db);
    const auto ack = [&](PointKind k, std::size_t i) { return points.Of(k)[i].live.alarmAcknowledged; };

    EXPECT_EQ(ApplyAlarmAcknowledgement(points, Acknowledge(0, {{0, 5}})), PacketResult::Applied);
    EXPECT_EQ(ack(PointKind::AI, 0), 1);
    EXPECT_EQ(ack(PointKind::AI, 2), 0) << "only the first point of the number";
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, Acknowledge(0, {{5, 5}})), PacketResult::Applied)
        << "a DO marks nothing, the blinking objects are redrawn all the same";
    EXPECT_EQ(points.Of(PointKind::DO)[0].live.alarmAcknowledged, 0);

    // Mode -1 goes through the whole list. This database has no TM points for kind 8, and 99 is no
    // kind at all, yet the packet still counts as applied.
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, Acknowledge(-1, {{2, 6}, {7, 5}, {8, 5}, {99, 1}})),
              PacketResult::Applied);
    EXPECT_EQ(ack(PointKind::RT, 1), 1) << "kind 2 is RT in this packet";
    EXPECT_EQ(ack(PointKind::DM, 0), 1);

    // Out of bounds: nothing marked.
    std::vector<std::pair<std::int16_t, std::int16_t>> many(1001, {0, 6});
    // 1001 entries make 6021 bytes, well below the oversized packet tried further down, so it is
    // the count that is refused.
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, Acknowledge(-1, many)), PacketResult::Ignored);
    Bytes shortList = Acknowledge(-1, {{0, 6}, {0, 6}});
    // The count still says two, but only one entry is left; the intact first entry is not marked
    // either.
    shortList.resize(shortList.size() - 6);
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, shortList), PacketResult::Ignored) << "a count beyond its entries";
    Bytes noCount = Acknowledge(-1, {});
    // The packet now stops exactly where the count should begin.
    noCount.resize(11);
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, noCount), PacketResult::Ignored);
    Bytes noEntry = Acknowledge(0, {{0, 6}});
    // The single entry's number occupies bytes 17 and 18, so its second byte is cut off.
    noEntry.resize(18);
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, noEntry), PacketResult::Ignored);
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, Acknowledge(-1, {{0, 6}}, -1)), PacketResult::Ignored);
    Bytes huge = Acknowledge(-1, {{0, 6}});
    // Mode, count and first entry are valid here; only the total length is out of bounds.
    huge.resize(12001, 0);
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, huge), PacketResult::Ignored);
    // Each refused packet above named AI point 6, which is index 1, so a single one that was
    // partly applied would show here.
    EXPECT_EQ(ack(PointKind::AI, 1), 0);
    EXPECT_EQ(ApplyAlarmAcknowledgement(points, Acknowledge(3, {{0, 6}})), PacketResult::Applied)
        << "another mode marks nothing";
    EXPECT_EQ(ack(PointKind::AI, 1), 0);
}

} // namespace
