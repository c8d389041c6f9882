// The FTP client against loopback FTP servers: transfers byte for byte in both directions, absolute
// paths, a failed get that leaves the local file alone, refused logins without the password in the
// error text.
#include "platform/ftp/ftp_client.h"
#include "platform/ftp/testing/ftp_test_server.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace dcs;
namespace fs = std::filesystem;

// Runs the client against a server whose root is an ordinary local folder, so that readText and
// writeText can check both ends of a transfer on disk. The fixture gives each test a fresh
// temporary folder with a server side and a local side, starts the server and puts its port into
// the options. Each test opens its own connection, then compares file contents, error texts or the
// server's command log.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class FtpClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/dcs_ftp_client_XXXXXX";
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_TRUE(::mkdtemp(pattern));
        dir = pattern;
        fs::create_directories(dir / "server/etc/config");
        fs::create_directories(dir / "local");
        server = std::make_unique<dcs::testing::FtpTestServer>(
            std::vector<std::pair<std::string, fs::path>>{{"127.0.0.1", dir / "server"}}, "kemv", "kemv");
        // The port is known only once the server's constructor has returned, so it cannot be a
        // fixed value.
        options.port = server->port();
        options.connectTimeout = std::chrono::milliseconds(5000);
    }
    void TearDown() override
    {
        // The server ends before the folder it serves is removed.
        server.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<dcs::testing::FtpTestServer> server;
    FtpOptions options;
};

// Every byte value, CR LF, CR alone and the text-end byte 0x1A: nothing is translated.
const std::string kBinary = [] {
    std::string s = "line\r\nnext\rlast\n\x1a";
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    // With the 17 bytes above, the text comes to 273 bytes.
    for (int i = 0; i < 256; ++i)
        s += static_cast<char>(i);
    return s;
}();

TEST_F(FtpClient, PutAndGetCarryEveryByteToAbsoluteAndRelativePaths)
{
    writeText(dir / "local/boot1", kBinary);
    FtpConnection ftp;
    ASSERT_TRUE(ftp.open("127.0.0.1", {"kemv", "kemv"}, options)) << ftp.error();
    ASSERT_TRUE(ftp.put(dir / "local/boot1", "/.boot")) << ftp.error();
    ASSERT_TRUE(ftp.put(dir / "local/boot1", "/etc/config/sysinit.1")) << ftp.error();
    EXPECT_EQ(readText(dir / "server/.boot"), kBinary);
    EXPECT_EQ(readText(dir / "server/etc/config/sysinit.1"), kBinary);

    // The target exists already, so this get must replace its content, not add to it.
    writeText(dir / "local/copy", "older and longer content");
    ASSERT_TRUE(ftp.get("/etc/config/sysinit.1", dir / "local/copy")) << ftp.error();
    EXPECT_EQ(readText(dir / "local/copy"), kBinary);
    // A relative name starts at the login folder, here the server's root, so this is the file put
    // as /.boot above.
    ASSERT_TRUE(ftp.get(".boot", dir / "local/copy2")) << ftp.error();
    EXPECT_EQ(readText(dir / "local/copy2"), kBinary);
    EXPECT_NE(server->commands().find("STOR /etc/config/sysinit.1"), std::string::npos) << server->commands();
}

TEST_F(FtpClient, FailedTransfersLeaveLocalFilesAsTheyWere)
{
    writeText(dir / "local/netmap.1", "kept");
    FtpConnection ftp;
    ASSERT_TRUE(ftp.open("127.0.0.1", {"kemv", "kemv"}, options)) << ftp.error();
    EXPECT_FALSE(ftp.get("/macaddr/netmap", dir / "local/netmap.1"));
    EXPECT_FALSE(ftp.error().empty());
    EXPECT_EQ(readText(dir / "local/netmap.1"), "kept");
    // Only netmap.1 may be there: a partial download left beside it would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "local"), fs::directory_iterator()), 1) << "no temporary left";

    EXPECT_FALSE(ftp.put(dir / "local/missing", "/.boot"));
    EXPECT_FALSE(ftp.put(dir / "local/netmap.1", "/no/such/folder/netmap"));
    // Uses the same connection after one failed get and two failed puts.
    EXPECT_TRUE(ftp.put(dir / "local/netmap.1", "/netmap")) << "the session survives failed transfers: " << ftp.error();
}

TEST_F(FtpClient, RefusedLoginAndUnreachableServerFailWithoutThePassword)
{
    FtpConnection ftp;
    EXPECT_FALSE(ftp.open("127.0.0.1", {"kemv", "s3cret-word"}, options));
    EXPECT_FALSE(ftp.isOpen());
    EXPECT_EQ(ftp.error().find("s3cret-word"), std::string::npos) << ftp.error();
    EXPECT_EQ(server->commands().find("s3cret-word"), std::string::npos);

    // Port 1 replaces the port of the running server, so this fails at connecting, not at the
    // login.
    EXPECT_FALSE(ftp.open("127.0.0.1", {"kemv", "kemv"}, FtpOptions{1, std::chrono::milliseconds(2000)}));
    EXPECT_FALSE(ftp.open("", {"kemv", "kemv"}, options));
    EXPECT_FALSE(ftp.put(dir / "local/x", "/x")) << "not connected";
}

} // namespace
