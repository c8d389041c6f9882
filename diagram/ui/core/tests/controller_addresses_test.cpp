// "Zalto.txt": the addresses, the loopback broadcast, and lines that keep their last character.
#include "diagram/ui/core/controller_addresses.h"
#include "diagram/ui/testing/dovo_project.h"

#include <gtest/gtest.h>

using namespace dcs::diagram;

namespace {

TEST(ControllerAddresses, LinesAndPeer)
{
    struct Case {
        const char* text;
        ControllerAddresses expected;
    };
    const Case cases[] = {
        {"IP Address:\r\n10.0.0.5\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n10.0.0.9\r\n", {"10.0.0.5", "10.0.0.5"}},
        {"IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.255\r\nComAddr:\r\n127.0.0.1\r\n", {"127.0.0.1", "127.0.0.255"}},
        {"IP Address:\n127.0.0.1\nbcAddr:\n127.0.0.255\n", {"127.0.0.1", "127.0.0.255"}},
        // The last line without a line end keeps its last character.
        {"IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.255", {"127.0.0.1", "127.0.0.255"}},
        {"IP Address:\r\n10.0.0.5", {"10.0.0.5", "10.0.0.5"}},
        {"IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.2550\r\n", {"127.0.0.1", "127.0.0.1"}},
        {"", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseControllerAddresses(c.text), c.expected) << c.text;
    // Both kinds of line end are accepted in one text, the empty line keeps its place, and the
    // unfinished last line counts.
    EXPECT_EQ(TextLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(ControllerAddresses, FileOfTheProgramFolder)
{
    dcs::dovotest::DovoProject project;
    EXPECT_EQ(ReadControllerAddresses(), (ControllerAddresses{"127.0.0.1", "127.0.0.255"}));
    // After the renaming only the upper-case name exists, so on a case-sensitive file system an
    // exact search would fail.
    std::filesystem::rename(project.home() / "Zalto.txt", project.home() / "ZALTO.TXT");
    EXPECT_TRUE(ReadControllerAddresses()) << "found without regard to case";
    std::filesystem::remove(project.home() / "ZALTO.TXT");
    // A missing file gives no value at all, unlike an empty text, which parses to two empty
    // addresses.
    EXPECT_FALSE(ReadControllerAddresses());
}

} // namespace
