// The temporary Dovo project of the tests.
#include "diagram/ui/testing/dovo_project.h"

#include "diagram/model/dovo_doc.h"
#include "platform/ipc/program_window.h"
#include "platform/registry/registry.h"
#include "pointdb/point_database.h"
#include "sample_plant/point_lists/point_csv.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace dcs::dovotest {

namespace {

// Sets up a temporary project for tests and takes it down again. The constructor creates a home
// directory inside the session's, points DCS_HOME at it and writes the points, users, address file
// and user name; the destructor drops the launcher and restores DCS_HOME. In between, a test can
// change lock words, write diagrams and imitate a launcher, either with a window class held in
// this process or with a separate program. DCS_HOME belongs to the whole process, so projects
// whose lifetimes overlap would redirect each other.
void setLauncherValues(const char* run)
{
    const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
    if (!key || !key->set("ClassName", std::string("Ignivo")) || !key->set("IsOnline", std::string("1")) ||
        !key->set("bIgnivoRun", std::string(run)))
        throw std::runtime_error("cannot write the launcher's values");
}

} // namespace

std::string DefaultPointList()
{
    return "header,0,192.168.1.0,0,0\n"
           "CNodeProp,1,2,192.168.1.1,10,20,1号过程站\n"
           "CNodeProp,3,2,192.168.1.3,10,20,3号过程站\n"
           "CNodeProp,50,2,192.168.1.50,10,20,外部数据\n"
           "CNodeProp,7,2,192.168.1.7,10,20,7号过程站\n"
           "COSNodeProp,1,0,192.168.1.101,10,工程师站\n";
}

DovoProject::DovoProject()
{
    // Copied because setenv may invalidate the pointer from getenv. An unset variable leaves
    // m_oldHome empty, which tells the destructor to unset it again.
    if (const char* old = std::getenv("DCS_HOME"))
        m_oldHome = old;
    m_home = m_session.dir() / "home";
    std::filesystem::create_directories(fbd());
    ::setenv("DCS_HOME", m_home.c_str(), 1);
    writePoints(DefaultPointList());
    writeUsers({User("engineer", 2), User("viewer", 1), User("nobody", 0)});
    writeFile("Zalto.txt", "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.255\r\nComAddr:\r\n127.0.0.1\r\n");
    setUserName("engineer");
}

DovoProject::~DovoProject()
{
    dropLauncher();
    if (m_launcherProcess && m_launcherProcess->running())
        m_launcherProcess->terminate();
    if (m_oldHome)
        ::setenv("DCS_HOME", m_oldHome->c_str(), 1);
    else
        ::unsetenv("DCS_HOME");
}

void DovoProject::writePoints(const std::string& pointList) const
{
    savePointDatabase(parsePointCsv(pointList), m_home / "Project" / "DataBase" / "Rdb_e.rdb");
}

void DovoProject::writeUsers(const std::vector<UserEntry>& users) const
{
    const Bytes b = UserTableBytes(users);
    // The string only carries the bytes; with its length given by the range, zero bytes survive.
    writeFile("Project/PassWord.psd", std::string(b.begin(), b.end()));
}

void DovoProject::writeFile(const std::string& relative, const std::string& contents) const
{
    const auto p = m_home / relative;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps the \r\n ends as written, and opening the stream this way replaces earlier
    // contents.
    std::ofstream(p, std::ios::binary) << contents;
}

void DovoProject::setUserName(const std::optional<std::string>& name) const
{
    const auto key = registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
    if (!key)
        throw std::runtime_error("cannot write the registry");
    // No name removes the value altogether, which differs from storing an empty one.
    if (name)
        key->set("UserName", *name);
    else
        key->remove("UserName");
}

std::array<std::int32_t, 50> DovoProject::lockWords() const
{
    // Words that cannot be read stay zero: a missing file gives 50 zeros, and one of 10 bytes
    // gives two words and 48 zeros.
    std::array<std::int32_t, 50> words{};
    std::ifstream in(lockFile(), std::ios::binary);
    for (auto& w : words) {
        unsigned char b[4] = {};
        if (!in.read(reinterpret_cast<char*>(b), 4))
            break;
        // Low byte first: 01 02 00 00 gives 513. The top byte is shifted as unsigned to keep it
        // out of a signed int's sign bit.
        w = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24));
    }
    return words;
}

void DovoProject::setLockWord(int station, std::int32_t value, bool leftBehind)
{
    // Drops a hold this object already has on the station, so that the lock below can be taken
    // anew.
    m_otherInstances.erase(station);
    // Value 1 normally comes with a held lock file, like a running instance. With leftBehind only
    // the word is written, as if its owner had gone without clearing it.
    if (value == 1 && !leftBehind) {
        auto holder = lockFile();
        holder += "." + std::to_string(station) + ".lock";
        auto held = FileLock::tryAcquire(holder);
        // Thrown before the words are touched, so a failed hold leaves the lock file as it was.
        if (!held)
            throw std::runtime_error("the station is held already");
        m_otherInstances.emplace(station, std::move(*held));
    }
    auto words = lockWords();
    // Stations count from 1 and must lie in 1 to 50, as the index is not checked; station 3 is
    // word 2, bytes 8 to 11. The other words are written back unchanged.
    words[static_cast<std::size_t>(station - 1)] = value;
    ByteWriter w;
    for (auto v : words)
        w.i32(v);
    const Bytes b = w.take();
    writeFile("Project/Fbd/nus.fbd", std::string(b.begin(), b.end()));
}

void DovoProject::writeDiagram(int station, const std::string& marker) const
{
    diagram::CDovoDoc doc;
    doc.m_station = station;
    doc.m_pageTitles[0] = "1:      ";
    // The marker in the title block lets a test recognise this diagram after loading it.
    doc.SetTitleBlockText(1, 0, marker);
    doc.SaveFile(fbd() / ("dovo_" + std::to_string(station) + ".fbd"));
}

void DovoProject::holdLauncher()
{
    // A repeated call keeps the existing window class and only writes the registry values again.
    if (!m_launcher)
        m_launcher = std::make_unique<ipc::WindowClass>("Ignivo");
    setLauncherValues("Y");
}

void DovoProject::dropLauncher()
{
    m_launcher.reset();
}

void DovoProject::startLauncherProgram()
{
    const char* bin = std::getenv("DCS_BIN");
    if (!bin)
        throw std::runtime_error("DCS_BIN is not set");
    m_launcherProcess = ChildProcess::start((std::filesystem::path(bin) / "Ignivo").string(), {});
    using namespace std::chrono_literals;
    // Starting the process does not mean it is ready, so this waits up to 10 seconds for
    // checkLauncher to report it running. On a timeout the process stays in m_launcherProcess,
    // where the destructor ends it.
    if (!ipctest::waitFor([] { return ipc::checkLauncher().state == ipc::LauncherState::Running; }, 10000ms))
        throw std::runtime_error("the launcher stand-in did not come up");
}

} // namespace dcs::dovotest
