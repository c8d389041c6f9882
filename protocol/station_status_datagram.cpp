// Station status pieces: encoding, decoding, cutting a report into pieces and joining them.
#include "protocol/station_status_datagram.h"

#include "protocol/wire.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace dcs::protocol {

namespace {

// Carries a station report of up to 2000 bytes in numbered pieces and puts it together again.
// encodeStationReport cuts the report and encodes each piece; on the other side
// StationReportAssembler::add decodes one datagram at a time and expects the pieces in index
// order. Encoder and decoder share pieceFault, so both hold to the same limits. The status packet
// is the special case of one piece holding exactly six words.
constexpr std::size_t kPieceHead = 16;
constexpr std::size_t kPieceTrailer = 4;
constexpr std::size_t kWordsSize = 24;
// Rounded up: (2000 + 979) / 980 gives 3 pieces.
constexpr std::int32_t kMaxPieces =
    static_cast<std::int32_t>((kStationReportLimit + kStationStatusPieceData - 1) / kStationStatusPieceData);

// What is wrong with a piece of `dataSize` report bytes, if anything (offsets as in a datagram).
std::optional<DecodeError> pieceFault(std::int32_t count, std::int32_t index, std::size_t dataSize)
{
    using K = DecodeErrorKind;
    if (count < 1)
        return DecodeError{K::BadField, 8, "number of pieces below 1"};
    if (count > kMaxPieces)
        return DecodeError{K::Oversized, 8, "report longer than 2000 bytes"};
    if (index < 0 || index >= count)
        return DecodeError{K::BadField, 12, "piece index outside the number of pieces"};
    const bool last = index == count - 1;
    // Together with the next check this makes each piece before the last exactly 980 bytes, so a
    // piece's place in the report follows from its index alone.
    if (!last && dataSize < kStationStatusPieceData)
        return DecodeError{K::Truncated, kPieceHead + dataSize, "piece before the last shorter than 980 bytes"};
    if (dataSize > kStationStatusPieceData)
        return DecodeError{K::Oversized, kPieceHead + kStationStatusPieceData, "piece longer than 980 bytes"};
    // The piece count alone does not bound the report: index 2 with 40 bytes ends at 2000 and
    // passes, with 41 it ends at 2001 and is refused. The index is known to be non-negative here,
    // so the cast keeps its value.
    if (static_cast<std::size_t>(index) * kStationStatusPieceData + dataSize > kStationReportLimit)
        return DecodeError{K::Oversized, kPieceHead, "report longer than 2000 bytes"};
    return std::nullopt;
}

} // namespace

void encodeStationStatusPiece(Bytes& out, const StationStatusPiece& piece)
{
    // Checked before the first append, so a refused piece leaves out unchanged.
    if (const auto fault = pieceFault(piece.pieceCount, piece.pieceIndex, piece.data.size()))
        throw std::invalid_argument(std::string("station status piece: ") + fault->what);
    wire::append<std::int32_t>(out, kStationStatusMagic);
    wire::append<std::int32_t>(out, piece.station);
    wire::append<std::int32_t>(out, piece.pieceCount);
    wire::append<std::int32_t>(out, piece.pieceIndex);
    wire::append(out, piece.data);
    wire::append<std::int32_t>(out, kStationStatusTrailer);
}

DecodeResult<StationStatusPiece> decodeStationStatusPiece(ByteView datagram)
{
    return wire::decode<StationStatusPiece>([&] {
        ByteReader r(datagram);
        if (r.i32() != kStationStatusMagic)
            wire::refuse(DecodeErrorKind::WrongMagic, 0, "magic");
        StationStatusPiece piece;
        piece.station = r.i32();
        piece.pieceCount = r.i32();
        piece.pieceIndex = r.i32();
        // Without this the subtraction below would wrap when fewer than 4 bytes remain.
        r.need(kPieceTrailer, "piece trailer");
        const std::size_t dataSize = r.remaining() - kPieceTrailer;
        if (const auto fault = pieceFault(piece.pieceCount, piece.pieceIndex, dataSize))
            throw wire::Refusal{*fault};
        piece.data = r.bytes(dataSize);
        if (r.i32() != kStationStatusTrailer)
            wire::refuse(DecodeErrorKind::WrongTrailer, datagram.size() - kPieceTrailer, "trailer");
        return piece;
    });
}

std::vector<Bytes> encodeStationReport(std::int32_t station, ByteView report)
{
    if (report.size() > kStationReportLimit)
        throw std::invalid_argument("station report longer than 2000 bytes");
    // Rounds up, so 980 bytes make one piece and 981 make two. An empty report still gives one
    // piece without data, which the assembler takes as a complete report.
    const std::size_t count = std::max<std::size_t>(1, (report.size() + kStationStatusPieceData - 1) / kStationStatusPieceData);
    std::vector<Bytes> pieces(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = i * kStationStatusPieceData;
        const ByteView data = report.subspan(from, std::min(kStationStatusPieceData, report.size() - from));
        encodeStationStatusPiece(pieces[i], {station, static_cast<std::int32_t>(count), static_cast<std::int32_t>(i), data});
    }
    return pieces;
}

// m_next is the index expected next, and 0 means that no report is open. A piece with index 0
// starts afresh in either state and drops a half-built report; a later piece must match the
// expected index, the station and the piece count of the first.
StationReportAssembler::Result StationReportAssembler::add(ByteView datagram)
{
    const auto piece = decodeStationStatusPiece(datagram);
    // A refusal also discards what was collected, so the sender's report has to begin again at
    // piece 0.
    auto refuse = [&](DecodeError e) {
        m_error = e;
        m_next = 0;
        m_report.clear();
        return Result::Refused;
    };
    if (!piece)
        return refuse(piece.error());
    if (piece->pieceIndex == 0) {
        m_report.assign(piece->data.begin(), piece->data.end());
        m_station = piece->station;
        m_count = piece->pieceCount;
    } else if (m_next == 0 || piece->pieceIndex != m_next || piece->station != m_station ||
               piece->pieceCount != m_count) {
        return refuse({DecodeErrorKind::BadField, 12, "piece out of order"});
    } else {
        m_report.insert(m_report.end(), piece->data.begin(), piece->data.end());
    }
    // The finished report stays in m_report until the next piece 0 or a refusal replaces or clears
    // it, so it has to be taken before more datagrams are added.
    if (piece->pieceIndex == m_count - 1) {
        m_next = 0;
        return Result::Complete;
    }
    m_next = piece->pieceIndex + 1;
    return Result::Open;
}

void encodeStationStatusPacket(Bytes& out, const StationStatusPacket& packet)
{
    std::uint8_t words[kWordsSize];
    for (std::size_t i = 0; i < packet.stationStatusWords.size(); ++i)
        storeLE<std::int32_t>(words + 4 * i, packet.stationStatusWords[i]);
    // Sent as piece 0 of 1, the only numbering decodeStationStatusPacket accepts.
    encodeStationStatusPiece(out, {packet.station, 1, 0, words});
}

DecodeResult<StationStatusPacket> decodeStationStatusPacket(ByteView datagram)
{
    constexpr std::size_t kSize = kPieceHead + kWordsSize + kPieceTrailer;
    // Only 16 + 24 + 4 = 44 bytes pass, which leaves exactly 24 data bytes for the six loads at
    // the end.
    if (datagram.size() < kSize)
        return DecodeError{DecodeErrorKind::Truncated, datagram.size(), "shorter than six status words"};
    if (datagram.size() > kSize)
        return DecodeError{DecodeErrorKind::Oversized, kSize, "longer than six status words"};
    const auto piece = decodeStationStatusPiece(datagram);
    if (!piece)
        return piece.error();
    // A last piece of a longer report can also hold 24 bytes, for example index 1 of 2, and must
    // not be taken for status words.
    if (piece->pieceCount != 1)
        return DecodeError{DecodeErrorKind::BadField, 8, "status words in more than one piece"};
    StationStatusPacket packet;
    packet.station = piece->station;
    for (std::size_t i = 0; i < packet.stationStatusWords.size(); ++i)
        packet.stationStatusWords[i] = loadLE<std::int32_t>(piece->data.data() + 4 * i);
    return packet;
}

} // namespace dcs::protocol
