/*
 * Turns the blocks' source numbers into a run order. A first sweep places blocks of class 0 and
 * computed blocks without a connected input; the remaining computed blocks wait in document order.
 * Repeated passes then place each waiting block once its sources are placed. When a pass places
 * nothing, one member of a feedback loop is forced in and the passes resume. Both failure returns
 * leave a partial order in the result.
 */
#include "diagram/compiler/execution_order.h"

#include <unordered_set>

namespace dcs::diagram {

namespace {
bool computed(const OrderBlock& b) { return b.executionClass == 1 || b.executionClass == 2; }
} // namespace

ExecutionOrder ComputeExecutionOrder(std::span<const OrderBlock> blocks)
{
    ExecutionOrder result;
    std::size_t target = 0;
    for (const auto& b : blocks)
        if (b.executionClass >= 0 && b.executionClass <= 2)
            ++target;
    result.order.reserve(target);

    // Keyed by sequence number because sources name blocks that way, whereas waiting and
    // stuckIndex hold indexes into blocks.
    std::unordered_set<int> placed;
    placed.reserve(target * 2);
    std::vector<std::size_t> waiting; // unplaced computed blocks, in document order
    auto place = [&](std::size_t i) {
        result.order.push_back(blocks[i].sequence);
        placed.insert(blocks[i].sequence);
    };

    // First pass: sources, and computed blocks with no connected input.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const OrderBlock& b = blocks[i];
        if (b.executionClass == 0) {
            place(i);
        } else if (computed(b)) {
            bool free = true;
            for (int s : b.sources)
                free = free && s <= 0;
            if (free)
                place(i);
            else
                waiting.push_back(i);
        }
    }

    auto isPlaced = [&](int s) { return placed.count(s) != 0; };
    while (result.order.size() < target) {
        // Passes in document order while they place something.
        bool progress = true;
        while (progress && !waiting.empty()) {
            progress = false;
            std::size_t kept = 0;
            for (std::size_t w = 0; w < waiting.size(); ++w) {
                const std::size_t i = waiting[w];
                bool ready = true;
                for (int s : blocks[i].sources)
                    if (s != 0 && !isPlaced(s)) {
                        ready = false;
                        break;
                    }
                // A placement counts at once for later blocks of the same pass. With 1 feeding 2
                // feeding 3, stored 3, 2, 1, the first pass defers 3 and places 2, the second
                // places 3: one deferral.
                if (ready) {
                    place(i);
                    progress = true;
                    continue;
                }
                if (result.deferrals > kMaxDeferrals) {
                    result.status = ExecutionOrder::Status::TooManyDeferrals;
                    result.stuckIndex = static_cast<int>(i);
                    return result;
                }
                ++result.deferrals;
                // Compacts in place: kept never passes w, so no unread entry is overwritten and
                // document order survives.
                waiting[kept++] = i;
            }
            waiting.resize(kept);
        }
        if (waiting.empty())
            break;

        // A loop: force in the first block with a placed source, or else an unconnected input.
        std::size_t forced = waiting.size();
        for (std::size_t w = 0; w < waiting.size() && forced == waiting.size(); ++w) {
            const auto& sources = blocks[waiting[w]].sources;
            bool fedByPlaced = false, hasFree = false;
            for (int s : sources) {
                fedByPlaced = fedByPlaced || (s != 0 && isPlaced(s));
                hasFree = hasFree || s == 0;
            }
            if (fedByPlaced || hasFree)
                forced = w;
        }
        if (forced == waiting.size()) {
            // Nothing can ever be placed: report the first block left over.
            result.status = ExecutionOrder::Status::NoProgress;
            result.stuckIndex = static_cast<int>(waiting.front());
            return result;
        }
        place(waiting[forced]);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(forced));
    }
    return result;
}

} // namespace dcs::diagram
