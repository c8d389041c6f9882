// Run files of any size for the tests and benchmarks: one generic record writer driven by the
// shared run-record table (pin counts, record length, field layout), the fields given in file
// order. The hand-written records of run_file_fixture.h check the layout itself; this builder
// makes stations.
#pragma once

#include "platform/bytes/bytes.h"
#include "runfile/type_codes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace fixture {

struct BlockSpec {
    dcs::runfile::TypeCode typeCode = dcs::runfile::TypeCode::STEP;
    std::int32_t id = 0;
    // (source block id, source pin) per input, analog inputs first.
    std::vector<std::pair<std::int32_t, std::int32_t>> sources;
    // Fields after the common head in file order (input constants first); missing ones are 0.
    // An int32 field takes the value converted.
    std::vector<double> fields;
    std::int32_t page = 1;
};

class RunFileBuilder {
public:
    RunFileBuilder& add(BlockSpec b)
    {
        m_blocks.push_back(std::move(b));
        return *this;
    }
    // Execution order = order of adding.
    dcs::Bytes bytes() const;

    // One entry: the type code and the kind's run record.
    static void record(dcs::ByteWriter& w, const BlockSpec& b);

private:
    std::vector<BlockSpec> m_blocks;
};

} // namespace fixture
