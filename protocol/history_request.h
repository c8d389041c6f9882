// The history requests that the history station's service takes on TCP port 700, and the replies
// it delivers by connecting back to the requester on the request's reply port. Little-endian; every
// frame begins with its three ASCII letters and no terminator; a point is the pair (int32 kind
// code of the history definitions, int32 point number).
//
// | request | payload after the letters                                          | reply | port |
// |---------|--------------------------------------------------------------------|-------|------|
// | "HR1"   | mode, date, first shift's start hour, shift length, shift number,  | "HS1" | 720  |
// |         | step (hours), n, n points (n at most 8)                            |       |      |
// | "HR2"   | mode, date, step (hours), n, n points (at most 10)                 | "HS2" | 730  |
// | "HR3"   | mode, date, step (days), n, n points (at most 10)                  | "HS3" | 730  |
// | "HR4"   | mode, date, step (months), n, n points (at most 10)                | "HS4" | 740  |
// | "HR5"   | time, n, n points (at most 11)                                     | "HS5" | 750  |
// | "HR6"   | date, recall group number                                          | "HS6" | 760  |
// | "HRT"   | source (0 normal, 1 hour, 2 day file), start, end, n, n points     | "HST" | 710  |
// |         | (1 to 8)                                                           |       |      |
// | "HRM"   | start, end                                                         | body  | 710  |
//
// Every request fits in the 100 bytes a requester sends.
// Replies: "HS1" to "HS5": the letters and float32 values, no count. "HS6": the letters, int32
// record count, the recall records as stored. "HRT": int32 body length, then the body "HST", int32
// n, per point 600 float32 samples, the last sample first. "HRM": int32 body length, then the body
// int32 event count, the alarm events as stored, int32 -1 (only int32 0 when the month has no
// file). The trend and alarm bodies go out as the length word, pieces of 1024 bytes, the rest.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dcs::protocol {

// The ports of the history service, in one place; a test installation shifts them all by one
// offset (the setting DCS_HISTORY_PORT_OFFSET, read by the programs).
struct HistoryPorts {
    std::uint16_t request = 700;
    std::uint16_t trend = 710;    // "HRT", "HRM"
    std::uint16_t shift = 720;    // "HS1"
    std::uint16_t dayMonth = 730; // "HS2", "HS3"
    std::uint16_t year = 740;     // "HS4"
    std::uint16_t instant = 750;  // "HS5"
    std::uint16_t recall = 760;   // "HS6"

    static HistoryPorts withOffset(int offset);
};

enum class HistoryCommand { HR1, HR2, HR3, HR4, HR5, HR6, HRT, HRM };

inline constexpr std::size_t kHistoryRequestMaxBytes = 100;
inline constexpr int kTrendSamples = 600;
inline constexpr std::int32_t kAlarmHistoryEndMark = -1;
inline constexpr std::size_t kHistoryReplyPiece = 1024;

struct HistoryPoint {
    std::int32_t kind = 0;
    std::int32_t number = 0;
    bool operator==(const HistoryPoint&) const = default;
};

struct HistoryRequest {
    HistoryCommand command = HistoryCommand::HR5;
    // HR1 to HR4
    std::int32_t mode = 0;
    std::int32_t date = 0; // also HR6
    std::int32_t shiftStart = 0;
    std::int32_t shiftHours = 0;
    std::int32_t shiftNo = 0;
    std::int32_t step = 0;
    // HR5
    std::int32_t time = 0;
    // HR6
    std::int32_t group = 0;
    // HRT (source) and HRM (start, end)
    std::int32_t source = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::vector<HistoryPoint> points;

    bool operator==(const HistoryRequest&) const = default;
};

// The three letters of a request and of its reply ("HS1" .. "HS6", "HST"; "HRM" has none).
const char* historyCommandText(HistoryCommand c);
const char* historyReplyText(HistoryCommand c);
// The port a request's reply goes to.
std::uint16_t historyReplyPort(HistoryCommand c, const HistoryPorts& ports);
// The most points a request may carry (0 for "HR6" and "HRM").
std::size_t historyRequestMaxPoints(HistoryCommand c);

// Appends a request. Throws std::invalid_argument for more points than the command allows.
void encodeHistoryRequest(Bytes& out, const HistoryRequest& request);

// A request from the bytes received so far: the request and its length, nothing while the bytes
// end before the frame does (receive more), or an error: an unknown command, a point count below
// the command's least or beyond its most.
struct DecodedHistoryRequest {
    HistoryRequest request;
    std::size_t length = 0;
};
DecodeResult<std::optional<DecodedHistoryRequest>> decodeHistoryRequest(ByteView received);

// "HS1" to "HS5": the letters and the values.
void encodeValuesReply(Bytes& out, HistoryCommand request, std::span<const float> values);
// The values of a reply that must hold `count` of them.
DecodeResult<std::vector<float>> decodeValuesReply(ByteView reply, HistoryCommand request, std::size_t count);

// "HS6": the letters, the record count and the records as stored.
void encodeRecallReply(Bytes& out, std::int32_t count, ByteView records);
struct RecallReply {
    std::int32_t count = 0;
    ByteView records; // within the decoded bytes
};
DecodeResult<RecallReply> decodeRecallReply(ByteView reply);

// The trend body: "HST", n, then per point its 600 samples, the last sample first (`samples`
// holds n x 600 values in that order).
void encodeTrendBody(Bytes& out, std::span<const float> samples);
struct TrendBody {
    std::int32_t points = 0;
    std::vector<float> samples; // n x 600, as sent
};
DecodeResult<TrendBody> decodeTrendBody(ByteView body);

// The alarm history body: the count, the events as stored, the end mark; or, for a month without
// a file, the count 0 alone.
void encodeAlarmHistoryBody(Bytes& out, std::int32_t count, ByteView events);
void encodeNoAlarmFileBody(Bytes& out);
struct AlarmHistoryBody {
    std::int32_t count = 0;
    ByteView events; // within the decoded bytes (without the end mark)
    bool endMark = false; // false: the month had no file
};
DecodeResult<AlarmHistoryBody> decodeAlarmHistoryBody(ByteView body);

// How a trend or alarm body goes out: the length word, then pieces of 1024 bytes, then the rest.
// Returns the byte counts of the sends in order (the length word first).
std::vector<std::size_t> historyBodyPieces(std::size_t bodyLength);

} // namespace dcs::protocol
