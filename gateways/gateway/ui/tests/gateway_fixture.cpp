// Gateway's test fixture.
#include "gateway_fixture.h"

#include "pointdb/point_database.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"

#include <cstdlib>
#include <fstream>

namespace dcs::gatewaytest {

namespace {

// Gives Gateway's tests a scratch program folder and live-value areas. SetUp makes the folder and
// points DCS_HOME at it; the database, the lists and the areas are written by separate calls, so a
// test can leave one out. They share their points: 21 is FT101 and 41 is TE301 in the database and
// the areas alike.
template <class T>
std::shared_ptr<T> add(CTypedObList<T>& list, std::int32_t number, const char* tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    list.AddTail(p);
    return p;
}

} // namespace

void GatewayFixture::SetUp()
{
    m_session = std::make_unique<ipctest::ScratchSession>();
    m_home = m_session->dir() / "home";
    // Creates both levels at once; writeConfig needs Project to exist, because a file stream makes
    // no folders.
    std::filesystem::create_directories(m_home / "Project");
    ::setenv("DCS_HOME", m_home.c_str(), 1);
}

void GatewayFixture::TearDown()
{
    // Lets go of the test's own areas before their names are removed.
    m_areas.clear();
    // The areas the test filled and those the view made.
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    for (const char* name : protocol::kBlockAreaNames)
        SharedMemory::remove(name);
    SharedMemory::remove(protocol::kNetworkStateAreaName);
    ::unsetenv("DCS_HOME");
    ::unsetenv("DCS_COM1");
    m_session.reset();
}

void GatewayFixture::writeDatabase()
{
    PointDatabase db;
    for (auto [n, tag] : {std::pair{11, "LOAD"}, std::pair{12, "SPEED"}}) {
        auto am = add(db.listDataAM, n, tag);
        am->m_highLimit = 200.0;
        am->m_lowLimit = 0.0;
    }
    auto ai = add(db.listDataAI, 21, "FT101");
    ai->m_real4 = 10.0;
    ai->m_real5 = 0.0;
    auto tc = add(db.listDataTC, 41, "TE301");
    tc->m_real4 = 600.0;
    tc->m_real5 = 0.0;
    // add() only appends to a list, so the counts are set by hand before saving.
    db.recordCounts[3] = 1;
    db.recordCounts[5] = 1;
    db.recordCounts[9] = 2;
    savePointDatabase(db, pointDatabasePath(m_home));
}

void GatewayFixture::writeConfig()
{
    // NOPE counts towards AM=3 but has no point in writeDatabase, so binding meets an unknown
    // name.
    std::ofstream(m_home / "Project" / "DEHI.txt")
        << "Slave=7\r\nSENDAX=100\r\nRECVAX=200\r\nAM=3\r\nDataAM\r\nLOAD\r\nSPEED\r\nNOPE\r\nAMEnd\r\n";
    std::ofstream(m_home / "Project" / "DEHO.txt")
        << "AI=1\r\nTC=1\r\nDataAI\r\nFT101\r\nAIEnd\r\nDataTC\r\nTE301\r\nTCEnd\r\n";
}

void GatewayFixture::fillAreas()
{
    using protocol::IoRecordKind;
    auto fill = [this](IoRecordKind kind, protocol::SharedPointRecord r) {
        const auto k = static_cast<std::size_t>(kind);
        SharedMemory area = SharedMemory::createOrOpen(protocol::kPointAreaNames[k], protocol::kPointAreaSize);
        std::span<std::uint8_t> bytes(area.data(), protocol::kPointAreaSize);
        protocol::writeAreaCount(bytes, 1);
        protocol::writePointRecord(bytes, kind, 0, r);
        // Keeps the area open until TearDown.
        m_areas.push_back(std::move(area));
    };
    // FT101 sits at the middle of its 0 to 10 range, TE301 at the top of its 0 to 600.
    fill(IoRecordKind::AI, {21, 0, 5.0f, 0, 0});
    fill(IoRecordKind::TC, {41, 0, 600.0f, 0, 0});
}

} // namespace dcs::gatewaytest
