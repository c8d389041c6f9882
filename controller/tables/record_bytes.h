// A fixed-size record kept as bytes with typed little-endian accessors. Block records live in
// contiguous tables whose bytes the state files store as they are, so the records are byte
// blocks rather than C++ objects; a field is named by its byte offset.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace dcs::controller {

class RecordBytes {
public:
    RecordBytes() = default;
    RecordBytes(std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    template <class T>
    T get(std::size_t offset) const
    {
        check(offset, sizeof(T));
        return loadLE<T>(m_data + offset);
    }
    template <class T>
    void set(std::size_t offset, T value)
    {
        check(offset, sizeof(T));
        storeLE<T>(m_data + offset, value);
    }

    std::size_t size() const { return m_size; }
    std::span<std::uint8_t> bytes() const { return {m_data, m_size}; }
    bool valid() const { return m_data != nullptr; }

private:
    void check(std::size_t offset, std::size_t width) const
    {
        if (m_data == nullptr || offset > m_size || width > m_size - offset)
            throw std::out_of_range("record field outside the record");
    }

    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace dcs::controller
