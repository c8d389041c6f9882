// A generated station of many blocks of mixed kinds, as the controller benchmarks scan it: the
// blocks cycle through the kinds with parameters that keep the values finite, each reading the
// output of the block before it.
#pragma once

#include "platform/bytes/bytes.h"
#include "runfile/type_codes.h"

#include <vector>

namespace fixture {

struct MixedKind {
    dcs::runfile::TypeCode code;
    std::vector<double> fields; // the input constants come first
};

// The kinds of the mix, in the order the blocks cycle through them.
const std::vector<MixedKind>& mixedKinds();

// `blocks` blocks (ids 1..blocks, 100 to a page) cycling through the mix, or all of the single
// kind mixedKinds()[only]; AI1 of every block but the first is wired to AO1 of the block before.
dcs::Bytes mixedStation(int blocks, int only = -1);

} // namespace fixture
