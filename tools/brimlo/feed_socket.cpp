// The feed socket's path.
#include "feed_socket.h"

#include <cstdlib>

namespace brimlo {

// Builds the path from the environment at each call, so feeder and driver need the same variables.
std::string feedSocketPath()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    const char* prefix = std::getenv("DCS_SHM_PREFIX");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + (prefix ? prefix : "") + "Brimlo.feed";
}

} // namespace brimlo
