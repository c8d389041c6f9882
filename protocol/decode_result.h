// The outcome of decoding received bytes: the decoded value, or a typed error that says what was
// wrong and at which byte. Decoders never throw and never read outside the bytes they are given.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace dcs::protocol {

enum class DecodeErrorKind {
    Truncated,     // the bytes end before a field, or before what a length or count announces
    Oversized,     // more bytes than the format allows, or than its length or count accounts for
    WrongMagic,    // the first word is not the format's
    WrongTrailer,  // the closing word is not the format's
    BadField,      // a field holds a value the format does not allow
    UnknownCode,   // a command code that no controller executes
};

struct DecodeError {
    DecodeErrorKind kind = DecodeErrorKind::Truncated;
    std::size_t offset = 0; // the byte at which the fault lies
    const char* what = "";  // which field or rule, for log lines

    // "truncated at byte 12: record payload"
    std::string message() const;
};

const char* decodeErrorName(DecodeErrorKind kind);

template <class T>
class DecodeResult {
public:
    DecodeResult(T value) : m_result(std::move(value)) {}
    DecodeResult(DecodeError error) : m_result(error) {}

    bool ok() const { return m_result.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking for it after a failed decode is a programming error and throws.
    T& value() { return ok() ? std::get<0>(m_result) : failed(); }
    const T& value() const { return ok() ? std::get<0>(m_result) : failed(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The error; a default error after a successful decode.
    DecodeError error() const { return ok() ? DecodeError{} : std::get<1>(m_result); }

private:
    [[noreturn]] T& failed() const { throw std::logic_error("value of a failed decode: " + error().message()); }

    std::variant<T, DecodeError> m_result;
};

} // namespace dcs::protocol
