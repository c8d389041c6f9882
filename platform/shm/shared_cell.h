// One value in a shared-memory area that another process (or thread) writes while we read it:
// every access is a single relaxed atomic load or store, so a reader never sees half a value.
#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace dcs {

// The cell at `index` (counted in values of T) of `area`. The area must be aligned for T, which
// every mapping and every offset that is a multiple of sizeof(T) within it is.
template <class T>
T loadSharedCell(std::span<const std::uint8_t> area, std::size_t index)
{
    auto* p = const_cast<T*>(reinterpret_cast<const T*>(area.data() + index * sizeof(T)));
    assert(reinterpret_cast<std::uintptr_t>(p) % std::atomic_ref<T>::required_alignment == 0);
    return std::atomic_ref<T>(*p).load(std::memory_order_relaxed);
}

template <class T>
void storeSharedCell(std::span<std::uint8_t> area, std::size_t index, T value)
{
    auto* p = reinterpret_cast<T*>(area.data() + index * sizeof(T));
    assert(reinterpret_cast<std::uintptr_t>(p) % std::atomic_ref<T>::required_alignment == 0);
    std::atomic_ref<T>(*p).store(value, std::memory_order_relaxed);
}

} // namespace dcs
