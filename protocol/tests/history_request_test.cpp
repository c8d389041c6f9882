// The history requests and replies against bytes composed by hand, and the decoder's refusals.
#include "protocol/history_request.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace dcs;
using namespace dcs::protocol;

namespace {

// Letters and little-endian fields one after the other.
class Hand {
public:
    Hand& letters(const char* s)
    {
        // strlen leaves out the terminating zero, which is not part of the format.
        m_b.insert(m_b.end(), s, s + std::strlen(s));
        return *this;
    }
    // The int32 parameter fixes the width at 4 bytes whatever type the argument has; calling put()
    // directly would take the width from the literal.
    Hand& i32(std::int32_t v) { return put(v); }
    Hand& f32(float v) { return put(v); }
    Hand& byte(std::uint8_t v)
    {
        m_b.push_back(v);
        return *this;
    }
    // Returns a copy, so a chain that starts from a temporary Hand() can end here and its result
    // outlives the temporary.
    Bytes bytes() const { return m_b; }

private:
    template <class T>
    Hand& put(T v)
    {
        std::uint8_t b[sizeof(T)];
        // Copies the value as it lies in memory, which yields little-endian fields only on a
        // little-endian host.
        std::memcpy(b, &v, sizeof(T));
        m_b.insert(m_b.end(), b, b + sizeof(T));
        return *this;
    }
    Bytes m_b;
};

} // namespace

TEST(HistoryRequest, FramesAsComposedByHand)
{
    HistoryRequest shift;
    shift.command = HistoryCommand::HR1;
    shift.mode = 1;
    shift.date = 1000;
    shift.shiftStart = 8;
    shift.shiftHours = 8;
    shift.shiftNo = 2;
    shift.step = 2;
    shift.points = {{0, 5}, {4, 6}, {1, 7}};
    HistoryRequest day;
    day.command = HistoryCommand::HR2;
    day.mode = 0;
    day.date = 2000;
    day.step = 1;
    day.points = {{0, 1}, {0, 2}, {7, 3}};
    HistoryRequest trend;
    trend.command = HistoryCommand::HRT;
    trend.source = 1;
    trend.start = 100;
    trend.end = 700;
    trend.points = {{2, 9}};
    HistoryRequest alarms;
    alarms.command = HistoryCommand::HRM;
    alarms.start = 5;
    alarms.end = 6;
    HistoryRequest recall;
    recall.command = HistoryCommand::HR6;
    recall.date = 3000;
    recall.group = 4;
    HistoryRequest instant;
    instant.command = HistoryCommand::HR5;
    instant.time = 77;
    instant.points = {{6, 1}};
    struct Case {
        HistoryRequest request;
        Bytes bytes;
    };
    // The layouts differ by command. HR1 sends mode, date, shift start, hours and number, step,
    // then the pair count; HR2 drops the three shift fields; HRT sends source, start and end
    // before the count; HR5 only a time. HRM and HR6 carry no pairs and no count.
    const Case cases[] = {
        {shift, Hand().letters("HR1").i32(1).i32(1000).i32(8).i32(8).i32(2).i32(2).i32(3)
                    .i32(0).i32(5).i32(4).i32(6).i32(1).i32(7).bytes()},
        {day, Hand().letters("HR2").i32(0).i32(2000).i32(1).i32(3).i32(0).i32(1).i32(0).i32(2).i32(7).i32(3).bytes()},
        {trend, Hand().letters("HRT").i32(1).i32(100).i32(700).i32(1).i32(2).i32(9).bytes()},
        {alarms, Hand().letters("HRM").i32(5).i32(6).bytes()},
        {recall, Hand().letters("HR6").i32(3000).i32(4).bytes()},
        {instant, Hand().letters("HR5").i32(77).i32(1).i32(6).i32(1).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(historyCommandText(c.request.command));
        Bytes out;
        encodeHistoryRequest(out, c.request);
        EXPECT_EQ(out, c.bytes);
        // Whole, it decodes; one byte short, it waits for more.
        const auto whole = decodeHistoryRequest(c.bytes);
        ASSERT_TRUE(whole.ok()) << whole.error().message();
        // The result has two layers: an error means the bytes can never become a request, an empty
        // optional means that more must arrive. Both have to be checked before the request is
        // read.
        ASSERT_TRUE(whole->has_value());
        EXPECT_EQ((*whole)->request, c.request);
        // The length tells the caller how many bytes the request used up.
        EXPECT_EQ((*whole)->length, c.bytes.size());
        const auto shorter = decodeHistoryRequest(ByteView(c.bytes).first(c.bytes.size() - 1));
        ASSERT_TRUE(shorter.ok());
        EXPECT_FALSE(shorter->has_value());
    }
    // 3 letters + 7 int32 + 3 pairs of 8 bytes = 55; the day request has 4 int32, so 3 + 16 + 24 =
    // 43.
    EXPECT_EQ(cases[0].bytes.size(), 55u) << "a shift request with 3 points";
    EXPECT_EQ(cases[1].bytes.size(), 43u) << "a day request with 3 points";
}

TEST(HistoryRequest, CountsBeyondTheLimitsAndUnknownCommandsAreRefused)
{
    struct Case {
        const char* name;
        Bytes bytes;
        DecodeErrorKind kind;
    };
    // The cases with a bad count end right after it, without any pairs. The decoder must therefore
    // judge the count before it looks for the pairs; otherwise it would wait for 72 bytes that a
    // count of 9 promises.
    const Case cases[] = {
        {"HR1 with 9 pairs", Hand().letters("HR1").i32(0).i32(0).i32(0).i32(8).i32(1).i32(1).i32(9).bytes(),
         DecodeErrorKind::BadField},
        {"HR2 with a negative count", Hand().letters("HR2").i32(0).i32(0).i32(1).i32(-1).bytes(),
         DecodeErrorKind::BadField},
        {"HR5 with 12 pairs", Hand().letters("HR5").i32(0).i32(12).bytes(), DecodeErrorKind::BadField},
        {"HRT without a point", Hand().letters("HRT").i32(0).i32(0).i32(600).i32(0).bytes(),
         DecodeErrorKind::BadField},
        {"HRT with 9 points", Hand().letters("HRT").i32(0).i32(0).i32(600).i32(9).bytes(), DecodeErrorKind::BadField},
        {"HRX", Hand().letters("HRX").i32(0).bytes(), DecodeErrorKind::UnknownCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = decodeHistoryRequest(c.bytes);
        ASSERT_FALSE(d.ok());
        EXPECT_EQ(d.error().kind, c.kind);
    }
    // A count within the limits whose pairs have not all arrived: more bytes are wanted.
    const auto waiting = decodeHistoryRequest(Hand().letters("HR1").i32(0).i32(0).i32(0).i32(8).i32(1).i32(1)
                                                  .i32(8).i32(0).i32(1).bytes());
    ASSERT_TRUE(waiting.ok());
    EXPECT_FALSE(waiting->has_value());
    HistoryRequest tooMany;
    tooMany.command = HistoryCommand::HR1;
    tooMany.points.resize(9);
    Bytes out;
    // The encoder keeps the same limit of 8 pairs that the decoder enforces.
    EXPECT_THROW(encodeHistoryRequest(out, tooMany), std::invalid_argument);
}

TEST(HistoryRequest, Replies)
{
    // Values: the letters and the floats.
    Bytes values;
    const float v[] = {1.5f, -2.0f};
    encodeValuesReply(values, HistoryCommand::HR4, v);
    // A reply repeats the request's letters with S in place of R, so HR4 is answered by HS4.
    EXPECT_EQ(values, Hand().letters("HS4").f32(1.5f).f32(-2.0f).bytes());
    const auto back = decodeValuesReply(values, HistoryCommand::HR4, 2);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, (std::vector<float>{1.5f, -2.0f}));
    // The reply carries no count, so the caller states how many floats it expects; 8 bytes cannot
    // hold three. The next line asks for the reply to another command and fails on the letters.
    EXPECT_FALSE(decodeValuesReply(values, HistoryCommand::HR4, 3).ok());
    EXPECT_FALSE(decodeValuesReply(values, HistoryCommand::HR2, 2).ok());

    // Recall: "HS6" and 0 for a group without records.
    Bytes recall;
    encodeRecallReply(recall, 0, {});
    EXPECT_EQ(recall, Hand().letters("HS6").i32(0).bytes());

    // Trend of two points: 4807 bytes of body, sent as 4, 4 x 1024 and 711 bytes.
    std::vector<float> samples(2 * kTrendSamples, 0.5f);
    // Makes the first sample differ from the rest, so the check of the first 11 bytes (3 letters,
    // point count, one float) shows where the samples begin.
    samples[0] = 9.0f;
    Bytes trend;
    encodeTrendBody(trend, samples);
    EXPECT_EQ(trend.size(), 4807u);
    EXPECT_EQ(Bytes(trend.begin(), trend.begin() + 11), Hand().letters("HST").i32(2).f32(9.0f).bytes());
    // The 4 comes on top of the body: 4 x 1024 + 711 already make 4807.
    EXPECT_EQ(historyBodyPieces(trend.size()), (std::vector<std::size_t>{4, 1024, 1024, 1024, 1024, 711}));
    const auto t = decodeTrendBody(trend);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->points, 2);
    EXPECT_EQ(t->samples, samples);

    // Alarm history: a month without a file, an empty file, and two events of both widths.
    Bytes none;
    encodeNoAlarmFileBody(none);
    EXPECT_EQ(none, Hand().i32(0).bytes());
    Bytes empty;
    encodeAlarmHistoryBody(empty, 0, {});
    EXPECT_EQ(empty, Hand().i32(0).i32(-1).bytes());
    // The first event takes 20 bytes, four int32 and a float; the second takes 17, four int32 and
    // one character. The second event therefore cannot be found by multiplying a fixed record
    // size.
    const Bytes events = Hand().i32(0).i32(1).i32(50).i32(0x40).f32(3.0f).i32(4).i32(2).i32(51).i32(0).byte('1').bytes();
    Bytes two;
    encodeAlarmHistoryBody(two, 2, events);
    const auto a = decodeAlarmHistoryBody(two);
    ASSERT_TRUE(a.ok()) << a.error().message();
    EXPECT_EQ(a->count, 2);
    EXPECT_EQ(Bytes(a->events.begin(), a->events.end()), events);
    EXPECT_TRUE(a->endMark);
    const auto n = decodeAlarmHistoryBody(none);
    ASSERT_TRUE(n.ok());
    // Without a file the body is a lone 0, while an empty file adds the -1 end mark. endMark is
    // what tells the two apart, as the count is 0 in both.
    EXPECT_FALSE(n->endMark);
    // Here a missing byte is an error, not a wait for more as with requests: it cuts into the end
    // mark.
    EXPECT_FALSE(decodeAlarmHistoryBody(ByteView(two).first(two.size() - 1)).ok());
}

TEST(HistoryRequest, PortsShiftTogether)
{
    // The offset is added to the request port and the reply ports alike: 700 becomes 20700 and the
    // HR3 port 730 becomes 20730. Default-constructed ports have no offset.
    const HistoryPorts p = HistoryPorts::withOffset(20000);
    EXPECT_EQ(p.request, 20700);
    EXPECT_EQ(historyReplyPort(HistoryCommand::HR3, p), 20730);
    EXPECT_EQ(historyReplyPort(HistoryCommand::HRM, HistoryPorts{}), 710);
    EXPECT_EQ(historyReplyPort(HistoryCommand::HR6, HistoryPorts{}), 760);
}
