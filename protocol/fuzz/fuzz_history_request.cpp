// Fuzz entry for the history request decoder and the reply decoders: nothing may crash, throw or
// read outside the input, and a complete request encodes back to the bytes it was read from.
#include "protocol/history_request.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::protocol;
    const dcs::ByteView input(data, size);
    const auto request = decodeHistoryRequest(input);
    if (request.ok() && request->has_value()) {
        dcs::Bytes out;
        encodeHistoryRequest(out, (*request)->request);
        if (!std::ranges::equal(out, input.first((*request)->length)))
            std::abort();
    }
    (void)decodeValuesReply(input, HistoryCommand::HR1, size / 4);
    (void)decodeRecallReply(input);
    (void)decodeTrendBody(input);
    (void)decodeAlarmHistoryBody(input);
    return 0;
}
