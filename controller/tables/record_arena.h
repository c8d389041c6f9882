// The bytes of one sort of block record (parameter, runtime or value records of all kinds): one
// zero-filled block of memory on a cache-line boundary, so that records whose size is a multiple
// of the line do not straddle lines. A large arena lies on huge-page boundaries and asks for huge
// pages, so that a scan walking thousands of records needs few address translations. The arena
// is sized once and never moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace dcs::controller {

class RecordArena {
public:
    static constexpr std::size_t kLine = 64;

    RecordArena() = default;
    explicit RecordArena(std::size_t size);
    RecordArena(const RecordArena& other);
    RecordArena& operator=(const RecordArena& other);
    RecordArena(RecordArena&&) noexcept = default;
    RecordArena& operator=(RecordArena&&) noexcept = default;

    std::uint8_t* data() { return m_data.get(); }
    const std::uint8_t* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    operator std::span<std::uint8_t>() { return {m_data.get(), m_size}; }
    operator std::span<const std::uint8_t>() const { return {m_data.get(), m_size}; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], Free> m_data;
    std::size_t m_size = 0;
};

} // namespace dcs::controller
