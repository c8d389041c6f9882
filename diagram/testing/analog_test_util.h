// Helpers of the block record tests: records written and read through the archive, blocks of any
// registered class, and a writer for hand-built byte fixtures.
#pragma once

#include "diagram/model/qv_rect.h"
#include "platform/archive/archive.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace dcs::diagram::test {

// The stored record (common record and own fields), the common record alone, the run record.
Bytes storedRecord(CQvObj& obj);
Bytes commonRecord(CQvObj& obj);
Bytes runRecord(CQvObj& obj);

// Reads the stored (run) record into the object and expects the bytes to be used up.
void loadStored(CQvObj& obj, const Bytes& bytes);
void loadRun(CQvObj& obj, const Bytes& bytes);

// A block of any block class (every class registered), built on the rectangle; empty as the
// archive creates it before reading.
std::shared_ptr<CQvRect> makeBlock(std::string_view className, CRect rect = {0, 0, 60, -100});
std::shared_ptr<CQvRect> makeEmpty(std::string_view className);

// Hand-built little-endian bytes.
struct RecordBytes {
    Bytes b;
    RecordBytes& i(std::initializer_list<std::int32_t> vs)
    {
        for (auto v : vs) put(v);
        return *this;
    }
    RecordBytes& d(std::initializer_list<double> vs)
    {
        for (auto v : vs) put(v);
        return *this;
    }
    RecordBytes& w(std::initializer_list<std::uint16_t> vs)
    {
        for (auto v : vs) put(v);
        return *this;
    }
    RecordBytes& str(const std::string& ascii) // archive string form, short ASCII text
    {
        b.push_back(static_cast<std::uint8_t>(ascii.size()));
        b.insert(b.end(), ascii.begin(), ascii.end());
        return *this;
    }
    RecordBytes& raw(std::string_view s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    RecordBytes& zeros(std::size_t n)
    {
        b.resize(b.size() + n, 0);
        return *this;
    }
    RecordBytes& bytes(const Bytes& more)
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
RecordBytes runCommon(int type, int seq, int execClass, int ai, int di, int ao, int dout,
                      std::initializer_list<double> aiValues, std::initializer_list<std::int32_t> diValues);

// The common stored record of a block built by its rectangle constructor on (0, 0, 60, -100) as
// block `number` of page 1, sequence number `seq`, label "L", no lines: pen, brush, pins and values
// as given.
RecordBytes commonStored(std::uint16_t type, std::uint16_t number, std::uint16_t seq, std::uint16_t execClass,
                         int ai, int di, int ao, int dout, std::initializer_list<double> aiValues,
                         std::initializer_list<std::uint16_t> diValues);

} // namespace dcs::diagram::test
