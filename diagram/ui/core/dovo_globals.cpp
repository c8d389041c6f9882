// Dovo's process-wide state.
#include "diagram/ui/core/dovo_globals.h"

namespace dcs::diagram {

// Holds the flags, addresses and network input registries shared across the editor, with their
// start-up values.
int g_readOnly = 0;
int g_debugRunning = 0;
int g_showBlockNumbers = 1;
int g_showPointNames = 0;
std::string g_controllerHostAddress;
std::string g_peerAddress;
NetInputCopies g_networkRegistries;

} // namespace dcs::diagram
