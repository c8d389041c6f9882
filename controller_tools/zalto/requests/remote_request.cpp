// Reading a request frame and the table of what it asks for.
#include "controller_tools/zalto/requests/remote_request.h"

#include <algorithm>
#include <array>

namespace dcs::zalto {

// Turns received bytes into a request and the request into an action, without carrying anything
// out. Both steps accept any input: short data is padded, and an unmatched combination yields the
// default decision, None.
RemoteRequest decodeRemoteRequest(ByteView received)
{
    // The receive buffer: cleared, then filled with what arrived.
    std::array<std::uint8_t, 19> frame{};
    // Bytes past the nineteenth are ignored.
    std::copy_n(received.begin(), std::min(received.size(), frame.size()), frame.begin());
    RemoteRequest r;
    // The explicit length keeps zero bytes, so an empty receive gives three of them and matches no
    // code.
    r.code.assign(reinterpret_cast<const char*>(frame.data() + 4), 3);
    r.p1 = loadLE<std::int32_t>(frame.data() + 11);
    r.p2 = loadLE<std::int32_t>(frame.data() + 15);
    return r;
}

RequestDecision decideRequest(const RemoteRequest& r)
{
    using A = RequestAction;
    if (r.code == "DLF") {
        if (r.p1 == -1)
            return r.p2 == -1 ? RequestDecision{A::DeleteAllInitialConditions, 0}
                              : RequestDecision{A::DeleteInitialCondition, r.p2};
        if (r.p1 == 1)
            return {A::DeleteSnapshots, 0};
        return {};
    }
    if (r.code == "RUN") {
        // Keeps 0 and 50 out: RUN 1 50 matches no case and falls through to None.
        const bool station = r.p2 >= 1 && r.p2 <= 49;
        if (r.p1 == -1 && r.p2 == -1)
            return {A::StopAll, 0};
        if (r.p1 == -1 && station)
            return {A::StopStation, r.p2};
        if (r.p1 == 1 && r.p2 == -1)
            return {A::StartAll, 0};
        if (r.p1 == 1 && station)
            return {A::StartStation, r.p2};
    }
    return {};
}

} // namespace dcs::zalto
