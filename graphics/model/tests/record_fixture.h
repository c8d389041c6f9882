// Hand-built bytes of picture object records: little-endian values written out by the test, the
// class framing of the object archive, and the common header with a distinct value in every field
// (a 300-byte GBK caption for the long string prefix, a NaN with a payload for the raw floats).
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/state_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace dcs::graphics::test {

// GBK bytes of some captions.
inline const std::string kGbkRect = "\xbe\xd8\xd0\xce";     // 矩形
inline const std::string kGbkLine = "\xd6\xb1\xcf\xdf";     // 直线
inline const std::string kGbkText = "\xce\xc4\xd7\xd6";     // 文字
inline const std::string kGbkSongTi = "\xcb\xce\xcc\xe5";   // 宋体

inline std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct Fixture {
    Bytes b;
    Fixture& i(std::initializer_list<std::int64_t> ints)
    {
        for (std::int64_t v : ints)
            for (int k = 0; k < 4; ++k)
                b.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    Fixture& u8(std::initializer_list<int> bytes)
    {
        for (int v : bytes)
            b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Fixture& w(int v) { return u8({v & 0xFF, (v >> 8) & 0xFF}); }
    Fixture& bits(std::uint32_t v) { return i({static_cast<std::int64_t>(v)}); }
    Fixture& f(float v) { return bits(std::bit_cast<std::uint32_t>(v)); }
    Fixture& d(double v)
    {
        std::uint64_t u = std::bit_cast<std::uint64_t>(v);
        for (int k = 0; k < 8; ++k)
            b.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
        return *this;
    }
    // An archive string of GBK bytes: one length byte below 255, else 0xFF and 16 bits.
    Fixture& s(const std::string& gbk)
    {
        if (gbk.size() < 255) {
            b.push_back(static_cast<std::uint8_t>(gbk.size()));
        } else {
            b.push_back(0xFF);
            w(static_cast<int>(gbk.size()));
        }
        b.insert(b.end(), gbk.begin(), gbk.end());
        return *this;
    }
    // A new class: tag 0xFFFF, schema 1, name.
    Fixture& cls(const std::string& name)
    {
        w(0xFFFF).w(1).w(static_cast<int>(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        return *this;
    }
    // A class read before, by its index.
    Fixture& classRef(int index) { return w(0x8000 | index); }
    // An object read before, by its index.
    Fixture& objectRef(int index) { return w(index); }
    Fixture& count(int n) { return w(n); }
    Fixture& append(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    Fixture& zeros(std::size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
};

// A font with every member distinct, face "宋体", whose escapement and orientation are given.
inline void writeDistinctFont(Fixture& f, int escapement = 0)
{
    f.u8({134, 2}).i({escapement}).s(kGbkSongTi).i({-16}).u8({1}).i({escapement}).u8({3, 34, 4, 0, 1}).i({700, 8});
}
inline void expectDistinctFont(const LogFont& font, int escapement = 0)
{
    EXPECT_EQ(font.charSet, 134);
    EXPECT_EQ(font.clipPrecision, 2);
    EXPECT_EQ(font.escapement, escapement);
    EXPECT_EQ(font.faceName, "宋体");
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.orientation, escapement);
    EXPECT_EQ(font.outPrecision, 3);
    EXPECT_EQ(font.pitchAndFamily, 34);
    EXPECT_EQ(font.quality, 4);
    EXPECT_EQ(font.strikeOut, 0);
    EXPECT_EQ(font.underline, 1);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.width, 8);
}

// The common header with a distinct value in every field.
struct Header {
    int reserved1 = 101, selected = 1, reserved2 = 102, index = 103, typeCode = 104;
    std::string caption2 = repeat(kGbkRect, 75); // 300 bytes
    std::string caption = kGbkLine;
    float highLimit = 99.5f, lowLimit = -2.25f;
    CRect position{10, 20, 110, 220};
    std::uint32_t valueBits = 0x7FC12345; // a NaN with a payload
    int blink = 105, reserved3 = 106, station = 107, pointNumber = 108, pointKind = 109;
    std::string pointName = "AI_042";
    std::uint32_t backColour = 0x00123456;

    void write(Fixture& f) const
    {
        f.i({reserved1, selected, reserved2, index, typeCode}).s(caption2).s(caption);
        f.f(highLimit).f(lowLimit).i({position.left, position.top, position.right, position.bottom});
        f.bits(valueBits).i({blink, reserved3, station, pointNumber, pointKind}).s(pointName).bits(backColour);
    }
    std::size_t size() const
    {
        Fixture f;
        write(f);
        return f.b.size();
    }
    void expect(const CDraw& o) const
    {
        EXPECT_EQ(o.reserved1, reserved1);
        EXPECT_EQ(o.selected, selected);
        EXPECT_EQ(o.reserved2, reserved2);
        EXPECT_EQ(o.index, index);
        EXPECT_EQ(o.typeCode, typeCode);
        EXPECT_EQ(o.caption2, repeat("矩形", 75));
        EXPECT_EQ(o.caption, "直线");
        EXPECT_EQ(o.highLimit, highLimit);
        EXPECT_EQ(o.lowLimit, lowLimit);
        EXPECT_EQ(o.position, position);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(o.value), valueBits);
        EXPECT_EQ(o.blink, blink);
        EXPECT_EQ(o.reserved3, reserved3);
        EXPECT_EQ(o.station, station);
        EXPECT_EQ(o.pointNumber, pointNumber);
        EXPECT_EQ(o.pointKind, pointKind);
        EXPECT_EQ(o.pointName, pointName);
        EXPECT_EQ(o.backColour, backColour);
    }
};

// The state table of the stations' records, each field distinct from `base` up (all defaults:
// zeros and empty names, for base 0), in the newest or the earlier layout.
inline StateTable stateTableOf(int base)
{
    StateTable t;
    if (base == 0)
        return t;
    for (int i = 0; i < 9; ++i) {
        StateTableEntry& e = t.entries[static_cast<std::size_t>(i)];
        e = {static_cast<Color>(base + i),      static_cast<Color>(base + 10 + i), static_cast<Color>(base + 90 + i),
             "N" + std::to_string(i),           base + 20 + i,                     base + 30 + i,
             base + 40 + i,                     base + 50 + 3 * i,                 base + 51 + 3 * i,
             base + 52 + 3 * i};
    }
    t.on = base + 80;
    t.flashOn = base + 100;
    return t;
}

inline void writeStateTable(Fixture& f, const StateTable& t, bool newest)
{
    const auto& e = t.entries;
    for (const auto& x : e)
        f.bits(x.fillColour);
    for (const auto& x : e)
        f.bits(x.lineColour);
    if (!newest)
        for (const auto& x : e)
            f.bits(x.flashColour);
    for (const auto& x : e)
        f.s(x.name);
    for (const auto& x : e)
        f.i({x.extra});
    for (const auto& x : e)
        f.i({x.kind});
    for (const auto& x : e)
        f.i({x.number});
    for (const auto& x : e)
        f.i({x.fillOn, x.lineOn, x.flashOn});
    f.i({t.on});
    if (newest)
        for (const auto& x : e)
            f.bits(x.flashColour);
    f.i({t.flashOn});
}

// The framed object: new class tag, header, record.
inline Bytes framed(const std::string& className, const Header& h, const Fixture& record)
{
    Fixture f;
    f.cls(className);
    h.write(f);
    f.append(record.b);
    return f.b;
}

// Reads one framed object (throws ArchiveError); the whole input must be used.
template <class T = CDraw>
std::shared_ptr<T> loadObject(const Bytes& bytes)
{
    CArchive ar(bytes, &graphicClassRegistry(), "fixture");
    auto obj = std::dynamic_pointer_cast<T>(ar.ReadObject());
    EXPECT_EQ(ar.remaining(), 0u);
    return obj;
}

inline Bytes storeObject(const CDraw& obj)
{
    CArchive ar;
    ar.WriteObject(&obj);
    return ar.takeBuffer();
}

// The error of loading damaged bytes, or none.
inline std::optional<ArchiveError> loadError(const Bytes& bytes)
{
    try {
        CArchive ar(bytes, &graphicClassRegistry(), "fixture");
        ar.ReadObject();
    } catch (const ArchiveError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace dcs::graphics::test
