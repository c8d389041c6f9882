// Test support of Dorvane's windows: a scratch session with the launcher running, a log that keeps
// the messages, and a notification area that records what it is asked.
#pragma once

#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/log/log.h"
#include "platform/registry/registry.h"
#include "platform/ui/tray_icon.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::management::test {

class KeptLog : public Log {
public:
    std::vector<Message> messages;
    void Show(const Message& m) override { messages.push_back(m); }
    bool saw(const std::string& text) const
    {
        for (const Message& m : messages)
            if (m.text == text)
                return true;
        return false;
    }
};

struct TrayCalls {
    std::vector<std::pair<ui::TrayShell::Call, ui::TrayIconRecord>> calls;
};

class RecordingTray : public ui::TrayShell {
public:
    explicit RecordingTray(std::shared_ptr<TrayCalls> seen) : m_seen(std::move(seen)) {}
    bool notify(Call call, const ui::TrayIconRecord& record) override
    {
        m_seen->calls.emplace_back(call, record);
        return true;
    }

private:
    std::shared_ptr<TrayCalls> m_seen;
};

// The scratch session with the launcher's window and "bIgnivoRun" = "Y".
struct LauncherSession {
    ipctest::ScratchSession session;
    std::optional<ipctest::LauncherEndpoint> launcher{std::in_place};
    LauncherSession()
    {
        registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
            ->set("bIgnivoRun", std::string("Y"));
    }
};

} // namespace dcs::management::test
