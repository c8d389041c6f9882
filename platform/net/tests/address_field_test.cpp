// Fields of dotted address texts and their dotted form.
#include "platform/net/address_field.h"

#include <gtest/gtest.h>

namespace {

// Missing fields read as 0, digits count up to the first other character ("1.2x.3" gives 2 for
// field 1), and a number too large for int stops at 0x7FFFFFFF.
TEST(AddressField, FieldsByPositionAndFormat)
{
    struct Case {
        const char* text;
        int n;
        int field;
    } cases[] = {
        {"192.168.3.17", 0, 192}, {"192.168.3.17", 2, 3}, {"192.168.3.17", 3, 17}, {"192.168.3.", 2, 3},
        {"192.168.3.", 3, 0},     {"10.0", 3, 0},          {"", 0, 0},              {"1.2x.3", 1, 2},
        {"10.20.3.7", 2, 3},      {"10.20.3.7", 0, 10},    {"1.99999999999.3", 1, 0x7FFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dcs::AddressField(c.text, c.n), c.field) << c.text << " " << c.n;
    EXPECT_EQ(dcs::FormatIpAddress(10, 20, 3, 57), "10.20.3.57");
    // The formatter prints its numbers as given, without a range check.
    EXPECT_EQ(dcs::FormatIpAddress(-1, 0, 256, 7), "-1.0.256.7");
}

} // namespace
