/*
 * Allocates, zero-fills, copies and frees the arena's memory. Both copy operations go through the
 * sizing constructor, so every copy owns a separate block.
 */
#include "controller/tables/record_arena.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace dcs::controller {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundUp(std::size_t v, std::size_t to) { return (v + to - 1) / to * to; }

} // namespace

void RecordArena::Free::operator()(std::uint8_t* p) const
{
    std::free(p);
}

RecordArena::RecordArena(std::size_t size) : m_size(size)
{
    if (size == 0)
        return;
    const bool huge = size >= kHugePage;
    const std::size_t alignment = huge ? kHugePage : kLine;
    // `aligned_alloc` expects a multiple of the alignment: 100 bytes take 128, 3 MiB take 4 MiB.
    // `m_size` keeps the requested size.
    const std::size_t room = roundUp(size, alignment);
    auto* p = static_cast<std::uint8_t*>(std::aligned_alloc(alignment, room));
    if (!p)
        throw std::bad_alloc();
    m_data.reset(p);
    // Advice only: where the system has no huge pages the arena keeps ordinary ones.
    if (huge)
        ::madvise(p, room, MADV_HUGEPAGE);
    // Follows the advice because this first write is what brings the pages in.
    std::memset(p, 0, size);
}

RecordArena::RecordArena(const RecordArena& other) : RecordArena(other.m_size)
{
    if (m_size)
        std::memcpy(m_data.get(), other.m_data.get(), m_size);
}

RecordArena& RecordArena::operator=(const RecordArena& other)
{
    // The copy is complete before the move, so a failed allocation leaves this arena unchanged.
    if (this != &other)
        *this = RecordArena(other);
    return *this;
}

} // namespace dcs::controller
