// Checks of the lines of list widgets, for window tests.
#pragma once

#include <gtest/gtest.h>

class QListView;

namespace dcs::ui::testing {

// Whether the line at `row` of `list` can be read whole: its item is as wide as its text, and with
// the list scrolled fully right (where it is left) the end of the text is in view.
::testing::AssertionResult lineReadableWhole(QListView& list, int row);

} // namespace dcs::ui::testing
