// Hand-built byte fixtures for the diagram tests.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#include <algorithm>

namespace dcs::diagram::test {

// Appends little-endian values written out by the test.
struct Fixture {
    // Grows at the end only. The appenders return the fixture itself, so a chain of calls reads in
    // the order of the bytes.
    Bytes b;
    // Keeps the low 16 bits of each value, low byte first: 0xC430 becomes 30 C4 and -1 becomes FF
    // FF.
    Fixture& w(std::initializer_list<int> words)
    {
        for (int v : words) {
            b.push_back(static_cast<std::uint8_t>(v & 0xFF));
            b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
        return *this;
    }
    // Writes the low 32 bits of each value. The 64-bit parameter lets a braced list hold negative
    // numbers and values up to 0xFFFFFFFF alike; -50 becomes CE FF FF FF.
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
        // The size is cut to one byte, so this form is for short texts only.
        b.push_back(static_cast<std::uint8_t>(text.size()));
        b.insert(b.end(), text.begin(), text.end());
        return *this;
    }
    // A new class tag: 0xFFFF, schema 0, name length, name.
    Fixture& cls(const std::string& name)
    {
        // "CText" gives FF FF 00 00 05 00 and then its five letters.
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
    // The defaults describe a block of 50 by 50 units on page 1, with four digital inputs, one
    // digital output and no points.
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

// Writes the fields in the fixed order of the record; the order of the calls is the format, so
// moving one shifts all that follows.
inline Bytes commonRecord(const RecordFields& s)
{
    // An explicit pin count replaces the sum in the count word and in the lists sized by it, but
    // the input values still follow ai and di. With inputs = 2 and di = 4, four digital values but
    // only two input kinds are written.
    const int in = s.inputs < 0 ? s.ai + s.di : s.inputs;
    const int out = s.outputs < 0 ? s.ao + s.dout : s.outputs;
    const int count = static_cast<int>(s.points.size());
    // No points give capacity 0, 1 to 10 points give 10, and 11 give (11 + 9) / 10 * 10 = 20.
    const int capacity = s.pointCapacity >= 0 ? s.pointCapacity : (count + 9) / 10 * 10;
    Fixture f;
    f.w({s.type, s.page, s.block}).i({s.left, s.top, s.right, s.bottom});
    f.w({1}).i({6, 1, 1, 0}).w({s.lineNumber ? 0 : 1}).i({0, 0xFFFFFF, 0});
    f.w({s.seq, s.lineNumber, s.period, s.orientation, s.execClass}).s(s.label);
    // The marker is an extra word, not a flag: when it is absent, the rest of the record starts
    // two bytes earlier.
    if (s.marker)
        f.w({0xC430});
    f.w({s.firstInputLine, 0, 0});
    f.zeros(19 * 6);
    f.w({in, out, s.ai, s.di, s.ao, s.dout});
    // Rising values 0, 0.5, 1.0 make swapped analog inputs visible to a test.
    for (int k = 0; k < s.ai; ++k) f.d(0.5 * k);
    for (int k = 0; k < s.di; ++k) f.w({1});
    for (int k = 0; k < s.ao; ++k) f.d(0);
    for (int k = 0; k < s.dout; ++k) f.w({0});
    for (int k = 0; k < out; ++k) f.w({0});
    for (int k = 0; k < in; ++k) f.w({k < s.ai ? 0 : 1});
    for (int k = 0; k < out; ++k) f.w({k < s.ao ? 0 : 1});
    f.w({s.fromBlock, s.toBlock, s.fromPin, s.toPin, s.startsAtOutput, 0, count, capacity});
    for (int k = 0; k < count; ++k) {
        // Junctions are given by point index; an index past the last point matches nothing.
        bool junction = std::find(s.junctions.begin(), s.junctions.end(), k) != s.junctions.end();
        f.i({s.points[k].first, s.points[k].second}).w({junction ? 1 : 0});
    }
    f.w({s.signalKind, s.ref[0], s.ref[1], s.ref[2], s.ref[3], s.ref[4]});
    return f.b;
}

} // namespace dcs::diagram::test
