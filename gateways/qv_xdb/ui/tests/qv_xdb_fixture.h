// What qv_xdb's window and process tests share: a scratch session with a program folder holding a
// point database (station addresses 127.0.0.x), hand-filled live-value memories and settings.
#pragma once

#include "platform/ipc/testing/scratch_session.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace dcs::qvxdbtest {

struct RecordingLog : Log {
    std::mutex mutex;
    std::vector<std::string> shown;
    void Show(const Message& m) override
    {
        std::lock_guard lock(mutex);
        shown.push_back(m.text);
    }
    std::vector<std::string> lines()
    {
        std::lock_guard lock(mutex);
        return shown;
    }
};

class QvXdbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::filesystem::path& home() const { return m_home; }
    // Project/database/RDB_E.rdb with the lead word `marker`: process station 127.0.0.3, operator
    // station 127.0.0.5; AI 21 "FT101" (ordinal 1, after "FT100"), DI 40 "PUMP", AM 70000 "LOAD",
    // DM 8 "VALVE".
    void writeDatabase(int marker = -1);
    // FT101 at 10.0 (bytes 00 00 20 41) and PUMP set.
    void fillAreas();
    void writeFile(const std::string& name, const std::string& text);

    std::filesystem::path m_home;
    std::unique_ptr<ipctest::ScratchSession> m_session;
    std::vector<SharedMemory> m_areas;
};

} // namespace dcs::qvxdbtest
