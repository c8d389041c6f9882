// Helpers shared by the codecs: little-endian appends to a caller's buffer, and the frame of a
// decoder that turns every refusal (including a read past the end) into a DecodeError.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace dcs::protocol::wire {

template <class T>
void append(Bytes& out, T v)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    storeLE<T>(out.data() + at, v);
}

inline void append(Bytes& out, ByteView bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// Thrown inside a decoder only; decode() turns it into the result.
struct Refusal {
    DecodeError error;
};

[[noreturn]] inline void refuse(DecodeErrorKind kind, std::size_t offset, const char* what)
{
    throw Refusal{DecodeError{kind, offset, what}};
}

// Runs `body` (which reads with a ByteReader and may call refuse()) and returns its value or
// the error: a ByteReader read past the end counts as Truncated.
template <class T, class Body>
DecodeResult<T> decode(Body&& body) noexcept
{
    try {
        return body();
    } catch (const Refusal& r) {
        return r.error;
    } catch (const ByteError& e) {
        return DecodeError{DecodeErrorKind::Truncated, e.offset(), "field beyond the end"};
    } catch (const std::bad_alloc&) {
        return DecodeError{DecodeErrorKind::Oversized, 0, "out of memory"};
    }
}

// The bytes behind what the format accounts for are refused.
inline void expectEnd(const ByteReader& r, const char* what)
{
    if (!r.atEnd())
        refuse(DecodeErrorKind::Oversized, r.pos(), what);
}

} // namespace dcs::protocol::wire
