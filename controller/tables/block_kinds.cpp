/*
 * Turns the run file's catalogue into one table of kind descriptions indexed by type code, checks
 * that the layouts fit together, and hands out pointers to its entries. The table is built once,
 * on the first lookup.
 */
#include "controller/tables/block_kinds.h"

#include "controller/tables/record_arena.h"

#include <array>
#include <stdexcept>

namespace dcs::controller {

namespace {

// The run record's scalars as the loader places them: the catalogue's file and memory offsets.
void placeFields(BlockKind& k)
{
    for (const runfile::FieldInfo& f : k.record->fields) {
        const bool isDouble = f.type == runfile::FieldType::Float64;
        // Fields must come in ascending file offset: the resize then only grows the vector, and
        // back() is the step of this field. A float64 directly after the head followed by an int32
        // gives 0, -1, 1.
        k.fieldAtStep.resize((f.fileOffset - runfile::kHeadSize) / 4 + 1, -1);
        k.fieldAtStep.back() = static_cast<std::int16_t>(k.fields.size());
        k.fields.push_back({f.fileOffset, f.memoryOffset, isDouble});
    }
    k.fileRecordSize = static_cast<std::size_t>(k.record->recordLength);
    k.parameterSize = k.record->parameterSize;
    k.parameterStride = (k.parameterSize + RecordArena::kLine - 1) / RecordArena::kLine * RecordArena::kLine;
}

std::array<BlockKind, kTypeCodeCount> buildKinds()
{
    std::array<BlockKind, kTypeCodeCount> kinds{};
    for (const runfile::KindInfo& info : runfile::catalogue()) {
        // A skipped kind keeps typeCode -1, which is how acceptedKind recognises it.
        if (!info.loaded())
            continue;
        BlockKind& k = kinds[static_cast<std::size_t>(info.typeCode)];
        k.typeCode = info.typeCode;
        k.record = &info;
        k.name = info.name;
        k.hasAlgorithm = info.controller == runfile::ControllerUse::Runs;
        placeFields(k);
        k.runtimeSize = info.runtimeSize;
        k.recordOffsetAt = info.restoredSize;
        k.resolvedInputsAt = info.restoredSize + 4;
        k.inputCount = info.analogInputs + info.digitalInputs;
        k.analogInputs = info.analogInputs;
        k.value = info.value;
        k.statusWordAt = info.statusWordAt;
        if (k.resolvedInputsAt + 4 * static_cast<std::size_t>(k.inputCount) > k.runtimeSize)
            throw std::logic_error("runtime record too small for its inputs");
        // The constants of the inputs are the first `inputCount` fields, so a kind needs at least
        // that many.
        if (k.inputCount > kMaxInputs || static_cast<std::size_t>(k.inputCount) > k.fields.size())
            throw std::logic_error("more inputs than input constants");
        for (int i = 0; i < k.inputCount; ++i)
            k.inputConstantAt[static_cast<std::size_t>(i)] =
                static_cast<std::uint16_t>(k.fields[static_cast<std::size_t>(i)].memoryOffset);
    }
    return kinds;
}

const std::array<BlockKind, kTypeCodeCount>& kinds()
{
    // A local static is initialised once even with several threads, and its entries never move, so
    // the pointers from acceptedKind stay valid while the program runs.
    static const auto table = buildKinds();
    return table;
}

} // namespace

void BlockKind::throwNoField()
{
    throw std::out_of_range("no run-record field starts at this offset");
}

const BlockKind* acceptedKind(std::int32_t typeCode)
{
    if (typeCode < 0 || typeCode >= kTypeCodeCount)
        return nullptr;
    const BlockKind& k = kinds()[static_cast<std::size_t>(typeCode)];
    return k.typeCode < 0 ? nullptr : &k;
}

} // namespace dcs::controller
