// The history requests and replies.
#include "protocol/history_request.h"

#include <cstring>
#include <stdexcept>

namespace dcs::protocol {

namespace {

constexpr std::size_t kLetters = 3;

// One row drives both directions of a command. `fixed` must equal the number of pointers fieldsOf
// returns for it: the decoder checks the received length by `fixed` but then reads as many words
// as there are pointers.
struct Layout {
    HistoryCommand command;
    const char* letters;
    const char* reply;
    std::size_t fixed;     // int32 fields after the letters, before the points
    std::size_t minPoints; // least and most point pairs
    std::size_t maxPoints;
};

// The count of points is the last fixed field of the commands that carry points.
constexpr std::array<Layout, 8> kLayouts = {{
    {HistoryCommand::HR1, "HR1", "HS1", 7, 0, 8},
    {HistoryCommand::HR2, "HR2", "HS2", 4, 0, 10},
    {HistoryCommand::HR3, "HR3", "HS3", 4, 0, 10},
    {HistoryCommand::HR4, "HR4", "HS4", 4, 0, 10},
    {HistoryCommand::HR5, "HR5", "HS5", 2, 0, 11},
    {HistoryCommand::HR6, "HR6", "HS6", 2, 0, 0},
    {HistoryCommand::HRT, "HRT", "HST", 4, 1, 8},
    {HistoryCommand::HRM, "HRM", "", 2, 0, 0},
}};

// The enum value is the index, so the rows of kLayouts must stand in the order of the enumerators.
const Layout& layoutOf(HistoryCommand c) { return kLayouts[static_cast<std::size_t>(c)]; }

bool carriesPoints(HistoryCommand c) { return layoutOf(c).maxPoints > 0; }

// The fixed fields of a request in their order on the wire.
std::vector<std::int32_t*> fieldsOf(HistoryRequest& r, std::int32_t& count)
{
    // The pointers lead into the caller's request and count, so one list serves both directions:
    // the encoder reads through them, the decoder writes through them. They hold only while both
    // objects stay alive and in place.
    switch (r.command) {
    case HistoryCommand::HR1: return {&r.mode, &r.date, &r.shiftStart, &r.shiftHours, &r.shiftNo, &r.step, &count};
    case HistoryCommand::HR2:
    case HistoryCommand::HR3:
    case HistoryCommand::HR4: return {&r.mode, &r.date, &r.step, &count};
    case HistoryCommand::HR5: return {&r.time, &count};
    case HistoryCommand::HR6: return {&r.date, &r.group};
    case HistoryCommand::HRT: return {&r.source, &r.start, &r.end, &count};
    case HistoryCommand::HRM: return {&r.start, &r.end};
    }
    return {};
}

void appendI32(Bytes& out, std::int32_t v)
{
    // The old end is kept as an offset because resize may move the buffer; the pointer is formed
    // only afterwards.
    const std::size_t at = out.size();
    out.resize(at + 4);
    storeLE<std::int32_t>(out.data() + at, v);
}

void appendLetters(Bytes& out, const char* letters) { out.insert(out.end(), letters, letters + kLetters); }

bool startsWith(ByteView b, const char* letters)
{
    // Input shorter than the letters gives false, so the reply decoders look at the size again to
    // tell Truncated from WrongMagic.
    return b.size() >= kLetters && std::memcmp(b.data(), letters, kLetters) == 0;
}

// The event length of the alarm file by its kind word: 20 analog, 17 digital, 0 none.
std::size_t alarmEventLength(std::int32_t kind)
{
    // An unknown kind must yield 0, which no event has as its length: the decoder cannot find the
    // next event without a length and refuses the body there.
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 6: return 20;
    case 4:
    case 7: return 17;
    default: return 0;
    }
}

} // namespace

HistoryPorts HistoryPorts::withOffset(int offset)
{
    // Starts from the default ports, so an offset of 1000 gives 1700 for requests and 1710 for
    // trends, and the distances between the ports stay the same.
    HistoryPorts p;
    for (std::uint16_t* port : {&p.request, &p.trend, &p.shift, &p.dayMonth, &p.year, &p.instant, &p.recall})
        *port = static_cast<std::uint16_t>(*port + offset);
    return p;
}

const char* historyCommandText(HistoryCommand c) { return layoutOf(c).letters; }
const char* historyReplyText(HistoryCommand c) { return layoutOf(c).reply; }
std::size_t historyRequestMaxPoints(HistoryCommand c) { return layoutOf(c).maxPoints; }

std::uint16_t historyReplyPort(HistoryCommand c, const HistoryPorts& ports)
{
    switch (c) {
    case HistoryCommand::HR1: return ports.shift;
    case HistoryCommand::HR2:
    case HistoryCommand::HR3: return ports.dayMonth;
    case HistoryCommand::HR4: return ports.year;
    case HistoryCommand::HR5: return ports.instant;
    case HistoryCommand::HR6: return ports.recall;
    case HistoryCommand::HRT:
    case HistoryCommand::HRM: return ports.trend;
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return ports.trend;
}

void encodeHistoryRequest(Bytes& out, const HistoryRequest& request)
{
    const Layout& l = layoutOf(request.command);
    // Checked before the first append, so `out` is unchanged when this throws. The limits also
    // keep a request within 100 bytes: "HR5" with 11 points takes 3 + 2 x 4 + 11 x 8 = 99.
    if (request.points.size() > l.maxPoints)
        throw std::invalid_argument(std::string(l.letters) + " carries at most " + std::to_string(l.maxPoints) +
                                    " points");
    // A copy, because fieldsOf hands out pointers to non-const fields and the caller's request is
    // const.
    HistoryRequest r = request;
    auto count = static_cast<std::int32_t>(r.points.size());
    appendLetters(out, l.letters);
    for (const std::int32_t* field : fieldsOf(r, count))
        appendI32(out, *field);
    if (carriesPoints(r.command)) {
        for (const HistoryPoint& p : r.points) {
            appendI32(out, p.kind);
            appendI32(out, p.number);
        }
    }
}

DecodeResult<std::optional<DecodedHistoryRequest>> decodeHistoryRequest(ByteView received)
{
    // Too few bytes to name a command means receive more; once three are there, unknown letters
    // are an error at once, as further bytes could not mend them.
    if (received.size() < kLetters)
        return std::optional<DecodedHistoryRequest>{};
    const Layout* layout = nullptr;
    for (const Layout& l : kLayouts)
        if (startsWith(received, l.letters))
            layout = &l;
    if (!layout)
        return DecodeError{DecodeErrorKind::UnknownCode, 0, "history request command"};
    // For "HR5" this is 3 + 4 x 2 = 11 bytes. The point count lies within the fixed part, so the
    // full length can be worked out once these bytes are in.
    const std::size_t fixedEnd = kLetters + 4 * layout->fixed;
    if (received.size() < fixedEnd)
        return std::optional<DecodedHistoryRequest>{};
    DecodedHistoryRequest d;
    d.request.command = layout->command;
    std::int32_t count = 0;
    // Filling the fields also sets `count`, through the last pointer of the commands that carry
    // points.
    const auto fields = fieldsOf(d.request, count);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = loadLE<std::int32_t>(received.data() + kLetters + 4 * i);
    std::size_t length = fixedEnd;
    if (carriesPoints(layout->command)) {
        // The count is judged before waiting for the points, so a bad one is refused at once
        // instead of asking for bytes that may not come. It is the last fixed word, hence the
        // error offset fixedEnd - 4.
        if (count < 0 || static_cast<std::size_t>(count) < layout->minPoints ||
            static_cast<std::size_t>(count) > layout->maxPoints)
            return DecodeError{DecodeErrorKind::BadField, fixedEnd - 4, "point count"};
        length += 8 * static_cast<std::size_t>(count);
        if (received.size() < length)
            return std::optional<DecodedHistoryRequest>{};
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint8_t* p = received.data() + fixedEnd + 8 * static_cast<std::size_t>(i);
            d.request.points.push_back({loadLE<std::int32_t>(p), loadLE<std::int32_t>(p + 4)});
        }
    }
    // Bytes behind the frame are not looked at; the length tells the caller where this request
    // ends. "HR5" with 2 points gives 11 + 16 = 27.
    d.length = length;
    return std::optional<DecodedHistoryRequest>{std::move(d)};
}

void encodeValuesReply(Bytes& out, HistoryCommand request, std::span<const float> values)
{
    appendLetters(out, historyReplyText(request));
    for (const float v : values) {
        const std::size_t at = out.size();
        out.resize(at + 4);
        storeLE<float>(out.data() + at, v);
    }
}

DecodeResult<std::vector<float>> decodeValuesReply(ByteView reply, HistoryCommand request, std::size_t count)
{
    if (!startsWith(reply, historyReplyText(request)))
        return DecodeError{reply.size() < kLetters ? DecodeErrorKind::Truncated : DecodeErrorKind::WrongMagic, 0,
                           "reply letters"};
    // The reply carries no count, so the caller must know how many values it asked for, and the
    // size must match exactly: 3 values make 15 bytes.
    const std::size_t want = kLetters + 4 * count;
    if (reply.size() < want)
        return DecodeError{DecodeErrorKind::Truncated, reply.size(), "values"};
    if (reply.size() > want)
        return DecodeError{DecodeErrorKind::Oversized, want, "values"};
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = loadLE<float>(reply.data() + kLetters + 4 * i);
    return values;
}

void encodeRecallReply(Bytes& out, std::int32_t count, ByteView records)
{
    appendLetters(out, "HS6");
    appendI32(out, count);
    out.insert(out.end(), records.begin(), records.end());
}

DecodeResult<RecallReply> decodeRecallReply(ByteView reply)
{
    if (!startsWith(reply, "HS6"))
        return DecodeError{reply.size() < kLetters ? DecodeErrorKind::Truncated : DecodeErrorKind::WrongMagic, 0,
                           "reply letters"};
    if (reply.size() < kLetters + 4)
        return DecodeError{DecodeErrorKind::Truncated, reply.size(), "record count"};
    RecallReply r;
    r.count = loadLE<std::int32_t>(reply.data() + kLetters);
    if (r.count < 0)
        return DecodeError{DecodeErrorKind::BadField, kLetters, "record count"};
    // A view, not a copy: the reply's bytes must outlive the result. Whatever follows the count is
    // handed on undivided.
    r.records = reply.subspan(kLetters + 4);
    return r;
}

void encodeTrendBody(Bytes& out, std::span<const float> samples)
{
    appendLetters(out, "HST");
    // The count is a whole division, so the samples must come in full sets of 600: 1200 give 2
    // points, while 700 would announce 1 and the decoder would refuse the 100 left over.
    appendI32(out, static_cast<std::int32_t>(samples.size() / kTrendSamples));
    for (const float v : samples) {
        const std::size_t at = out.size();
        out.resize(at + 4);
        storeLE<float>(out.data() + at, v);
    }
}

DecodeResult<TrendBody> decodeTrendBody(ByteView body)
{
    if (!startsWith(body, "HST"))
        return DecodeError{body.size() < kLetters ? DecodeErrorKind::Truncated : DecodeErrorKind::WrongMagic, 0,
                           "body letters"};
    if (body.size() < kLetters + 4)
        return DecodeError{DecodeErrorKind::Truncated, body.size(), "point count"};
    TrendBody t;
    t.points = loadLE<std::int32_t>(body.data() + kLetters);
    // Bounding the points first also bounds the allocation below: at most 8 x 600 = 4800 samples,
    // a body of 19207 bytes.
    if (t.points < 0 || static_cast<std::size_t>(t.points) > historyRequestMaxPoints(HistoryCommand::HRT))
        return DecodeError{DecodeErrorKind::BadField, kLetters, "point count"};
    const std::size_t n = static_cast<std::size_t>(t.points) * kTrendSamples;
    const std::size_t want = kLetters + 4 + 4 * n;
    // The error offset is the smaller size, which is the place where data runs out or the surplus
    // begins.
    if (body.size() != want)
        return DecodeError{body.size() < want ? DecodeErrorKind::Truncated : DecodeErrorKind::Oversized,
                           std::min(body.size(), want), "samples"};
    t.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        t.samples[i] = loadLE<float>(body.data() + kLetters + 4 + 4 * i);
    return t;
}

void encodeAlarmHistoryBody(Bytes& out, std::int32_t count, ByteView events)
{
    appendI32(out, count);
    out.insert(out.end(), events.begin(), events.end());
    appendI32(out, kAlarmHistoryEndMark);
}

// Without the end mark the body is 4 bytes long; a file with no events gives 8, and the decoder
// tells the two cases apart by that.
void encodeNoAlarmFileBody(Bytes& out) { appendI32(out, 0); }

DecodeResult<AlarmHistoryBody> decodeAlarmHistoryBody(ByteView body)
{
    if (body.size() < 4)
        return DecodeError{DecodeErrorKind::Truncated, body.size(), "event count"};
    AlarmHistoryBody a;
    a.count = loadLE<std::int32_t>(body.data());
    if (a.count < 0)
        return DecodeError{DecodeErrorKind::BadField, 0, "event count"};
    // A bare count is complete only when it is 0; any other count promises events that are not
    // there.
    if (body.size() == 4) {
        if (a.count != 0)
            return DecodeError{DecodeErrorKind::Truncated, 4, "events"};
        return a; // the month has no file
    }
    std::size_t at = 4;
    // Events differ in length, so the end mark is found only by stepping through them. Kinds 0 and
    // 4 move `at` from 4 to 24 to 41, where the end mark must stand, in a body of 45 bytes.
    for (std::int32_t i = 0; i < a.count; ++i) {
        // `at` never passes the end of the body, because each step is checked first; the unsigned
        // subtraction therefore cannot wrap.
        if (body.size() - at < 4)
            return DecodeError{DecodeErrorKind::Truncated, at, "event kind"};
        const std::size_t length = alarmEventLength(loadLE<std::int32_t>(body.data() + at));
        if (length == 0)
            return DecodeError{DecodeErrorKind::BadField, at, "event kind"};
        if (body.size() - at < length)
            return DecodeError{DecodeErrorKind::Truncated, at, "event"};
        at += length;
    }
    if (body.size() - at < 4)
        return DecodeError{DecodeErrorKind::Truncated, at, "end mark"};
    if (loadLE<std::int32_t>(body.data() + at) != kAlarmHistoryEndMark)
        return DecodeError{DecodeErrorKind::WrongTrailer, at, "end mark"};
    if (body.size() != at + 4)
        return DecodeError{DecodeErrorKind::Oversized, at + 4, "end mark"};
    // The view leaves out the count and the end mark and points into `body`, which must outlive
    // it.
    a.events = body.subspan(4, at - 4);
    a.endMark = true;
    return a;
}

std::vector<std::size_t> historyBodyPieces(std::size_t bodyLength)
{
    std::vector<std::size_t> pieces{4};
    // A body of 2500 bytes gives 4, 1024, 1024, 452. One of 2048 gives 4, 1024, 1024 with no empty
    // piece behind, and an empty body leaves the length word alone.
    for (std::size_t i = 0; i < bodyLength / kHistoryReplyPiece; ++i)
        pieces.push_back(kHistoryReplyPiece);
    if (bodyLength % kHistoryReplyPiece != 0)
        pieces.push_back(bodyLength % kHistoryReplyPiece);
    return pieces;
}

} // namespace dcs::protocol
