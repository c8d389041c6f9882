// The zoom rectangle a drag selects.
#include "station/pelmonb/clicks/click_targets.h"

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

// Checks that a drag gives a rectangle only when it spans at least five both ways, with its
// corners put in order.
TEST(ZoomSelection, NeedsFiveByFiveAndIsNormalised)
{
    struct Case {
        CPoint start;
        int x, y;
        std::optional<CRect> rect;
    };
    // From (10, 10), x 15 spans 5 and passes; x 14 spans 4 and fails, however tall the drag.
    const Case cases[] = {
        {{10, 10}, 15, 15, CRect{10, 10, 15, 15}},
        {{10, 10}, 14, 40, std::nullopt},
        {{10, 10}, 40, 14, std::nullopt},
        {{50, 60}, 20, 30, CRect{20, 30, 50, 60}},
        {{50, 60}, 46, 30, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomSelection(c.start, c.x, c.y), c.rect) << c.x << "," << c.y;
}

} // namespace
} // namespace dcs::station::pelmonb
