// Hand-built run files for the tests: every byte written out here, field by field, as the
// compiler lays the records out (independent of the loader's own tables).
#pragma once

#include "platform/bytes/bytes.h"
#include "runfile/type_codes.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace fixture {

struct Head {
    std::int32_t id = 1;
    std::int32_t page = 1;
    std::int32_t ai = 0, di = 0, ao = 0, dout = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> sources; // (block id, pin) per input
};

// The common head: id, page, flag 1, class 1, the four counts, 20 source ids, 20 source pins.
inline void head(dcs::ByteWriter& w, const Head& h)
{
    w.i32(h.id);
    w.i32(h.page);
    w.i32(1);
    w.i32(1);
    w.i32(h.ai);
    w.i32(h.di);
    w.i32(h.ao);
    w.i32(h.dout);
    for (int i = 0; i < 20; ++i)
        w.i32(i < static_cast<int>(h.sources.size()) ? h.sources[static_cast<std::size_t>(i)].first : 0);
    for (int i = 0; i < 20; ++i)
        w.i32(i < static_cast<int>(h.sources.size()) ? h.sources[static_cast<std::size_t>(i)].second : 0);
}

// ADD: 4 analog constants, k1..k4. 256 bytes after the type code.
inline void add(dcs::ByteWriter& w, std::int32_t id, double k1 = 1.0)
{
    w.i32(dcs::runfile::code(dcs::runfile::TypeCode::ADD));
    head(w, {id, 1, 4, 0, 1, 0, {}});
    for (double c : {0.0, 0.0, 0.0, 0.0})
        w.f64(c);
    for (double k : {k1, 1.0, 1.0, 1.0})
        w.f64(k);
}

// STEP: DI constant, stepTime, stepValue, startValue. 220 bytes.
inline void step(dcs::ByteWriter& w, std::int32_t id, double stepTime = 2.0, double stepValue = 5.0,
                 double startValue = 1.0)
{
    w.i32(dcs::runfile::code(dcs::runfile::TypeCode::STEP));
    head(w, {id, 1, 0, 1, 1, 0, {}});
    w.i32(1);
    w.f64(stepTime);
    w.f64(stepValue);
    w.f64(startValue);
}

// DFQC: one analog constant. 200 bytes.
inline void dfqc(dcs::ByteWriter& w, std::int32_t id)
{
    w.i32(dcs::runfile::code(dcs::runfile::TypeCode::DFQC));
    head(w, {id, 1, 1, 0, 0, 1, {}});
    w.f64(0.0);
}

// Page analog output connector PAGEAO: head and one analog constant. 200 bytes.
inline void pageOutput(dcs::ByteWriter& w, std::int32_t id)
{
    w.i32(dcs::runfile::code(dcs::runfile::TypeCode::PAGEAO));
    head(w, {id, 1, 1, 0, 0, 0, {}});
    w.f64(3.5);
}

// CTF2: constant, K, T, order, initialOutput. 228 bytes.
inline void ctf2(dcs::ByteWriter& w, std::int32_t id, double initialOutput)
{
    w.i32(dcs::runfile::code(dcs::runfile::TypeCode::CTF2));
    head(w, {id, 1, 1, 0, 1, 0, {}});
    w.f64(0.0);
    w.f64(1.0);
    w.f64(10.0);
    w.i32(2);
    w.f64(initialOutput);
}

// DEVICEEX: 22 DI constants, 9 parameters, 31 DM point numbers. 440 bytes.
inline void deviceEx(dcs::ByteWriter& w, std::int32_t id, const std::vector<std::pair<std::int32_t, std::int32_t>>& sources)
{
    w.i32(dcs::runfile::code(dcs::runfile::TypeCode::DEVICEEX));
    head(w, {id, 1, 0, 22, 0, 9, sources});
    for (int i = 0; i < 22; ++i)
        w.i32(0);
    for (int i = 0; i < 9; ++i)
        w.i32(i);
    for (int i = 0; i < 31; ++i)
        w.i32(0);
}

// The frame: N, the ids, then the entries as written by `entries`.
template <class F>
dcs::Bytes runFile(std::initializer_list<std::int32_t> ids, F&& entries)
{
    dcs::ByteWriter w;
    w.i32(static_cast<std::int32_t>(ids.size()));
    for (auto id : ids)
        w.i32(id);
    entries(w);
    return w.take();
}

} // namespace fixture
