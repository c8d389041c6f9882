// Hand-built byte fixtures of the diagram tests: little-endian values written out by the test and
// the common record of a diagram object field by field.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dcs::diagram::test {

// Appends little-endian values written out by the test.
struct Fixture {
    Bytes b;
    Fixture& w(std::initializer_list<int> words)
    {
        for (int v : words) {
            b.push_back(static_cast<std::uint8_t>(v & 0xFF));
            b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
        return *this;
    }
    Fixture& i(std::initializer_list<std::int64_t> ints)
    {
        for (std::int64_t v : ints)
            for (int k = 0; k < 4; ++k)
                b.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    Fixture& d(double v)
    {
        std::uint8_t raw[8];
        storeLE<double>(raw, v);
        b.insert(b.end(), raw, raw + 8);
        return *this;
    }
    // A short string: one length byte and the bytes (ASCII or GBK as given).
    Fixture& s(const std::string& text)
    {
        b.push_back(static_cast<std::uint8_t>(text.size()));
        b.insert(b.end(), text.begin(), text.end());
        return *this;
    }
    // A new class tag: 0xFFFF, schema 0, name length, name.
    Fixture& cls(const std::string& name)
    {
        w({0xFFFF, 0, static_cast<int>(name.size())});
        b.insert(b.end(), name.begin(), name.end());
        return *this;
    }
    Fixture& raw(std::initializer_list<std::uint8_t> bytes)
    {
        b.insert(b.end(), bytes);
        return *this;
    }
    Fixture& zeros(std::size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
    Fixture& append(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// The common record of a diagram object written out field by field (values chosen by the test).
struct RecordFields {
    int type = 35, page = 1, block = 1;
    int left = 0, top = 0, right = 50, bottom = -50;
    int seq = 3, lineNumber = 0, period = 1, orientation = 0, execClass = 1;
    std::string label;
    bool marker = false;
    int inputs = -1, outputs = -1; // -1: the pin sums
    int ai = 0, di = 4, ao = 0, dout = 1;
    int firstInputLine = 0;
    int fromBlock = 0, toBlock = 0, fromPin = 0, toPin = 0, startsAtOutput = 1;
    std::vector<std::pair<int, int>> points; // x, y
    std::vector<int> junctions;              // point indices flagged as junctions
    int pointCapacity = -1;                  // -1: rounded up to tens
    int signalKind = 0;
    int ref[5] = {0, 0, 0, 0, 0};
};

// The bytes of that record.
Bytes commonRecord(const RecordFields& s);

} // namespace dcs::diagram::test
