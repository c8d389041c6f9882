// Encoding and decoding of command frames: the common header, and the fields of every code
// read and written from the field lists of commands.h.
#include "protocol/command_frame.h"

#include "protocol/wire.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace dcs::protocol {

namespace {

// The header is a four-byte length at 0, three letters of command text here and a four-byte
// station at 7, which makes 11 bytes.
constexpr std::size_t kCodeAt = 4;
constexpr std::size_t kStationAt = 7;
constexpr std::size_t kAckRecordSize = 12;

// Indexed by the numeric value of CommandCode, so a new text must go in at its code's position.
// The size comes from Command; a forgotten text would leave an empty entry at the end.
constexpr std::array<std::string_view, std::variant_size_v<Command>> kTexts = {
    "ACC", "DRV", "STR", "STP", "DSN", "DIN", "IRW", "SNP", "MSF", "MSH", "MSC", "MSU", "MDF", "MDH", "MDC",
    "MDU", "ACK", "DAO", "HDA", "EAO", "DDO", "PDO", "CDO", "FAO", "FSP", "MAO", "MSP", "HAO", "MDO", "MDS",
};

template <std::size_t... I>
constexpr bool alternativesInCodeOrder(std::index_sequence<I...>)
{
    return ((std::variant_alternative_t<I, Command>::kCode == static_cast<CommandCode>(I)) && ...);
}
static_assert(alternativesInCodeOrder(std::make_index_sequence<std::variant_size_v<Command>>{}),
              "the alternatives of Command follow CommandCode");

// Field readers and writers by wire type.
void readField(ByteReader& r, std::int32_t& v) { v = r.i32(); }
void readField(ByteReader& r, double& v) { v = r.f64(); }
// A payload: the rest of the frame.
void readField(ByteReader& r, ByteView& v) { v = r.bytes(r.remaining()); }
void readField(ByteReader& r, std::vector<AckRecord>& records)
{
    const std::size_t at = r.pos();
    const std::int32_t n = r.i32();
    if (n < 0)
        wire::refuse(DecodeErrorKind::BadField, at, "negative record count");
    // Dividing the remaining bytes avoids an overflow that multiplying the count could cause. With
    // 30 bytes left, a count of 2 passes and 3 is refused before anything is allocated.
    if (static_cast<std::size_t>(n) > r.remaining() / kAckRecordSize)
        wire::refuse(DecodeErrorKind::Truncated, r.size(), "record count larger than the frame holds");
    records.resize(static_cast<std::size_t>(n));
    for (AckRecord& rec : records) {
        rec.pointKind = r.i32();
        rec.pointId = r.i32();
        rec.alarmIndex = r.i32();
    }
}

void writeField(Bytes& out, std::int32_t v) { wire::append<std::int32_t>(out, v); }
void writeField(Bytes& out, double v) { wire::append<double>(out, v); }
// Written without a length, and the matching reader takes the rest of the frame, so a payload has
// to be the last field of its command.
void writeField(Bytes& out, ByteView v) { wire::append(out, v); }
void writeField(Bytes& out, const std::vector<AckRecord>& records)
{
    if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("too many ACK records");
    wire::append<std::int32_t>(out, static_cast<std::int32_t>(records.size()));
    for (const AckRecord& rec : records) {
        wire::append<std::int32_t>(out, rec.pointKind);
        wire::append<std::int32_t>(out, rec.pointId);
        wire::append<std::int32_t>(out, rec.alarmIndex);
    }
}

// MDC's value has a width only for point kinds 0..8.
bool valueHasWidth(const MSC&) { return true; }
bool valueHasWidth(const MDC& c) { return c.pointKind >= 0 && c.pointKind <= static_cast<std::int32_t>(PointKindCode::TM); }

// C::fields(c) yields references to the members, and the comma fold visits them from left to
// right. The order of that list is therefore the order on the wire, for reading and writing alike.
template <class C>
C readCommand(ByteReader& r)
{
    C c{};
    std::apply([&](auto&... field) { (readField(r, field), ...); }, C::fields(c));
    // MSC and MDC: a value whose width an earlier field decides.
    if constexpr (requires { c.valueIsDigital(); }) {
        // Has to come after the listed fields, which supply the point kind, and before
        // valueIsDigital chooses between a four-byte and an eight-byte read.
        if (!valueHasWidth(c))
            wire::refuse(DecodeErrorKind::BadField, kFrameHeaderSize, "point kind outside 0..8");
        if (c.valueIsDigital())
            c.digitalValue = r.i32();
        else
            c.analogValue = r.f64();
    }
    return c;
}

template <class C>
void writeCommand(Bytes& out, const C& c)
{
    std::apply([&](const auto&... field) { (writeField(out, field), ...); }, C::fields(c));
    if constexpr (requires { c.valueIsDigital(); }) {
        // By now the listed fields are already in out; encodeCommandFrame removes them when this
        // throws.
        if (!valueHasWidth(c))
            throw std::invalid_argument("MDC for a point kind outside 0..8");
        if (c.valueIsDigital())
            wire::append<std::int32_t>(out, c.digitalValue);
        else
            wire::append<double>(out, c.analogValue);
    }
}

using CommandReader = Command (*)(ByteReader&);

// Builds one function per alternative of Command. The lambdas capture nothing and so convert to
// plain function pointers, which turns a code into its reader by a table lookup.
template <std::size_t... I>
constexpr std::array<CommandReader, sizeof...(I)> makeReaders(std::index_sequence<I...>)
{
    return {[](ByteReader& r) -> Command { return readCommand<std::variant_alternative_t<I, Command>>(r); }...};
}

constexpr auto kReaders = makeReaders(std::make_index_sequence<std::variant_size_v<Command>>{});

// Accepts exactly one whole frame: its size must equal its length field. Failures are thrown as
// refusals, so it has to run inside wire::decode.
FrameHeader readHeader(ByteView frame)
{
    const DecodeResult<std::size_t> length = frameLength(frame);
    if (!length)
        throw wire::Refusal{length.error()};
    if (frame.size() < *length)
        wire::refuse(DecodeErrorKind::Truncated, frame.size(), "frame shorter than its length field");
    if (frame.size() > *length)
        wire::refuse(DecodeErrorKind::Oversized, *length, "frame longer than its length field");
    // The command text is a view into the frame, so the header's code is valid just as long as the
    // frame's bytes are.
    return {std::string_view(reinterpret_cast<const char*>(frame.data() + kCodeAt), 3),
            loadLE<std::int32_t>(frame.data() + kStationAt)};
}

} // namespace

// A value outside the table makes at() throw std::out_of_range.
std::string_view commandText(CommandCode code) { return kTexts.at(static_cast<std::size_t>(code)); }

std::optional<CommandCode> commandCodeOf(std::string_view text)
{
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (kTexts[i] == text)
            return static_cast<CommandCode>(i);
    return std::nullopt;
}

// Needs no more than the first four bytes, so a caller can learn from a stream how long the next
// frame is. Truncated here means that the length field itself is incomplete; accepted lengths run
// from 11 to 10000.
DecodeResult<std::size_t> frameLength(ByteView stream)
{
    if (stream.size() < 4)
        return DecodeError{DecodeErrorKind::Truncated, stream.size(), "frame length field"};
    const std::int32_t length = loadLE<std::int32_t>(stream.data());
    // Compared as a signed number first, so that a negative length is rejected before the cast to
    // an unsigned type below.
    if (length < static_cast<std::int32_t>(kFrameHeaderSize))
        return DecodeError{DecodeErrorKind::BadField, 0, "frame length below 11"};
    if (static_cast<std::size_t>(length) > kMaxFrameLength)
        return DecodeError{DecodeErrorKind::Oversized, 0, "frame length above 10000"};
    return static_cast<std::size_t>(length);
}

DecodeResult<FrameHeader> decodeFrameHeader(ByteView frame)
{
    return wire::decode<FrameHeader>([&] { return readHeader(frame); });
}

void encodeCommandFrame(Bytes& out, const CommandFrame& frame)
{
    // Kept as an offset because out may already hold earlier data and may move in memory as it
    // grows.
    const std::size_t start = out.size();
    wire::append<std::int32_t>(out, 0); // length, filled in below
    wire::append(out, ByteView(reinterpret_cast<const std::uint8_t*>(commandText(commandCode(frame.command)).data()), 3));
    wire::append<std::int32_t>(out, frame.station);
    try {
        std::visit([&](const auto& c) { writeCommand(out, c); }, frame.command);
    } catch (...) {
        // Cuts off the partial frame, so that earlier contents of out survive a failed encoding
        // unchanged.
        out.resize(start);
        throw;
    }
    wire::append(out, frame.trailing);
    const std::size_t length = out.size() - start;
    if (length > kMaxFrameLength) {
        out.resize(start);
        throw std::length_error("command frame of " + std::to_string(length) + " bytes, above 10000");
    }
    // The length counts the whole frame including these four bytes, so a command without fields or
    // trailing bytes stores 11.
    storeLE<std::int32_t>(out.data() + start, static_cast<std::int32_t>(length));
}

DecodeResult<CommandFrame> decodeCommandFrame(ByteView frame)
{
    return wire::decode<CommandFrame>([&] {
        const FrameHeader header = readHeader(frame);
        const auto code = commandCodeOf(header.code);
        if (!code)
            wire::refuse(DecodeErrorKind::UnknownCode, kCodeAt, "command code");
        ByteReader r(frame);
        r.seek(kFrameHeaderSize);
        CommandFrame f{header.station, kReaders[static_cast<std::size_t>(*code)](r), {}};
        // Must follow the command's reader, which has moved r past the fields. What is left is
        // kept and written again by encodeCommandFrame; after a payload field nothing is left.
        f.trailing = r.bytes(r.remaining());
        return f;
    });
}

} // namespace dcs::protocol
