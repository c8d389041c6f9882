// Little-endian readers and writers over byte buffers.
// Every read is bounds-checked: reading past the end throws ByteError carrying the offset.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dcs {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// A read past the end of a buffer, or a value that does not fit its field.
class ByteError : public std::runtime_error {
public:
    ByteError(const std::string& what, std::size_t offset)
        : std::runtime_error(what), m_offset(offset) {}
    std::size_t offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// Load/store of a little-endian integer or IEEE value at a raw position (caller checked the bounds).
// On a little-endian host this is one unaligned move; the byte loop (which the compiler does not
// always merge) serves the others.
template <class T>
T loadLE(const std::uint8_t* p)
{
    static_assert(std::is_trivially_copyable_v<T>);
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
              std::conditional_t<sizeof(T) == 2, std::uint16_t,
              std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    static_assert(sizeof(T) == sizeof(U));
    T v;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, sizeof v);
    } else {
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<U>(u | (static_cast<U>(p[i]) << (8 * i)));
        std::memcpy(&v, &u, sizeof v);
    }
    return v;
}

template <class T>
void storeLE(std::uint8_t* p, T v)
{
    static_assert(std::is_trivially_copyable_v<T>);
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
              std::conditional_t<sizeof(T) == 2, std::uint16_t,
              std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    static_assert(sizeof(T) == sizeof(U));
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, sizeof v);
    } else {
        U u;
        std::memcpy(&u, &v, sizeof u);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            p[i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
}

// Sequential reader over a borrowed buffer.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteView data) : m_data(data) {}

    std::size_t pos() const { return m_pos; }
    std::size_t size() const { return m_data.size(); }
    std::size_t remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos == m_data.size(); }
    ByteView data() const { return m_data; }

    void seek(std::size_t pos);
    void skip(std::size_t n) { need(n); m_pos += n; }
    // Throws unless n more bytes are there.
    void need(std::size_t n, const char* what = "data") const;

    template <class T>
    T read()
    {
        need(sizeof(T));
        T v = loadLE<T>(m_data.data() + m_pos);
        m_pos += sizeof(T);
        return v;
    }
    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::uint64_t u64() { return read<std::uint64_t>(); }
    std::int8_t i8() { return read<std::int8_t>(); }
    std::int16_t i16() { return read<std::int16_t>(); }
    std::int32_t i32() { return read<std::int32_t>(); }
    std::int64_t i64() { return read<std::int64_t>(); }
    float f32() { return read<float>(); }
    double f64() { return read<double>(); }

    ByteView bytes(std::size_t n);
    std::string str(std::size_t n); // n raw bytes as a std::string (no conversion)

private:
    ByteView m_data;
    std::size_t m_pos = 0;
};

// Growing little-endian writer.
class ByteWriter {
public:
    template <class T>
    void write(T v)
    {
        std::size_t at = m_buf.size();
        m_buf.resize(at + sizeof(T));
        storeLE<T>(m_buf.data() + at, v);
    }
    void u8(std::uint8_t v) { write(v); }
    void u16(std::uint16_t v) { write(v); }
    void u32(std::uint32_t v) { write(v); }
    void u64(std::uint64_t v) { write(v); }
    void i8(std::int8_t v) { write(v); }
    void i16(std::int16_t v) { write(v); }
    void i32(std::int32_t v) { write(v); }
    void i64(std::int64_t v) { write(v); }
    void f32(float v) { write(v); }
    void f64(double v) { write(v); }
    void bytes(ByteView b) { m_buf.insert(m_buf.end(), b.begin(), b.end()); }
    void bytes(std::string_view s) { m_buf.insert(m_buf.end(), s.begin(), s.end()); }
    void zeros(std::size_t n) { m_buf.resize(m_buf.size() + n, 0); }

    // Overwrite an already written value (e.g. a length patched in afterwards).
    template <class T>
    void writeAt(std::size_t offset, T v)
    {
        if (offset + sizeof(T) > m_buf.size())
            throw ByteError("write past the end of the buffer", offset);
        storeLE<T>(m_buf.data() + offset, v);
    }

    std::size_t size() const { return m_buf.size(); }
    const Bytes& buffer() const { return m_buf; }
    Bytes take() { return std::move(m_buf); }

private:
    Bytes m_buf;
};

} // namespace dcs
