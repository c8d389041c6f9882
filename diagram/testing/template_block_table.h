// The table check of the block classes built on the block template: one row per class with its
// kind, pins and record sizes, a new block's own fields as hand-built bytes (its defaults), and the
// same after every own field got a value of its own (the field order of the stored record, the run
// record and the online tail).
#pragma once

#include "diagram/model/qv_rect.h"
#include "platform/bytes/bytes.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace dcs::diagram::test {

struct TemplateBlockCase {
    const char* className;
    int typeCode;
    int ai, di, ao, dout;
    std::size_t runSize;   // the whole run record
    std::size_t frameSize; // the whole "MSF" frame
    // A new block: its own stored fields and its own run-record fields (after the input values).
    Bytes storedTail;
    Bytes runTail;
    // Every own field set to a distinct value, and the bytes each record then holds.
    std::function<void(CQvRect&)> distinct;
    Bytes distinctStored;
    Bytes distinctRun;
    // The online tail when it is not the run record's own fields.
    std::optional<Bytes> distinctFrameTail = std::nullopt;
};

// Checks a row: kind, pins, compile class and input values of a new block; record and frame sizes
// (the run record also against the block-kind catalogue); the bytes of both blocks; the stored
// record loaded into an empty block and the run record read back into a new one give the same
// records and frame again.
void ExpectTemplateBlock(const TemplateBlockCase& c);

// The own fields of a block's stored record and run record, and the tail of its frame after the
// input values.
Bytes StoredTail(CQvRect& block);
Bytes RunTail(CQvRect& block);
Bytes FrameTail(const CQvRect& block);

} // namespace dcs::diagram::test
