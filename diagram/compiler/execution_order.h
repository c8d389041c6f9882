// The execution order of a station's blocks: sources first, then every block after the blocks
// that feed it, feedback loops broken at their first member that has a placed (or no) source.
#pragma once

#include <span>
#include <vector>

namespace dcs::diagram {

struct OrderBlock {
    int sequence = 0;       // computation sequence number
    int executionClass = 1; // 0 source, 1 and 2 computed, 3 never placed
    std::vector<int> sources; // sequence number feeding each input (0 = none)
};

struct ExecutionOrder {
    enum class Status { Done, TooManyDeferrals, NoProgress };
    Status status = Status::Done;
    std::vector<int> order;  // sequence numbers, first to run first
    int deferrals = 0;       // how often a block had to wait for a source
    int stuckIndex = -1;     // index of the block named in the failure
};

// Deferrals beyond this make the ordering give up.
inline constexpr int kMaxDeferrals = 10'000'000;

// Orders the blocks of classes 0 to 2 (given in document order). The order holds exactly those
// blocks when the status is Done.
ExecutionOrder ComputeExecutionOrder(std::span<const OrderBlock> blocks);

} // namespace dcs::diagram
