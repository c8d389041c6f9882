// Names and log texts of decode errors.
#include "protocol/decode_result.h"

namespace dcs::protocol {

// Turns a decode error into one log line: message() puts the fixed name of its kind before the
// byte offset and the field or rule.
const char* decodeErrorName(DecodeErrorKind kind)
{
    switch (kind) {
    case DecodeErrorKind::Truncated: return "truncated";
    case DecodeErrorKind::Oversized: return "oversized";
    case DecodeErrorKind::WrongMagic: return "wrong magic";
    case DecodeErrorKind::WrongTrailer: return "wrong trailer";
    case DecodeErrorKind::BadField: return "bad field";
    case DecodeErrorKind::UnknownCode: return "unknown command code";
    }
    // Reached only for a number cast to the enum without a matching enumerator.
    return "decode error";
}

std::string DecodeError::message() const
{
    return std::string(decodeErrorName(kind)) + " at byte " + std::to_string(offset) + ": " + what;
}

} // namespace dcs::protocol
