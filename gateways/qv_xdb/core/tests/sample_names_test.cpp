// The point server over the sample plant's point table: a whole tag finds its point, a name of 8
// bytes finds the one point whose tag begins with it, and a name that several tags begin with is
// read as unknown and written to none, with one line naming it.
#include "gateways/qv_xdb/core/point_service.h"

#include "pointdb/point_database.h"
#include "sample_plant/project/sample_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

using namespace dcs;
using namespace dcs::qvxdb;
using protocol::WriteListForm;

namespace sample_names_test {

struct Lines : Log {
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
    std::size_t naming(std::string_view name) const
    {
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("\"" + std::string(name) + "\"") != std::string::npos;
        }));
    }
};

const Bytes kUnknown = {0x30, 0xA2, 0x07, 0xC9}; // float32 -555555

Bytes text(std::string_view t) { return Bytes(t.begin(), t.end()); }

Bytes writeRequest(std::string_view name, float value)
{
    Bytes b(16, 0);
    std::copy_n("WR ", 3, b.begin());
    std::copy(name.begin(), name.end(), b.begin() + 3);
    storeLE<float>(b.data() + 11, value);
    return b;
}

// The sample's point table read from its database file, each point's live value its own point
// number (float32 for analog kinds, int16 for the others), so that a reply says which point answered.
class SampleNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string prefix = "qvxdbsample" + std::to_string(::getpid()) + "_";
        ::setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
        const auto file = std::filesystem::temp_directory_path() / (prefix + "points.rdb");
        savePointDatabase(sample::SamplePointDatabase(), file, true);
        ASSERT_TRUE(table.ReadPointTable(file));
        std::filesystem::remove(file);
        table.SortPointTable();
        ASSERT_TRUE(views.MapLiveValueMemories());
        for (const PointTableEntry& e : table.entries()) {
            const auto k = static_cast<std::size_t>(e.kind);
            if (!areas[k].isOpen())
                areas[k] = SharedMemory::open(protocol::kPointAreaNames[k], protocol::kPointAreaSize,
                                              SharedMemory::Access::ReadWrite);
            std::uint8_t* value = areas[k].data() + protocol::kLiveAreaHeader +
                                  static_cast<std::size_t>(e.ordinal) * LiveValueViews::recordSize(e.kind) + 8;
            if (views.valueBytes(e).size() == 4)
                storeLE<float>(value, static_cast<float>(e.pointNumber));
            else
                storeLE<std::int16_t>(value, static_cast<std::int16_t>(e.pointNumber));
        }
    }
    void TearDown() override
    {
        views.Unmap();
        for (SharedMemory& a : areas)
            a.close();
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        ::unsetenv("DCS_SHM_PREFIX");
    }
    Bytes reply(const Bytes& request)
    {
        Bytes out;
        service.HandleRequest(request, out);
        return out;
    }
    // The AM and DM lists handed over since the last call, decoded.
    std::vector<protocol::LauncherWriteList> handedOver()
    {
        writes.FlushWriteList(WriteListForm::AM);
        writes.FlushWriteList(WriteListForm::DM);
        return std::exchange(handed, {});
    }

    PointTable table;
    LiveValueViews views;
    std::array<SharedMemory, protocol::kPointAreaCount> areas;
    std::vector<protocol::LauncherWriteList> handed;
    WriteLists writes{[this](const protocol::LauncherWriteList& l) { handed.push_back(l); }, [] { return 0; }};
    Lines lines;
    Broadcaster broadcast{lines};
    ExportLists exports;
    PointService service{table, views, writes, broadcast, exports, lines};
};

TEST_F(SampleNames, ReadsFindTheOnePointANameStandsFor)
{
    const struct {
        const char* name;
        Bytes reply;
    } cases[] = {
        {"LAB10CP001", {0x00, 0x00, 0x80, 0x3F}},         // AI 1, the whole tag: 1.0f
        {"LAB10CT002", {0x00, 0x00, 0xB0, 0x41}},         // RT 22, whose first 8 bytes RT 21 shares: 22.0f
        {"LAB10AP001XB02", {0x34, 0x00}},                 // DI 52 of four tags beginning alike
        {" LAB10XT001\r\n", {0x5B, 0x00}},                // TM 91 with blanks around it
        {"LAB10CP0", {0x00, 0x00, 0x80, 0x3F}},           // the only tag beginning so: AI 1
        {"HFE10CF9", {0x00, 0x00, 0x90, 0x42}},           // AM 72: 72.0f
        {"LAB10AP0", kUnknown},                           // DI 51, 52, DO 61, 62
        {"LAB10CT0", kUnknown},                           // RT 21, 22
        {"HFE10AN0", kUnknown},                           // DI 53, 54, DO 63
        {"LAB10", kUnknown},                              // a shorter beginning names no point
        {"LAB10CP00", kUnknown},                          // nor a longer one
        {"NOSUCH", kUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reply(text(std::string("RD ") + c.name)), c.reply) << c.name;
    for (const char* shared : {"LAB10AP0", "LAB10CT0", "HFE10AN0"})
        EXPECT_EQ(lines.naming(shared), 1u) << shared;
    EXPECT_EQ(lines.lines.size(), 3u);
}

TEST_F(SampleNames, WritesGoOnlyToTheOnePointANameStandsFor)
{
    const struct {
        const char* name;
        std::uint8_t reply;
        std::int32_t am, dm; // the point number handed over in each list, 0 for none
    } cases[] = {
        {"LAB10CF9", 1, 71, 0},  // AM 71 "LAB10CF901"
        {"LAB10XM0", 1, 0, 81},  // DM 81 "LAB10XM001"
        {"LAB10AP0", 0, 0, 0},   // four DI and DO points
        {"HFE10AN0", 0, 0, 0},
        {"LAB10CP0", 0, 0, 0},   // an AI point is not written
        {"NOSUCH", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reply(writeRequest(c.name, 1.0f)), Bytes{c.reply});
        std::vector<std::int32_t> am, dm;
        for (const auto& list : handedOver())
            for (const auto& e : list.entries)
                (list.form == WriteListForm::AM ? am : dm).push_back(e.pointNumber);
        EXPECT_EQ(am, c.am ? std::vector<std::int32_t>{c.am} : std::vector<std::int32_t>{});
        EXPECT_EQ(dm, c.dm ? std::vector<std::int32_t>{c.dm} : std::vector<std::int32_t>{});
    }
    EXPECT_EQ(reply(writeRequest("LAB10AP0", 1.0f)), Bytes{0});
    EXPECT_EQ(lines.naming("LAB10AP0"), 1u) << "once";
    EXPECT_EQ(lines.naming("HFE10AN0"), 1u);
}

TEST_F(SampleNames, RegisterBlocksWriteOnlyThePointTheirNameStandsFor)
{
    exports[0].dm = {{"LAB10AP0", 1}, {"LAB10XM0", 0}, {"LAB10CT0", 0}};
    const std::vector<std::uint16_t> registers = {1, 1, 1};
    service.OnRegisterBlock(110003, registers);
    service.OnRegisterBlock(110003, registers);
    std::vector<std::int32_t> written;
    for (const auto& list : handedOver())
        for (const auto& e : list.entries)
            written.push_back(e.pointNumber);
    EXPECT_EQ(written, (std::vector<std::int32_t>{81, 81}));
    EXPECT_EQ(lines.naming("LAB10AP0"), 1u);
    EXPECT_EQ(lines.naming("LAB10CT0"), 1u);
}

} // namespace sample_names_test
