// Test fixtures of the link.
#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "platform/file/file.h"
#include "platform/shm/testing/leftover_areas.h"
#include "simulator/testing/nexlo_point_database.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dcs::veldix::testing {

namespace fs = std::filesystem;

// Gives each test of the link its own temporary program folder, environment and database, and a
// running link on loopback. The folder has to be made before the link, which takes its root, and
// must outlive it, because its destructor deletes the files and the shared areas under its prefix.
// The environment variables belong to the whole process, so the folder made last decides them.
ProgramFolder::ProgramFolder()
{
    // Short: the prefix goes into the paths of the window sockets, which hold at most 107 bytes.
    // The folder's unique name makes it.
    std::string pattern = (fs::temp_directory_path() / "vXXXXXX").string();
    // mkdtemp replaces the X characters inside the buffer, so the string must be writable and the
    // root is taken from it only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
    // Drops the leading "v" and adds a separator: a folder "vAb12Cd" gives the prefix "Ab12Cd_".
    m_prefix = m_root.filename().string().substr(1) + "_";
    setenv("DCS_SHM_PREFIX", m_prefix.c_str(), 1);
    setenv("ZEMFI_POINT_TABLE", file("MMI.LST").c_str(), 1);
}

ProgramFolder::~ProgramFolder()
{
    shmtest::removeLeftoversWithPrefix(m_prefix);
    std::error_code ec;
    // The error code form is used because an exception leaving a destructor would end the process.
    fs::remove_all(m_root, ec);
}

void ProgramFolder::write(std::string_view name, std::string_view bytes) const
{
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once. Binary mode keeps CR LF pairs as given.
    std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string ProgramFolder::read(std::string_view name) const
{
    // A file that is missing reads as an empty string.
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ProgramFolder::writeDatabase(const PointDatabase& db, bool header) const
{
    // The header's count is taken from the list itself, so the two agree when the link reads the
    // file.
    const Bytes bytes = simulator::testing::nexloPointDatabaseBytes(
        db, header, static_cast<std::int32_t>(db.listNodeProp.GetCount()));
    writeFileAtomic(file(kStationDatabaseFile), bytes);
}

PointDatabase testDatabase()
{
    PointDatabase db;
    // The order is mixed on purpose for the derived tables: the numbers read 3, 1, 7, 5, while the
    // sorted type-2 stations are 1, 3, 5.
    for (const auto& [n, type] : {std::pair{3, 2}, {1, 2}, {7, 3}, {5, 2}}) {
        auto s = std::make_shared<CNodeProp>();
        s->m_station = n;
        s->m_word1 = type;
        db.listNodeProp.AddTail(s);
    }
    const auto point = [](auto& list, std::int32_t number, std::int32_t station, const std::string& tag) {
        using T = typename std::decay_t<decltype(list)>::value_type::element_type;
        auto p = std::make_shared<T>();
        p->m_pointNumber = number;
        p->m_station = station;
        p->m_tag = tag;
        list.AddTail(p);
        // The list shares this record, so a value set through the returned pointer also reaches
        // the list.
        return p;
    };
    point(db.listDataAI, 11, 1, "AI_A")->m_real3 = 1.5;
    point(db.listDataAI, 12, 3, "AI_B");
    point(db.listDataAI, 13, 7, "AI_C");
    point(db.listDataRT, 21, 3, "RT_A");
    point(db.listDataTC, 31, 5, "TC_A");
    point(db.listDataDI, 41, 1, "DI_A")->m_word8 = 1;
    point(db.listDataAO, 51, 3, "AO_X")->m_real2 = 2.5;
    point(db.listDataAO, 52, 5, "AO_Y");
    point(db.listDataDO, 61, 1, "DO_X");
    return db;
}

LinkFixture::LinkFixture(const ProgramFolder& folder, const std::string& controller, const std::string& broadcast,
                         ProgramPorts ports)
{
    // The link keeps using this log, so it is made first; being declared before the link, it is
    // also destroyed after it.
    messages = std::make_unique<StreamLog>();
    VeldixConfig config;
    config.programFolder = folder.root();
    config.ports = ports;
    config.addressSource = [] { return std::optional(std::vector<std::uint32_t>{kLoopback}); };
    link = std::make_unique<VeldixLink>(*messages, config);
    // The link's threads may call this at any time, hence the lock. It is installed before the log
    // is enabled so that no line is lost in between.
    link->messageLog().setLogWindow([this](int slot) {
        std::lock_guard l(linesMutex);
        lines.push_back(link->messageLog().slotText(slot));
    });
    link->messageLog().enable(true);
    if (const auto failed = link->LoadSimLibrary())
        throw std::runtime_error(*failed);
    if (!link->FindOwnAddress())
        throw std::runtime_error("no own address");
    // Written after FindOwnAddress so that these values stand. The peer is derived from the same
    // controller and broadcast, and has to change with them.
    link->addresses().update([&](simulator::ControllerAddresses& a) {
        a.controllerAddress = controller;
        a.broadcastAddress = broadcast;
        a.communicationAddress = a.firstLocalAddress = "127.0.0.1";
        a.localAddresses.entries = {"127.0.0.1"};
        a.localAddresses.firstAddress = kLoopback;
        a.peerAddress = simulator::peerAddressFor(controller, broadcast);
    });
}

std::vector<std::string> LinkFixture::logLines() const
{
    std::lock_guard l(linesMutex);
    return lines;
}

bool LinkFixture::hasLogLine(const std::string& line) const
{
    // Searches a copy and takes no lock itself: logLines() locks the mutex, which is not
    // recursive. Only a whole line matches.
    const auto all = logLines();
    return std::find(all.begin(), all.end(), line) != all.end();
}

} // namespace dcs::veldix::testing
