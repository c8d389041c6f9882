/*
 * Checks the rules behind the block dialogs without opening one: which inputs stay editable, how
 * typed digital items become numbers, and which list entry a stored value selects.
 */
#include "diagram/blocks/analog/dialog_rules.h"
#include "diagram/testing/analog_test_util.h"

#include <gtest/gtest.h>

using namespace dcs::diagram;

TEST(DialogRules, InputsWithALineAreNotEditable)
{
    auto pid = test::makeBlock("CControlPid");
    pid->m_inputLines[1] = 7;
    pid->m_inputLines[8] = 9;
    // Lines on inputs 1 and 8 clear just flags 1 and 8.
    auto flags = InputEnableFlags(*pid);
    ASSERT_EQ(flags.size(), 9u);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, true, true, true, true, true, false}));
}

TEST(DialogRules, DigitalItemsAndListSelection)
{
    EXPECT_EQ(DigitalItemValue(kDigitalItems[0], 1), 0);
    EXPECT_EQ(DigitalItemValue(kDigitalItems[1], 0), 1);
    EXPECT_EQ(DigitalItemValue("1.9", 0), 1);
    EXPECT_EQ(DigitalItemValue("", 5), 5);
    // 1e30 does not fit an int, so the second argument comes back, while "1.9" loses its fraction.
    EXPECT_EQ(DigitalItemValue("1e30", 5), 5);

    EXPECT_EQ(SelectedItem(6, kSenint3AutoOutputModes.size()), 6);
    EXPECT_EQ(kSenint3AutoOutputModes[6], "PV3");
    EXPECT_EQ(SelectedItem(5, kSenint3WorkModes.size()), std::nullopt); // a damaged value shows no item
    EXPECT_EQ(SelectedItem(-1, kPidActions.size()), std::nullopt);
    EXPECT_EQ(SelectedItem(1, kPidActions.size()), 1);
}
