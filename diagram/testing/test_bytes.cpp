// The common record of a diagram object written out field by field.
#include "diagram/testing/test_bytes.h"

#include <algorithm>

namespace dcs::diagram::test {

Bytes commonRecord(const RecordFields& s)
{
    // A negative count means the sum of the pins. A count given explicitly also sets how many
    // per-pin words follow below.
    const int in = s.inputs < 0 ? s.ai + s.di : s.inputs;
    const int out = s.outputs < 0 ? s.ao + s.dout : s.outputs;
    const int count = static_cast<int>(s.points.size());
    // Rounds up to a multiple of ten: 0 stays 0, 1 and 10 give 10, 11 gives 20.
    const int capacity = s.pointCapacity >= 0 ? s.pointCapacity : (count + 9) / 10 * 10;
    Fixture f;
    f.w({s.type, s.page, s.block}).i({s.left, s.top, s.right, s.bottom});
    f.w({1}).i({6, 1, 1, 0}).w({s.lineNumber ? 0 : 1}).i({0, 0xFFFFFF, 0});
    f.w({s.seq, s.lineNumber, s.period, s.orientation, s.execClass}).s(s.label);
    if (s.marker)
        f.w({0xC430});
    f.w({s.firstInputLine, 0, 0});
    f.zeros(19 * 6);
    f.w({in, out, s.ai, s.di, s.ao, s.dout});
    for (int k = 0; k < s.ai; ++k) f.d(0.5 * k);
    for (int k = 0; k < s.di; ++k) f.w({1});
    for (int k = 0; k < s.ao; ++k) f.d(0);
    for (int k = 0; k < s.dout; ++k) f.w({0});
    for (int k = 0; k < out; ++k) f.w({0});
    // Analog pins come first and are marked 0, digital ones 1: with ai = 1 and di = 2 the words
    // are 0, 1, 1.
    for (int k = 0; k < in; ++k) f.w({k < s.ai ? 0 : 1});
    for (int k = 0; k < out; ++k) f.w({k < s.ao ? 0 : 1});
    f.w({s.fromBlock, s.toBlock, s.fromPin, s.toPin, s.startsAtOutput, 0, count, capacity});
    for (int k = 0; k < count; ++k) {
        // Junctions are matched by point index; an index beyond the last point has no effect.
        bool junction = std::find(s.junctions.begin(), s.junctions.end(), k) != s.junctions.end();
        f.i({s.points[k].first, s.points[k].second}).w({junction ? 1 : 0});
    }
    f.w({s.signalKind, s.ref[0], s.ref[1], s.ref[2], s.ref[3], s.ref[4]});
    return f.b;
}

} // namespace dcs::diagram::test
