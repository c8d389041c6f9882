// Fuzz entry for the reading of a report reply: any bytes give the values present, or nothing for
// other letters; never a value beyond the bytes received.
#include "reports/build/report_exchange.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using dcs::protocol::HistoryCommand;
    if (size < 1)
        return 0;
    const std::size_t expected = data[0];
    const dcs::ByteView reply(data + 1, size - 1);
    for (const HistoryCommand c : {HistoryCommand::HR1, HistoryCommand::HR2, HistoryCommand::HR3, HistoryCommand::HR4}) {
        const auto values = dcs::reports::readValuesReply(reply, c, expected);
        if (!values)
            continue;
        if (values->size() != expected)
            std::abort();
        for (std::size_t i = 0; i < expected; ++i)
            if ((*values)[i].has_value() != (3 + 4 * (i + 1) <= reply.size()))
                std::abort();
    }
    return 0;
}
