// The display's memories: created zero-filled when absent and mapped read-only; an area too small
// to be mapped is absent, and nothing is read from it.
#include "diagnosis/model/probex_areas.h"

#include "platform/ipc/testing/scratch_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::diagnosis;

namespace {

class AreaLog : public Log {
public:
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
};

TEST(ProbexAreas, AbsentAreasAreCreatedAndASmallOneIsNotRead)
{
    ipctest::ScratchSession session;
    // A writer left a DI area of 100 bytes: too small for the 200000 bytes asked for.
    SharedMemory small = SharedMemory::createOrOpen("SharedMapping5", 100);
    small.data()[0] = 1;
    AreaLog log;
    ProbexAreas areas;
    areas.Open(log);
    EXPECT_TRUE(SharedMemory::exists("SharedMapping1"));
    EXPECT_TRUE(areas.NetworkStateMapped());
    EXPECT_EQ(areas.NetworkState().size(), protocol::kNetworkStateAreaSize);
    EXPECT_EQ(areas.NetworkState()[100], 0);
    const PointAreaViews views = areas.PointViews();
    EXPECT_EQ(views[static_cast<std::size_t>(IoPointKind::AI)].size(), protocol::kPointAreaSize);
    EXPECT_TRUE(views[static_cast<std::size_t>(IoPointKind::DI)].empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("SharedMapping5"), std::string::npos);
    areas.Close();
    EXPECT_TRUE(areas.NetworkState().empty());
    for (const char* name : {"SharedMapping1", "SharedMapping2", "SharedMapping3", "SharedMapping4", "SharedMapping5",
                             "SharedMapping6", "SharedMapping7", "SharedMapping8", "SharedMapping9", "NSShareMapping"})
        SharedMemory::remove(name);
}

} // namespace
