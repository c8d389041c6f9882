// The run records of the kinds that carry nothing after the common head but their input constants
// (the value an input takes while it is unconnected: one float64 per analog input, then one int32
// per digital input), and of the kinds that carry not even those.
#pragma once

#include "runfile/record_head.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dcs::runfile {

struct HeadOnlyRecord {
    RunRecordHead head;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f) { f("head", s.head); }
};

template <std::size_t AI>
struct AnalogConstantsRecord {
    RunRecordHead head;
    std::array<double, AI> aiConstants{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants);
    }
};

template <std::size_t DI>
struct DigitalConstantsRecord {
    RunRecordHead head;
    std::array<std::int32_t, DI> diConstants{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants);
    }
};

template <std::size_t AI, std::size_t DI>
struct MixedConstantsRecord {
    RunRecordHead head;
    std::array<double, AI> aiConstants{};
    std::array<std::int32_t, DI> diConstants{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("diConstants", s.diConstants);
    }
};

} // namespace dcs::runfile
