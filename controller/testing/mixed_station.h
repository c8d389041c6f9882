// A generated station of many blocks of mixed kinds, as the controller benchmarks scan it: the
// blocks cycle through the kinds with parameters that keep the values finite, each reading the
// output of the block before it. The first mix is fixed, so that the figures of any two commits
// compare: kinds not in it go into the second mix, never into the first.
#pragma once

#include "platform/bytes/bytes.h"
#include "runfile/type_codes.h"

#include <vector>

namespace fixture {

struct MixedKind {
    dcs::runfile::TypeCode code;
    std::vector<double> fields; // the input constants come first
};

// The kinds of each mix, in the order the blocks cycle through them.
const std::vector<MixedKind>& firstMix();
const std::vector<MixedKind>& secondMix();

// `blocks` blocks (ids 1..blocks, 100 to a page) cycling through the mix; AI1 of every block but
// the first is wired to AO1 of the block before.
dcs::Bytes mixedStation(int blocks, const std::vector<MixedKind>& mix = firstMix());

} // namespace fixture
