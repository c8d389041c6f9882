// Run files of any size for the tests and benchmarks: one generic record writer driven by the
// shared run-record table (pin counts, record length, field layout), the fields given in file
// order. The hand-written records of run_file_fixture.h check the layout itself; this builder
// makes stations.
#pragma once

#include "platform/bytes/bytes.h"
#include "runfile/run_record_table.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fixture {

struct BlockSpec {
    std::int32_t typeCode = 0;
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
    dcs::Bytes bytes() const
    {
        dcs::ByteWriter w;
        w.i32(static_cast<std::int32_t>(m_blocks.size()));
        for (const auto& b : m_blocks)
            w.i32(b.id);
        for (const auto& b : m_blocks)
            record(w, b);
        return w.take();
    }

    static void record(dcs::ByteWriter& w, const BlockSpec& b)
    {
        const auto* k = dcs::runfile::findKind(b.typeCode);
        if (!k)
            throw std::invalid_argument("no such type code");
        const std::size_t start = w.size();
        w.i32(b.typeCode);
        w.i32(b.id);
        w.i32(b.page);
        w.i32(1);
        w.i32(1);
        w.i32(k->analogInputs);
        w.i32(k->digitalInputs);
        w.i32(k->analogOutputs);
        w.i32(k->digitalOutputs);
        for (int i = 0; i < 20; ++i)
            w.i32(i < static_cast<int>(b.sources.size()) ? b.sources[static_cast<std::size_t>(i)].first : 0);
        for (int i = 0; i < 20; ++i)
            w.i32(i < static_cast<int>(b.sources.size()) ? b.sources[static_cast<std::size_t>(i)].second : 0);
        std::size_t f = 0;
        for (char c : k->layout) {
            const double v = f < b.fields.size() ? b.fields[f] : 0.0;
            ++f;
            if (c == 'd')
                w.f64(v);
            else
                w.i32(static_cast<std::int32_t>(v));
        }
        const std::size_t written = w.size() - start - 4;
        if (written > static_cast<std::size_t>(k->recordLength))
            throw std::logic_error("record longer than its kind");
        w.zeros(static_cast<std::size_t>(k->recordLength) - written);
    }

private:
    std::vector<BlockSpec> m_blocks;
};

} // namespace fixture
