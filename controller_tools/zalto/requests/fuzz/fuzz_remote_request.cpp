// Fuzz target: the bytes one connection of the request port delivers, read and looked up in the
// request table.
#include "controller_tools/zalto/requests/remote_request.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto request = dcs::zalto::decodeRemoteRequest(dcs::ByteView(data, size));
    (void)dcs::zalto::decideRequest(request);
    return 0;
}
