// A history table of the curves of pictures no longer shown: fixed slots, each a copy of one
// curve that goes on being sampled, so that a curve shows its recent history again when its
// picture comes back. A curve is found by its identity (`SameHistoryIdentity`), in every filled
// slot; registering stops when the table is full (no slot is overwritten).
#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace dcs::station {

template <class Curve, std::size_t Slots>
class CurveHistoryTable {
public:
    static constexpr int kSlots = static_cast<int>(Slots);

    int count() const { return m_count; }
    bool full() const { return m_count == kSlots; }

    // The first filled slot whose curve has the same identity, or -1.
    int Find(const Curve& curve) const
    {
        for (int i = 0; i < m_count; ++i)
            if (m_slots[static_cast<std::size_t>(i)]->SameHistoryIdentity(curve))
                return i;
        return -1;
    }
    // The copy into the next slot; false (and nothing kept) when the table is full.
    bool Register(std::unique_ptr<Curve> copy)
    {
        if (!copy || full())
            return false;
        m_slots[static_cast<std::size_t>(m_count++)] = std::move(copy);
        return true;
    }

    Curve& at(int i) { return *m_slots[static_cast<std::size_t>(i)]; }
    const Curve& at(int i) const { return *m_slots[static_cast<std::size_t>(i)]; }

private:
    std::array<std::unique_ptr<Curve>, Slots> m_slots{};
    int m_count = 0;
};

} // namespace dcs::station
