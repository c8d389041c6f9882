// The configuration tool's test fixtures.
#include "controller_tools/zentoc/core/tests/zentoc_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace dcs::zentoc::fixture {

namespace fs = std::filesystem;

// Builds a temporary plant for the tests: a working folder with the database head and the DPU
// files, and one folder for each of three controllers, served over FTP when asked. The constructor
// fills the folders before the server starts, options() points a configuration at them, and the
// destructor removes everything.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void writeDatabaseHead(const fs::path& folder, const std::string& base)
{
    // int32 -1, the base text with its one-byte length, then bytes the tool never reads.
    std::string bytes = {'\xFF', '\xFF', '\xFF', '\xFF', static_cast<char>(base.size())};
    bytes += base;
    // The length is given because the literal holds zero bytes, at which it would otherwise end.
    bytes += std::string("\x00\x00\x00\x00\xDE\xAD", 6);
    writeText(folder / "Project/Database/RDB_E.rdb", bytes);
}

Plant::Plant(bool serve)
{
    std::string pattern = (fs::temp_directory_path() / "dcs_zentoc_XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so `pattern` holds the real folder
    // name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
    m_work = m_root / "work";
    writeDatabaseHead(m_work, "127.0.0.");
    // Eleven bytes with CR LF, a zero byte and 0xFF, so a transfer that alters or cuts binary data
    // shows up in the comparison.
    writeText(dpu("boot1"), std::string("BOOT-1\r\n\x00\x1a\xff", 11));
    writeText(dpu("boot2"), std::string("BOOT-2\r\n\x00\x1a\xfe", 11));
    writeText(dpu("sysinit.1"), "old sysinit 1\r");
    writeText(dpu("sysinit.2"), "sysinit 2 dpu0\r");
    // There is a template for variant 1 only; the test of a missing template relies on tsysinit.2
    // not being there.
    writeText(dpu("tsysinit.1"), "hostname dpu0\r\nip 10.0.0.1\r\nrole dpu0 dpu0\r\n");
    for (const char* c : {"222", "7", "57"}) {
        fs::create_directories(controller(c) / "etc/config");
        fs::create_directories(controller(c) / "macaddr");
    }
    writeText(controller("222") / "macaddr/netmap", "own 00:11:22:33:44:de\n");
    // Each partner has its map only at the path its role calls for, so a fetch from the other path
    // fails.
    writeText(controller("7") / "macaddr/netmap", "partner7 mac\n");
    writeText(controller("57") / "etc/config/netmap", "partner57 config\n");
    if (serve)
        m_server = std::make_unique<dcs::testing::FtpTestServer>(
            std::vector<std::pair<std::string, fs::path>>{{"127.0.0.222", controller("222")},
                                                          {"127.0.0.7", controller("7")},
                                                          {"127.0.0.57", controller("57")}},
            "kemv", kPassword);
}

Plant::~Plant()
{
    // The server is stopped before the folders it serves are deleted.
    m_server.reset();
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_root, ec);
}

ZentocOptions Plant::options() const
{
    ZentocOptions o;
    o.folder = m_work;
    o.login = {"kemv", "kemv"};
    // Without a server the port keeps its default; those tests work on files only.
    if (m_server)
        o.ftp.port = m_server->port();
    o.ftp.connectTimeout = std::chrono::milliseconds(3000);
    return o;
}

} // namespace dcs::zentoc::fixture
