#include "diagram/compiler/execution_order.h"

#include <gtest/gtest.h>

namespace dcs::diagram {
namespace {

struct OrderCase {
    const char* name;
    std::vector<OrderBlock> blocks;
    std::vector<int> order;
    int deferrals;
};

TEST(ExecutionOrder, Table)
{
    const OrderCase cases[] = {
        {"sources and unconnected blocks keep document order",
         {{3, 1, {0, 0}}, {1, 0, {}}, {2, 2, {0}}},
         {3, 1, 2},
         0},
        {"chain stored C, B, A is ordered A, B, C after one deferral",
         {{30, 1, {20}}, {20, 1, {10}}, {10, 0, {}}},
         {10, 20, 30},
         1},
        {"loop A <-> B fed by a placed source breaks at its first member",
         {{1, 0, {}}, {2, 1, {1, 3}}, {3, 1, {2}}},
         {1, 2, 3},
         2},
        {"loop without any placed source breaks at a member with a free input",
         {{5, 1, {6}}, {6, 1, {5, 0}}},
         {6, 5},
         2},
        {"editor-only blocks are never placed",
         {{1, 0, {}}, {2, 3, {}}, {3, 1, {1}}},
         {1, 3},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExecutionOrder r = ComputeExecutionOrder(c.blocks);
        EXPECT_EQ(r.status, ExecutionOrder::Status::Done);
        EXPECT_EQ(r.order, c.order);
        EXPECT_EQ(r.deferrals, c.deferrals);
    }
}

TEST(ExecutionOrder, GivesUpWhenNothingCanBePlaced)
{
    // Both blocks wait on a sequence number that no block has, through each other: the forcing
    // step finds nothing, and the first block left over is named instead of looping forever.
    const std::vector<OrderBlock> blocks = {{1, 0, {}}, {7, 1, {99}}, {8, 1, {7}}};
    const ExecutionOrder r = ComputeExecutionOrder(blocks);
    EXPECT_EQ(r.status, ExecutionOrder::Status::NoProgress);
    EXPECT_EQ(r.stuckIndex, 1);
    EXPECT_EQ(r.order, std::vector<int>{1});
}

} // namespace
} // namespace dcs::diagram
