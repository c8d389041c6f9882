// "Zalto.txt": its bytes as written and the reading rules of the key lines.
#include "simulator/addresses/controller_address_file.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace dcs::simulator {
namespace {

LocalAddressTable localTable()
{
    return LocalAddressTable{{"192.168.1.5", "10.0.0.7"}, 0xC0A80105};
}

TEST(NexloControllerAddressFile, WrittenAsSixCrLfLines)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("zalto_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(writeControllerAddressFile(folder, "192.168.1.20", "192.168.1.255", "192.168.1.5"));
    const Bytes written = readFile(folder / "Zalto.txt");
    const std::string expected = "IP Address:\r\n"
                                 "192.168.1.20\r\n"
                                 "bcAddr:\r\n"
                                 "192.168.1.255\r\n"
                                 "ComAddr:\r\n"
                                 "192.168.1.5\r\n";
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    // With their CR LF the six lines take 13 + 14 + 9 + 15 + 10 + 13 = 74 bytes.
    EXPECT_EQ(written.size(), 74u);
    // "IP Address:" fills bytes 0 to 10, so its CR is byte 11 and its LF byte 12.
    EXPECT_EQ(written[11], 0x0D);
    EXPECT_EQ(written[12], 0x0A);

    // A folder that does not exist: nothing written, the caller told.
    EXPECT_FALSE(writeControllerAddressFile(folder / "missing", "1.1.1.1", "1.1.1.255", "1.1.1.2"));
    std::filesystem::remove_all(folder);
}

TEST(NexloControllerAddressFile, KeyLinesAndTheirValues)
{
    // An address expected as nullopt means the key was not found or had no line after it. In the
    // case with LF alone the whole text is one line: "IP Address:" is found, but no next line
    // exists, the held line becomes empty, and "bcAddr:" is not found either.
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> controller, broadcast;
        std::string communication;
    } cases[] = {
        {"as written", "IP Address:\r\n192.168.1.20\r\nbcAddr:\r\n192.168.1.255\r\nComAddr:\r\n10.0.0.7\r\n",
         "192.168.1.20", "192.168.1.255", "10.0.0.7"},
        {"no line end at the end", "IP Address:\r\n1.1.1.1\r\nbcAddr:\r\n1.1.1.255\r\nComAddr:\r\n10.0.0.7",
         "1.1.1.1", "1.1.1.255", "10.0.0.7"},
        {"communication address not ours",
         "IP Address:\r\n1.1.1.1\r\nbcAddr:\r\n1.1.1.255\r\nComAddr:\r\n10.9.9.9\r\n", "1.1.1.1", "1.1.1.255",
         "192.168.1.5"},
        {"ComAddr before IP Address is lost",
         "ComAddr:\r\n10.0.0.7\r\nIP Address:\r\n1.1.1.1\r\nbcAddr:\r\n1.1.1.255\r\n", "1.1.1.1", "1.1.1.255",
         "192.168.1.5"},
        {"keys anywhere in a line", "x IP Address: y\r\n2.2.2.2\r\n-bcAddr:-\r\n2.2.2.255\r\n", "2.2.2.2",
         "2.2.2.255", "192.168.1.5"},
        {"key as the last line", "bcAddr:\r\n3.3.3.255\r\nIP Address:\r\n", std::nullopt, "3.3.3.255",
         "192.168.1.5"},
        {"LF alone ends no line", "IP Address:\n1.1.1.1\nbcAddr:\n1.1.1.255\n", std::nullopt, std::nullopt,
         "192.168.1.5"},
        {"empty file", "", std::nullopt, std::nullopt, "192.168.1.5"},
    };
    // The case name goes into each failure message, since all cases share the same three checks.
    for (const auto& c : cases) {
        const auto v = parseControllerAddressFile(c.text, localTable());
        EXPECT_EQ(v.controllerAddress, c.controller) << c.name;
        EXPECT_EQ(v.broadcastAddress, c.broadcast) << c.name;
        EXPECT_EQ(v.communicationAddress, c.communication) << c.name;
    }
}

} // namespace
} // namespace dcs::simulator
