// Fuzz entry for the exchange lists "DEHI.txt" and "DEHO.txt": any texts give tables within their
// limits (at most 200 names a table, the counts within what one Modbus request carries), never a
// crash. Input: the text of "DEHI.txt", a zero byte, the text of "DEHO.txt" (without the zero byte,
// "DEHO.txt" is missing).
#include "gateways/gateway/core/exchange_config.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::gateway;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string dehi(input.substr(0, zero));
    const std::string deho(zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1));
    ExchangeTables tables;
    (void)ReadExchangeConfigTexts(&dehi, zero == std::string_view::npos ? nullptr : &deho, tables);
    for (const TableKind kind : kTableKinds) {
        const ExchangeTable& t = tables[kind];
        if (t.names > kExchangeTableSize || t.count < 0 || t.count > static_cast<int>(kExchangeTableSize))
            std::abort();
    }
    if (tables[TableKind::AM].count > kMaxReadRegisters || tables.writeCount() > kMaxWriteRegisters)
        std::abort();
    return 0;
}
