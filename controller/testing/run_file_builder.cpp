/*
 * Serialises block specs into a run file: the block count, all ids in execution order, then one
 * entry per block. Pin counts, field types and record length come from the shared kind table.
 */
#include "controller/testing/run_file_builder.h"

#include "runfile/run_record_table.h"

#include <stdexcept>

namespace fixture {

dcs::Bytes RunFileBuilder::bytes() const
{
    dcs::ByteWriter w;
    w.i32(static_cast<std::int32_t>(m_blocks.size()));
    for (const auto& b : m_blocks)
        w.i32(b.id);
    for (const auto& b : m_blocks)
        record(w, b);
    return w.take();
}

void RunFileBuilder::record(dcs::ByteWriter& w, const BlockSpec& b)
{
    const auto* k = dcs::runfile::findKind(dcs::runfile::code(b.typeCode));
    if (!k)
        throw std::invalid_argument("no such type code");
    const std::size_t start = w.size();
    w.i32(dcs::runfile::code(b.typeCode));
    w.i32(b.id);
    w.i32(b.page);
    w.i32(1);
    w.i32(1);
    w.i32(k->analogInputs);
    w.i32(k->digitalInputs);
    w.i32(k->analogOutputs);
    w.i32(k->digitalOutputs);
    // There are 20 slots whatever the kind has: first all source ids, then all source pins, with 0
    // for unused ones.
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
    // The record length leaves out the 4-byte type code. The head after that code takes 192 bytes:
    // 8 integers and 40 source entries.
    const std::size_t written = w.size() - start - 4;
    // Must come before the subtraction below, which is unsigned and would wrap.
    if (written > static_cast<std::size_t>(k->recordLength))
        throw std::logic_error("record longer than its kind");
    w.zeros(static_cast<std::size_t>(k->recordLength) - written);
}

} // namespace fixture
