// What Gateway's window and process tests share: a scratch session with a program folder holding a
// point database and the two exchange lists, and hand-filled live-value areas.
#pragma once

#include "platform/ipc/testing/scratch_session.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace dcs::gatewaytest {

struct RecordingLog : Log {
    std::vector<Message> shown;
    void Show(const Message& m) override { shown.push_back(m); }
};

class GatewayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The program folder: Project/Database/RDB_E.rdb with AM 11 "LOAD" and 12 "SPEED" (0..200),
    // AI 21 "FT101" (0..10), TC 41 "TE301" (0..600); Project/DEHI.txt (slave 7, SENDAX 100, RECVAX
    // 200, AM LOAD, SPEED, NOPE) and Project/DEHO.txt (AI FT101, TC TE301).
    const std::filesystem::path& home() const { return m_home; }
    void writeDatabase();
    void writeConfig();
    // "SharedMapping1" with FT101 at 5.0 and "SharedMapping2" with TE301 at 600.0.
    void fillAreas();

    std::filesystem::path m_home;
    std::unique_ptr<ipctest::ScratchSession> m_session;
    std::vector<SharedMemory> m_areas;
};

} // namespace dcs::gatewaytest
