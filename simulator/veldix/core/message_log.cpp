// The link's message log.
#include "simulator/veldix/core/message_log.h"

#include <cerrno>
#include <system_error>

namespace dcs::veldix {

// Texts come from errno as it stands at the call, so a Log call must directly follow the failure
// it reports.
std::string MessageLog::errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool MessageLog::LogSocketError() { return AddLogText(errorText(errno)); }

bool MessageLog::LogSystemError() { return AddLogText(errorText(errno)); }

} // namespace dcs::veldix
