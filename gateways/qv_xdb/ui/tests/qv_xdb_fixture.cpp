// qv_xdb's test fixture.
#include "qv_xdb_fixture.h"

#include "pointdb/point_database.h"
#include "protocol/live_value_areas.h"

#include <cstdlib>
#include <fstream>

namespace dcs::qvxdbtest {

namespace {

// Builds the files and shared memories that a gateway under test reads. SetUp points DCS_HOME at a
// scratch folder; writeDatabase and fillAreas then supply matching points, so both must agree on
// numbers and on the order within each list.
template <class T>
void add(CTypedObList<T>& list, std::int32_t number, const char* tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    list.AddTail(p);
}

} // namespace

void QvXdbFixture::SetUp()
{
    m_session = std::make_unique<ipctest::ScratchSession>();
    m_home = m_session->dir() / "home";
    std::filesystem::create_directories(m_home / "Project" / "database");
    ::setenv("DCS_HOME", m_home.c_str(), 1);
}

void QvXdbFixture::TearDown()
{
    // The fixture's own mappings go first, then the named memories, and the session last.
    m_areas.clear();
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    ::unsetenv("DCS_HOME");
    m_session.reset();
}

void QvXdbFixture::writeDatabase(int marker)
{
    PointDatabase db;
    db.leadWord = marker;
    auto node = std::make_shared<CNodeProp>();
    node->m_address = "127.0.0.3";
    db.listNodeProp.AddTail(node);
    auto os = std::make_shared<COSNodeProp>();
    os->m_address = "127.0.0.5";
    db.listOSNodeProp.AddTail(os);
    add(db.listDataAI, 20, "FT100");
    add(db.listDataAI, 21, "FT101");
    add(db.listDataDI, 40, "PUMP");
    // 70000 does not fit in 16 bits: its low word is 4464 (0x1170), so a truncated number shows up
    // in tests.
    add(db.listDataAM, 70000, "LOAD");
    add(db.listDataDM, 8, "VALVE");
    savePointDatabase(db, m_home / "Project" / "database" / "RDB_E.rdb", true);
}

void QvXdbFixture::fillAreas()
{
    using protocol::IoRecordKind;
    auto fill = [this](IoRecordKind kind, std::size_t i, protocol::SharedPointRecord r) {
        const auto k = static_cast<std::size_t>(kind);
        SharedMemory area = SharedMemory::createOrOpen(protocol::kPointAreaNames[k], protocol::kPointAreaSize);
        std::span<std::uint8_t> bytes(area.data(), protocol::kPointAreaSize);
        // The count covers every record up to index i: FT101 at index 1 gives a count of 2, though
        // record 0, FT100's place, is not written here.
        protocol::writeAreaCount(bytes, static_cast<std::uint16_t>(i + 1));
        protocol::writePointRecord(bytes, kind, i, r);
        // Keeps the mapping open until TearDown, after this local would have gone.
        m_areas.push_back(std::move(area));
    };
    fill(IoRecordKind::AI, 1, {21, 0, 10.0f, 0, 0});
    fill(IoRecordKind::DI, 0, {40, 0, 0.0f, 1, 0});
}

void QvXdbFixture::writeFile(const std::string& name, const std::string& text)
{
    std::ofstream(m_home / name, std::ios::binary) << text;
}

} // namespace dcs::qvxdbtest
