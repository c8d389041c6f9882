// Fuzz target: window-message datagrams from outside; a decoded message encodes back to the same bytes.
#include "platform/ipc/window_message.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto m = dcs::ipc::decodeMessage(dcs::ByteView(data, size));
        const auto again = dcs::ipc::encodeMessage(m);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data))
            std::abort();
    } catch (const dcs::ipc::MessageError&) {
    }
    return 0;
}
