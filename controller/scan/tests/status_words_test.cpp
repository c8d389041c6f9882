// The status word registered for each kind: the block monitoring datagrams send it and the hold,
// force and release commands set its bits, so a kind with outputs but no registered word would
// silently lose them.
#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/tables/block_kinds.h"

#include <gtest/gtest.h>

using namespace dcs::controller;

namespace {

TEST(StatusWords, EveryKindWithARoutineAndOutputsHasOneInItsState)
{
    const AlgorithmTable& table = algorithmTable();
    int checked = 0;
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        const BlockKind* kind = acceptedKind(code);
        if (table.routine(code) == nullptr || kind == nullptr || kind->record == nullptr)
            continue;
        if (kind->record->analogOutputs + kind->record->digitalOutputs < 1)
            continue;
        SCOPED_TRACE(std::string(kind->name) + " (" + std::to_string(code) + ")");
        const std::ptrdiff_t at = table.statusWordAt(code);
        ASSERT_GE(at, 0) << "no status word registered";
        // The word is state the state files save: it stands in front of `recordOffset`.
        EXPECT_LE(static_cast<std::size_t>(at) + 4, kind->recordOffsetAt);
        EXPECT_EQ(at % 4, 0);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the kind table lists no kind with outputs";
}

TEST(StatusWords, OffsetsOfTheRuntimeRecordLayouts)
{
    const struct {
        const char* kind;
        TypeCode code;
        std::ptrdiff_t at;
    } cases[] = {
        {"PID", TypeCode::PID, 16},
        {"ANMS", TypeCode::ANMS, 16},
        {"TRANS2", TypeCode::TRANS2, 16},
        {"CTF1", TypeCode::CTF1, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(algorithmTable().statusWordAt(c.code), c.at) << c.kind;
}

} // namespace
