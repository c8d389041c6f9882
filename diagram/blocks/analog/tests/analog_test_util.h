// Helpers of the analog block tests: records written and read through the archive, and a writer
// for hand-built byte fixtures.
#pragma once

#include "diagram/blocks/analog/analog_classes.h"
#include "diagram/blocks/block_classes.h"
#include "diagram/dovo_doc.h"
#include "diagram/qv_rect.h"
#include "platform/archive/archive.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace dcs::diagram::test {

inline Bytes storedRecord(CQvObj& obj)
{
    CArchive ar;
    obj.Serialize(ar);
    return ar.takeBuffer();
}

inline Bytes commonRecord(CQvObj& obj)
{
    CArchive ar;
    obj.CQvObj::Serialize(ar);
    return ar.takeBuffer();
}

inline Bytes runRecord(CQvObj& obj)
{
    CArchive ar;
    obj.WriteRunRecord(ar);
    return ar.takeBuffer();
}

inline void loadStored(CQvObj& obj, const Bytes& bytes)
{
    RegisterBlockClasses();
    CArchive ar(bytes, &CDovoDoc::Classes());
    obj.Serialize(ar);
    EXPECT_EQ(ar.remaining(), 0u) << obj.GetRuntimeClass()->m_lpszClassName;
}

inline void loadRun(CQvObj& obj, const Bytes& bytes)
{
    CArchive ar(bytes, nullptr);
    obj.ReadRunRecord(ar);
    EXPECT_EQ(ar.remaining(), 0u) << obj.GetRuntimeClass()->m_lpszClassName;
}

// A block of an analog class (this library) or of a class the diagram core lists.
inline std::shared_ptr<CQvRect> makeBlock(std::string_view className, CRect rect = {0, 0, 60, -100})
{
    RegisterBlockClasses();
    for (const DiagramClass& c : AnalogBlockClasses())
        if (className == c.cls->m_lpszClassName)
            return std::shared_ptr<CQvRect>(static_cast<CQvRect*>(c.createFromRect(rect)));
    return std::dynamic_pointer_cast<CQvRect>(CreateObjectOfClass(className, rect));
}

inline std::shared_ptr<CQvRect> makeEmpty(std::string_view className)
{
    RegisterBlockClasses();
    for (const DiagramClass& c : AnalogBlockClasses())
        if (className == c.cls->m_lpszClassName)
            return std::shared_ptr<CQvRect>(static_cast<CQvRect*>(c.cls->m_pfnCreateObject()));
    for (const DiagramClass& c : DiagramClasses())
        if (className == c.cls->m_lpszClassName)
            return std::shared_ptr<CQvRect>(static_cast<CQvRect*>(c.cls->m_pfnCreateObject()));
    return nullptr;
}

// Hand-built little-endian bytes.
struct Fixture {
    Bytes b;
    Fixture& i(std::initializer_list<std::int32_t> vs)
    {
        for (auto v : vs) put(v);
        return *this;
    }
    Fixture& d(std::initializer_list<double> vs)
    {
        for (auto v : vs) put(v);
        return *this;
    }
    Fixture& w(std::initializer_list<std::uint16_t> vs)
    {
        for (auto v : vs) put(v);
        return *this;
    }
    Fixture& str(const std::string& ascii) // archive string form, short ASCII text
    {
        b.push_back(static_cast<std::uint8_t>(ascii.size()));
        b.insert(b.end(), ascii.begin(), ascii.end());
        return *this;
    }
    Fixture& raw(std::string_view s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Fixture& zeros(std::size_t n)
    {
        b.resize(b.size() + n, 0);
        return *this;
    }
    Fixture& bytes(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    template <class T>
    void put(T v)
    {
        std::size_t at = b.size();
        b.resize(at + sizeof(T));
        storeLE<T>(b.data() + at, v);
    }
};

// The common part of a run record of a block with the given pins and no connected input:
// type, sequence number, page 1, period 1, the class, the counts, 40 zero words, the values.
inline Fixture runCommon(int type, int seq, int execClass, int ai, int di, int ao, int dout,
                         std::initializer_list<double> aiValues, std::initializer_list<std::int32_t> diValues)
{
    Fixture f;
    f.i({type, seq, 1, 1, execClass, ai, di, ao, dout});
    f.zeros(160);
    f.d(aiValues);
    f.i(diValues);
    return f;
}

} // namespace dcs::diagram::test

namespace dcs::diagram::test {

// The common stored record of a block built by its rectangle constructor on (0, 0, 60, -100) as
// block `number` of page 1, sequence number `seq`, label "L", no lines: pen, brush, pins and values
// as given.
inline Fixture commonStored(std::uint16_t type, std::uint16_t number, std::uint16_t seq, std::uint16_t execClass,
                            int ai, int di, int ao, int dout, std::initializer_list<double> aiValues,
                            std::initializer_list<std::uint16_t> diValues)
{
    Fixture f;
    f.w({type, 1, number});
    f.i({0, 0, 60, -100});                 // rect
    f.w({1}).i({6, 1, 1, 0});              // pen: inside frame, 1 x 1, black
    f.w({1}).i({0, 0x00FFFFFF, 0});        // brush: solid white
    f.w({seq, 0, 1, 0, execClass});        // sequence, line number, period, orientation, class
    f.str("L");
    f.zeros(20 * 6);                       // input lines, sources, source pins
    f.w({static_cast<std::uint16_t>(ai + di), static_cast<std::uint16_t>(ao + dout)});
    f.w({static_cast<std::uint16_t>(ai), static_cast<std::uint16_t>(di), static_cast<std::uint16_t>(ao),
         static_cast<std::uint16_t>(dout)});
    f.d(aiValues);
    f.w(diValues);
    f.zeros(8u * ao + 2u * dout);          // output values
    f.zeros(2u * (ao + dout));             // output states
    for (int i = 0; i < ai + di; ++i)      // input kinds
        f.w({static_cast<std::uint16_t>(i < ai ? 0 : 1)});
    for (int i = 0; i < ao + dout; ++i)    // output kinds
        f.w({static_cast<std::uint16_t>(i < ao ? 0 : 1)});
    f.w({0, 0, 0, 0, 1, 0});               // line ends, starts at output, free drag
    f.w({0, 0});                           // point count, capacity
    f.w({0});                              // signal kind
    f.w({0, 0, 0, 0, 0});                  // reference words
    return f;
}

} // namespace dcs::diagram::test
