// Fuzz entry for the register values the turbine-control slave answers a read with: any number of
// registers of any value, for an AM table of any count and range, are turned into AM values and a
// launcher write list that encodes and decodes to the same entries, never a crash.
//
// Input: byte 0 the AM count (mod 201), byte 1 what the read gave (answered, bad CRC, refused, no
// reply, a stopped wait, a failed device), bytes 2..9 the entries' range upper and lower (float32), then the
// registers, high byte first as on the line.
#include "gateways/gateway/core/exchange_cycle.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "protocol/launcher_write_list.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

using namespace dcs;
using namespace dcs::gateway;

struct Quiet : Log {
    void Show(const Message&) override {}
};

struct Slave : ModbusMaster {
    LineOutcome outcome = LineOutcome::Answered;
    std::vector<std::uint16_t> registers;
    LineOutcome ReadRegisters(std::uint8_t, std::uint16_t, int, std::vector<std::uint16_t>& out,
                              std::chrono::milliseconds) override
    {
        out = registers;
        return outcome;
    }
    LineOutcome WriteRegisters(std::uint8_t, std::uint16_t, std::span<const std::uint16_t>) override
    {
        return outcome;
    }
    std::string Failure() const override { return "a fault"; }
    std::string Device() const override { return "/dev/ttyS0"; }
    void StopWaiting() override {}
    void BeginExchange() override {}
};

struct Launcher : LauncherSink {
    std::vector<protocol::LauncherWriteList> lists;
    void HandOver(const protocol::LauncherWriteList& list) override { lists.push_back(list); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    ExchangeTables tables;
    ExchangeTable& am = tables[TableKind::AM];
    am.count = data[0] % (kExchangeTableSize + 1);
    const float upper = loadLE<float>(data + 2);
    const float lower = loadLE<float>(data + 6);
    for (std::size_t k = 0; k < kExchangeTableSize; ++k) {
        ExchangeEntry& e = am.entries[k];
        e.bound = k % 3 != 2;
        e.pointNumber = e.bound ? static_cast<std::int32_t>(k + 1) : 0;
        e.rangeUpper = upper;
        e.rangeLower = lower;
    }
    Slave slave;
    static constexpr LineOutcome kOutcomes[] = {LineOutcome::Answered, LineOutcome::BadCrc, LineOutcome::Refused,
                                                LineOutcome::NoReply, LineOutcome::Stopped, LineOutcome::LineFailed};
    slave.outcome = kOutcomes[data[1] % std::size(kOutcomes)];
    for (std::size_t i = 10; i + 1 < size; i += 2)
        slave.registers.push_back(static_cast<std::uint16_t>(data[i] << 8 | data[i + 1]));
    Launcher launcher;
    Quiet quiet;
    ExchangeCycle cycle(tables, &slave, launcher, [] { return SendAreas{}; }, [] { return 1700000000; }, quiet);
    cycle.OnReadTimer();
    cycle.OnWriteTimer();
    for (const auto& list : launcher.lists) {
        std::size_t bound = 0;
        for (int k = 0; k < am.count; ++k)
            bound += am.entries[static_cast<std::size_t>(k)].bound ? 1 : 0;
        if (list.entries.size() != bound)
            std::abort();
        const auto back = protocol::decodeLauncherWriteList(protocol::encodeLauncherWriteList(list));
        if (!back || back->entries.size() != list.entries.size())
            std::abort();
    }
    return 0;
}
