// Command frames of every code against bytes written out field by field.
#include "protocol/command_frame.h"
#include "protocol/tests/refusals.h"
#include "runfile/type_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace dcs::protocol;
using dcs::runfile::TypeCode;
using protocol_test::changed;

namespace {

// The enum class does not convert to an integer by itself, while the command structs and the
// writer take the code as an int32, so the cast is spelled out here once.
constexpr std::int32_t typeCode(TypeCode c) { return static_cast<std::int32_t>(c); }
constexpr std::int32_t pointKind(PointKindCode k) { return static_cast<std::int32_t>(k); }

// The header, its length written out by the caller.
void head(dcs::ByteWriter& w, std::int32_t length, std::string_view code, std::int32_t station)
{
    // The length counts the whole frame, itself included: 4 bytes of length, 3 of code and 4 of
    // station make 11, plus the payload. The caller passes it as a literal, so a wrong length
    // computed by the encoder cannot slip into the expected bytes as well.
    w.i32(length);
    // The three code letters have no terminator or padding, so station starts at the odd offset 7
    // and the payload at 11. The byte edits in RefusesBrokenFrames rely on these offsets.
    w.bytes(code);
    w.i32(station);
}

// Payload bytes carried raw: MSF for a STEP block (its 28-byte kind part), MDF for a TM point
// (16 bytes: initialValue 5 and three further int32).
const dcs::Bytes kStepPart = [] {
    dcs::Bytes b(28);
    // The bytes run from 0xA0 to 0xBB with no value repeated, so a payload that is shifted, cut or
    // reordered cannot compare equal.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(0xA0 + i);
    return b;
}();
const dcs::Bytes kTmFields = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The int32 that the simulator exchange puts behind a DRV's mode.
const dcs::Bytes kDrvTail = {0, 0, 0, 0};

// One frame in both of its forms. The name must begin with the three code letters, because
// DecodesAndEncodesEveryCode compares them with the decoded code; free text may follow to tell two
// cases of one code apart.
struct FrameCase {
    std::string name;
    dcs::Bytes bytes;
    CommandFrame frame;
};

// Runs the lambda to produce the expected bytes and pairs them with the command. Station is fixed
// at 3 here, so each lambda has to pass 3 to head() too. Bytes given as trailing must also be
// written by the lambda or already be covered by its head() length, since this function does not
// append them.
template <class Fields>
FrameCase frameCase(std::string name, Command command, Fields&& fields, dcs::ByteView trailing = {})
{
    dcs::ByteWriter w;
    fields(w);
    return {std::move(name), w.take(), CommandFrame{3, std::move(command), trailing}};
}

// One frame of every code, station 3.
const std::vector<FrameCase>& frames()
{
    // Built on the first call and kept until the program ends, so the references handed out by
    // frameOf() stay valid. To cover a new code, add a case here; the loop at the end of
    // DecodesAndEncodesEveryCode fails until that is done.
    static const std::vector<FrameCase> cases = {
        frameCase("ACC", ACC{}, [](auto& w) { head(w, 11, "ACC", 3); }),
        frameCase("DRV as the simulator exchange sends it", DRV{1},
                  [](auto& w) {
                      // 19 = 11 + 4 for the mode + 4 for the tail. The length covers the tail, so
                      // the decoder has to hand those bytes over as trailing instead of refusing
                      // them.
                      head(w, 19, "DRV", 3);
                      w.i32(1); // mode: run
                      w.i32(0); // not read
                  },
                  kDrvTail),
        frameCase("STR", STR{3}, [](auto& w) { head(w, 15, "STR", 3); w.i32(3); /* page */ }),
        frameCase("STP", STP{500}, [](auto& w) { head(w, 15, "STP", 3); w.i32(500); /* page */ }),
        frameCase("DSN", DSN{-1}, [](auto& w) { head(w, 15, "DSN", 3); w.i32(-1); /* selector: all */ }),
        frameCase("DIN", DIN{7}, [](auto& w) { head(w, 15, "DIN", 3); w.i32(7); /* selector */ }),
        frameCase("IRW", IRW{1, 2},
                  [](auto& w) {
                      head(w, 19, "IRW", 3);
                      w.i32(1); // direction: save
                      w.i32(2); // state number
                  }),
        frameCase("SNP", SNP{0, 5},
                  [](auto& w) {
                      head(w, 19, "SNP", 3);
                      w.i32(0); // direction: save
                      w.i32(5); // state number
                  }),
        frameCase("MSF", MSF{typeCode(TypeCode::STEP), 12, kStepPart},
                  [](auto& w) {
                      // 47 = 11 + 4 + 4 + 28. The kind part has no size field of its own; its 28
                      // bytes are what the frame length leaves after the first 19.
                      head(w, 47, "MSF", 3);
                      w.i32(typeCode(TypeCode::STEP)); // type code
                      w.i32(12);                       // block id
                      w.bytes(kStepPart);              // the kind part, 28 bytes
                  }),
        frameCase("MSH", MSH{typeCode(TypeCode::ADD), 40, 0, 1},
                  [](auto& w) {
                      head(w, 27, "MSH", 3);
                      w.i32(typeCode(TypeCode::ADD)); // type code
                      w.i32(40);                      // block id
                      w.i32(0);                       // isDigital: analog
                      w.i32(1);                       // outputNumber
                  }),
        frameCase("MSC of an analog output", MSC{typeCode(TypeCode::ADD), 40, 0, 1, 12.5, 0},
                  [](auto& w) {
                      // 35 = 11 + four int32 + an 8-byte float64. isDigital decides the width of
                      // the value that follows, so this frame is 4 bytes longer than the digital
                      // one below. The last member of the MSC, the digital value, is not sent and
                      // stays 0.
                      head(w, 35, "MSC", 3);
                      w.i32(typeCode(TypeCode::ADD)); // type code
                      w.i32(40);                      // block id
                      w.i32(0);                       // isDigital: analog
                      w.i32(1);                       // outputNumber
                      w.f64(12.5);                    // forced value
                  }),
        frameCase("MSC of a digital output", MSC{typeCode(TypeCode::AND), 41, 1, 1, 0, 1},
                  [](auto& w) {
                      // 31 = 11 + five int32. With isDigital 1 the value is an int32 and the
                      // analog member stays 0, as no bytes carry it.
                      head(w, 31, "MSC", 3);
                      w.i32(typeCode(TypeCode::AND)); // type code
                      w.i32(41);                      // block id
                      w.i32(1);                       // isDigital
                      w.i32(1);                       // outputNumber
                      w.i32(1);                       // forced value
                  }),
        frameCase("MSU", MSU{typeCode(TypeCode::AND), 41, 1, 1},
                  [](auto& w) {
                      head(w, 27, "MSU", 3);
                      w.i32(typeCode(TypeCode::AND)); // type code
                      w.i32(41);                      // block id
                      w.i32(1);                       // isDigital
                      w.i32(1);                       // outputNumber
                  }),
        frameCase("MDF", MDF{pointKind(PointKindCode::TM), 9, kTmFields},
                  [](auto& w) {
                      // 35 = 11 + 4 + 4 + 16. As with MSF, the size of the raw fields follows from
                      // the frame length alone.
                      head(w, 35, "MDF", 3);
                      // The number is written out instead of calling pointKind(), so that a
                      // renumbered PointKindCode fails this case. The other point kind cases do
                      // the same with 0 for AI, 4 for DI and 7 for DM.
                      w.i32(8);          // point kind TM
                      w.i32(9);          // pointId
                      w.bytes(kTmFields); // the 16 bytes of the entry's fixed fields
                  }),
        frameCase("MDH", MDH{pointKind(PointKindCode::AI), 1},
                  [](auto& w) {
                      head(w, 19, "MDH", 3);
                      w.i32(0); // point kind AI
                      w.i32(1); // pointId
                  }),
        frameCase("MDC of an AI point", MDC{pointKind(PointKindCode::AI), 1, 42.5, 0},
                  [](auto& w) {
                      // 27 = 11 + 4 + 4 + 8: the point kind selects the value's width, a float64
                      // for AI here and an int32 for DI in the next case, which makes that frame
                      // 23 bytes.
                      head(w, 27, "MDC", 3);
                      w.i32(0);    // point kind AI
                      w.i32(1);    // pointId
                      w.f64(42.5); // value
                  }),
        frameCase("MDC of a DI point", MDC{pointKind(PointKindCode::DI), 7, 0, 1},
                  [](auto& w) {
                      head(w, 23, "MDC", 3);
                      w.i32(4); // point kind DI
                      w.i32(7); // pointId
                      w.i32(1); // value
                  }),
        frameCase("MDU", MDU{pointKind(PointKindCode::DM), 6},
                  [](auto& w) {
                      head(w, 19, "MDU", 3);
                      w.i32(7); // point kind DM
                      w.i32(6); // pointId
                  }),
        frameCase("ACK", ACK{{{0, 1, 1}, {4, 7, 0}}},
                  [](auto& w) {
                      // 39 = 11 + 4 for the count + 2 records of three int32 (12 bytes each).
                      head(w, 39, "ACK", 3);
                      w.i32(2); // records
                      w.i32(0); // AI
                      w.i32(1); //   pointId
                      w.i32(1); //   alarm index: high
                      w.i32(4); // DI
                      w.i32(7); //   pointId
                      w.i32(0); //   alarm index
                  }),
        frameCase("DAO", DAO{0, 2, 5.0, 2.0},
                  [](auto& w) {
                      head(w, 35, "DAO", 3);
                      w.i32(0);   // not read
                      w.i32(2);   // AO point id
                      w.f64(5.0); // step
                      w.f64(2.0); // rate
                  }),
        frameCase("HDA", HDA{0, 2},
                  [](auto& w) {
                      head(w, 19, "HDA", 3);
                      w.i32(0); // not read
                      w.i32(2); // AO point id
                  }),
        frameCase("EAO", EAO{9, 2, 7.25},
                  [](auto& w) {
                      head(w, 27, "EAO", 3);
                      // A value other than 0 shows that the encoder writes the caller's number
                      // into this field and not a constant, even though the field is not read.
                      w.i32(9);    // not read
                      w.i32(2);    // AO point id
                      w.f64(7.25); // value
                  }),
        frameCase("DDO", DDO{0, 3, -1},
                  [](auto& w) {
                      head(w, 23, "DDO", 3);
                      w.i32(0);  // not read
                      w.i32(3);  // DO point id
                      // A negative state shows that the field is signed: it travels as four 0xFF
                      // bytes and must come back as -1.
                      w.i32(-1); // requested state
                  }),
        frameCase("PDO", PDO{0, 3, 2},
                  [](auto& w) {
                      head(w, 23, "PDO", 3);
                      w.i32(0); // not read
                      w.i32(3); // DO point id
                      w.i32(2); // seconds
                  }),
        frameCase("CDO", CDO{0, 3},
                  [](auto& w) {
                      head(w, 19, "CDO", 3);
                      w.i32(0); // not read
                      w.i32(3); // DO point id
                  }),
        frameCase("FAO", FAO{0, 3, 55.0},
                  [](auto& w) {
                      head(w, 27, "FAO", 3);
                      w.i32(0);    // selector ANMS
                      w.i32(3);    // block id
                      w.f64(55.0); // value
                  }),
        frameCase("FSP", FSP{0, 3, 60.0},
                  [](auto& w) {
                      head(w, 27, "FSP", 3);
                      w.i32(0);    // selector ANMS
                      w.i32(3);    // block id
                      w.f64(60.0); // value
                  }),
        frameCase("MAO", MAO{1, 4, 1.5, 2.0},
                  [](auto& w) {
                      head(w, 35, "MAO", 3);
                      w.i32(1);   // selector SETPOINT
                      w.i32(4);   // block id
                      w.f64(1.5); // step
                      w.f64(2.0); // rate
                  }),
        frameCase("MSP", MSP{0, 3, -1.0, 0.5},
                  [](auto& w) {
                      head(w, 35, "MSP", 3);
                      w.i32(0);    // selector ANMS
                      w.i32(3);    // block id
                      w.f64(-1.0); // step
                      w.f64(0.5);  // rate
                  }),
        frameCase("HAO", HAO{4, 8},
                  [](auto& w) {
                      head(w, 19, "HAO", 3);
                      w.i32(4); // selector DSETPOINT
                      w.i32(8); // block id
                  }),
        frameCase("MDO", MDO{3, 5, 1},
                  [](auto& w) {
                      head(w, 23, "MDO", 3);
                      w.i32(3); // selector DGMS
                      w.i32(5); // block id
                      w.i32(1); // value
                  }),
        frameCase("MDS", MDS{5, 6, 2},
                  [](auto& w) {
                      head(w, 23, "MDS", 3);
                      w.i32(5); // selector DEVICE
                      w.i32(6); // block id
                      w.i32(2); // button: open
                  }),
    };
    return cases;
}

// Finds a case by its full name, so "MSC" alone matches nothing while "MSC of an analog output"
// does. A misspelt or renamed case throws, which fails the calling test at once instead of letting
// it run on the wrong bytes.
const FrameCase& frameOf(std::string_view name)
{
    for (const FrameCase& c : frames())
        if (c.name == name)
            return c;
    throw std::logic_error("no frame case " + std::string(name));
}

} // namespace

TEST(protocol_CommandFrame, DecodesAndEncodesEveryCode)
{
    // Collects the codes that have a frame, to be checked against the Command variant after the
    // loop.
    std::set<CommandCode> covered;
    for (const FrameCase& c : frames()) {
        const auto decoded = decodeCommandFrame(c.bytes);
        // An ASSERT, because the next lines dereference the result, which holds no frame after a
        // refusal.
        ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error().message();
        EXPECT_TRUE(*decoded == c.frame) << c.name;
        EXPECT_EQ(commandText(commandCode(decoded->command)), std::string_view(c.name).substr(0, 3)) << c.name;
        // A fresh buffer for each case, since the encoder appends to what the buffer already
        // holds.
        dcs::Bytes out;
        encodeCommandFrame(out, c.frame);
        EXPECT_EQ(out, c.bytes) << c.name;
        covered.insert(commandCode(c.frame.command));
    }
    // Walks the alternatives of the Command variant, so a command added there without a case in
    // frames() fails here. The cast requires the CommandCode values to count from 0 in the same
    // order as the variant's alternatives.
    for (std::size_t i = 0; i < std::variant_size_v<Command>; ++i)
        EXPECT_TRUE(covered.contains(static_cast<CommandCode>(i))) << "no frame of " << commandText(static_cast<CommandCode>(i));
}

TEST(protocol_CommandFrame, EveryCutFrameIsTruncated)
{
    for (const FrameCase& c : frames()) {
        SCOPED_TRACE(c.name);
        // A prefix of four bytes or more still carries the full length, 27 for MSH, so the decoder
        // must notice that bytes are lacking before it judges anything else. With fewer than four
        // bytes there is not even a length to read.
        protocol_test::expectPrefixesTruncated(c.bytes, decodeCommandFrame);
    }
}

TEST(protocol_CommandFrame, RefusesBrokenFrames)
{
    // The edits below address bytes by offset: 0 to 3 length, 4 to 6 code, 7 to 10 station, 11
    // onwards the payload. Where a frame is shortened, b[0] is set to the new size as well, or the
    // decoder would stop at the length and never reach the missing field.
    const dcs::Bytes msh = frameOf("MSH").bytes;
    // Cut to 31 bytes, this frame has the length of a digital MSC, but its isDigital is 0, so the
    // decoder must still ask for a float64 and find only 4 of the 8 bytes.
    const dcs::Bytes msc = frameOf("MSC of an analog output").bytes;
    // Byte 11 is the low byte of the point kind. TM, 8, is accepted in frames(), so 9 tests the
    // first number above it; -1 needs its four bytes set to 0xFF.
    const dcs::Bytes mdc = frameOf("MDC of a DI point").bytes;
    // Bytes 11 to 14 are the record count. Three records would need 15 + 36 = 51 bytes where 39
    // are present. With 2^31 - 1 records the product with 12 no longer fits 32 bits, and a wrapped
    // size must not pass as a small one.
    const dcs::Bytes ack = frameOf("ACK").bytes;
    using K = DecodeErrorKind;
    // The kinds also fix the order of the checks. The length 0x2711 = 10001 gives Oversized
    // although only 27 bytes are there, so the limit is tested before the length is compared with
    // the datagram; the other order would report Truncated.
    protocol_test::expectRefused(
        {
            {"length below the header", changed(frameOf("ACC").bytes, [](auto& b) { b[0] = 10; }), K::BadField},
            {"negative length", changed(msh, [](auto& b) { b[3] = 0x80; }), K::BadField},
            {"length above 10000", changed(msh, [](auto& b) { b[0] = 0x11; b[1] = 0x27; }), K::Oversized},
            {"one byte behind the length", changed(msh, [](auto& b) { b.push_back(0); }), K::Oversized},
            {"code no controller knows", changed(msh, [](auto& b) { b[4] = 'A'; b[5] = 'L'; b[6] = 'A'; }),
             K::UnknownCode},
            {"code in lower case", changed(msh, [](auto& b) { b[4] = 'm'; }), K::UnknownCode},
            // Length fields that agree with the size but leave out fields.
            {"MSH without its output number", changed(msh, [](auto& b) { b.resize(23); b[0] = 23; }), K::Truncated},
            {"MSC with half its value", changed(msc, [](auto& b) { b.resize(31); b[0] = 31; }), K::Truncated},
            {"STR without its page", changed(frameOf("STR").bytes, [](auto& b) { b.resize(13); b[0] = 13; }),
             K::Truncated},
            {"MDC of point kind 9", changed(mdc, [](auto& b) { b[11] = 9; }), K::BadField},
            {"MDC of point kind -1", changed(mdc, [](auto& b) { b[11] = 0xFF; b[12] = 0xFF; b[13] = 0xFF; b[14] = 0xFF; }),
             K::BadField},
            {"ACK naming three records", changed(ack, [](auto& b) { b[11] = 3; }), K::Truncated},
            {"ACK naming 2^31 - 1 records", changed(ack, [](auto& b) { b[11] = 0xFF; b[12] = 0xFF; b[13] = 0xFF; b[14] = 0x7F; }),
             K::Truncated},
            {"ACK with a negative count", changed(ack, [](auto& b) { b[14] = 0x80; }), K::BadField},
        },
        decodeCommandFrame);
}

TEST(protocol_CommandFrame, FramesOfAStream)
{
    // MSH (27 bytes) then STR (15), then the first two bytes of a third frame.
    dcs::Bytes stream = frameOf("MSH").bytes;
    const dcs::Bytes str = frameOf("STR").bytes;
    stream.insert(stream.end(), str.begin(), str.end());
    // Half of a length field: the next frame has begun, but its size cannot be known yet.
    stream.insert(stream.end(), {19, 0});
    // Taken only after the last insert, because an insert may move the vector's storage and leave
    // an earlier view dangling.
    const dcs::ByteView s(stream);
    // frameLength() looks at the front of the view and accepts further bytes behind the frame,
    // unlike decodeCommandFrame(), which refuses them as Oversized. A reader of a stream therefore
    // cuts out 27 bytes first and decodes that piece.
    EXPECT_EQ(frameLength(s).value(), 27u);
    EXPECT_EQ(frameLength(s.subspan(27)).value(), 15u);
    // 42 = 27 + 15. Truncated means here that more bytes have to arrive, not that the stream is
    // broken.
    EXPECT_EQ(frameLength(s.subspan(42)).error().kind, DecodeErrorKind::Truncated);

    // The header of a frame of a code that no controller executes.
    const dcs::Bytes ala = changed(frameOf("DRV as the simulator exchange sends it").bytes,
                                   [](auto& b) { b[4] = 'A'; b[5] = 'L'; b[6] = 'A'; });
    // The header decoder passes on the letters without looking them up, whereas
    // decodeCommandFrame() answers UnknownCode for the same code. Code and station can thus still
    // be reported for a frame that is refused.
    const auto header = decodeFrameHeader(ala);
    ASSERT_TRUE(header.ok()) << header.error().message();
    EXPECT_EQ(header->code, "ALA");
    EXPECT_EQ(header->station, 3);
}

TEST(protocol_CommandFrame, EncoderRefusesWhatNoControllerTakes)
{
    // Two bytes are already in the buffer, so the sizes below show that the encoder appends and
    // does not clear.
    dcs::Bytes out = {1, 2};
    EXPECT_THROW(encodeCommandFrame(out, {3, MDC{9, 1, 0, 0}, {}}), std::invalid_argument);
    // 19 = 11 of header + type code + block id, so this payload fills the frame to exactly
    // kMaxFrameLength, the longest that is allowed.
    const dcs::Bytes longest(kMaxFrameLength - 19);
    encodeCommandFrame(out, {3, MSF{typeCode(TypeCode::ADD), 1, longest}, {}});
    // The 2 also proves that the refused MDC above left nothing behind.
    EXPECT_EQ(out.size(), 2 + kMaxFrameLength);
    // One byte more than fits. The error is std::length_error, distinct from the
    // std::invalid_argument for a field value that is not allowed.
    const dcs::Bytes tooLong(kMaxFrameLength - 18);
    EXPECT_THROW(encodeCommandFrame(out, {3, MSF{typeCode(TypeCode::ADD), 1, tooLong}, {}}), std::length_error);
    EXPECT_EQ(out.size(), 2 + kMaxFrameLength) << "a refused frame leaves the buffer as it was";
}
