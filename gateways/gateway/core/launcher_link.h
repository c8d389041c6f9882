// The AM values handed to the launcher: the launcher write list as the copy-data message "FR77",
// sent to the window whose class the launcher publishes under
// "software\Local KR7700 DCS\KR7700启动\Initialization\" (value "ClassName"); dropped when there is
// none (the next good reply hands the values over again).
#pragma once

#include "gateways/gateway/core/exchange_cycle.h"

#include <optional>
#include <string>

namespace dcs::gateway {

// The launcher's window class when its key opens and a window of that class exists.
std::optional<std::string> FindLauncherWindow();

class LauncherLink : public LauncherSink {
public:
    void HandOver(const protocol::LauncherWriteList& list) override;
};

} // namespace dcs::gateway
