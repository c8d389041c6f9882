// The station status datagram (`StationStatusPacket`, UDP `StationStatusPort` 2672). A station
// report travels in one or more pieces; every piece is one datagram (int32 values, little-endian):
//
//   0 int32 7657, 4 int32 station, 8 int32 number of pieces, 12 int32 index of this piece (from 0),
//   16 the piece's report bytes (980 in every piece but the last, at most 980 in the last),
//   end int32 1215.
//
// The controller's report is the six `StationStatusWords` (24 bytes) in one piece: 44 bytes.
// A receiver joins a report of at most 2000 bytes (three pieces).
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dcs::protocol {

inline constexpr std::uint16_t kStationStatusPort = 2672;
inline constexpr std::int32_t kStationStatusMagic = 7657;
inline constexpr std::int32_t kStationStatusTrailer = 1215;
inline constexpr std::size_t kStationStatusPieceData = 980;
inline constexpr std::size_t kStationReportLimit = 2000;

// One received or sent piece; `data` is a view into the datagram or the caller's report.
struct StationStatusPiece {
    std::int32_t station = 0;
    std::int32_t pieceCount = 1;
    std::int32_t pieceIndex = 0;
    ByteView data;
};

// Throws std::invalid_argument for a piece the format does not allow (index outside the count,
// a piece that is not the last without exactly 980 bytes, a report beyond 2000 bytes).
void encodeStationStatusPiece(Bytes& out, const StationStatusPiece& piece);
DecodeResult<StationStatusPiece> decodeStationStatusPiece(ByteView datagram);

// A whole report cut into its pieces, one datagram each; throws std::invalid_argument for a
// report longer than kStationReportLimit.
std::vector<Bytes> encodeStationReport(std::int32_t station, ByteView report);

// Joins the pieces of one report as they arrive, in order.
class StationReportAssembler {
public:
    enum class Result {
        Open,     // a piece was taken; more follow
        Complete, // report() holds the report of station() until the next add()
        Refused,  // not a piece, or out of order: error() says why; a report being joined is dropped
    };
    Result add(ByteView datagram);
    ByteView report() const { return m_report; }
    std::int32_t station() const { return m_station; }
    const DecodeError& error() const { return m_error; }

private:
    Bytes m_report;
    std::int32_t m_station = 0;
    std::int32_t m_count = 0;
    std::int32_t m_next = 0; // index of the piece expected next; 0: none being joined
    DecodeError m_error;
};

// The controller's datagram: one piece holding the six status words.
struct StationStatusPacket {
    std::int32_t station = 0;
    std::array<std::int32_t, 6> stationStatusWords{};
    bool operator==(const StationStatusPacket&) const = default;
};

void encodeStationStatusPacket(Bytes& out, const StationStatusPacket& packet);
// A one-piece datagram whose report is exactly six words.
DecodeResult<StationStatusPacket> decodeStationStatusPacket(ByteView datagram);

} // namespace dcs::protocol
