// The turbine-control slave stand-in: opens a pseudo-terminal, prints its device name, serves
// functions 3 and 16 from its holding registers and prints each request frame. Try Gateway with it:
//   turbine_slave --slave 7 --set 100=32768 --set 101=16384
//   DCS_COM1=<the printed device> Gateway
// SIGTERM, SIGINT or SIGHUP ends it; one ignored as it started stays ignored.
#include "platform/service/service.h"
#include "sample_plant/turbine_slave/turbine_slave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: turbine_slave [--slave N] [--set REGISTER=VALUE]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int slave = 2;
    std::vector<std::pair<int, int>> presets;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--slave") == 0 && i + 1 < argc) {
            slave = std::atoi(argv[++i]);
            if (slave < 1 || slave > 247)
                return usage();
        } else if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
            int reg = 0, value = 0;
            if (std::sscanf(argv[++i], "%d=%d", &reg, &value) != 2 || reg < 0 ||
                reg >= dcs::turbineslave::TurbineSlave::kRegisters || value < 0 || value > 65535)
                return usage();
            presets.emplace_back(reg, value);
        } else {
            return usage();
        }
    }
    const dcs::ServiceSignals signals; // before the serving thread starts
    try {
        dcs::turbineslave::TurbineSlave server(slave);
        for (const auto& [reg, value] : presets)
            server.setRegister(reg, static_cast<std::uint16_t>(value));
        server.onRequest([](const dcs::Bytes& frame) {
            std::printf("request %s\n", dcs::turbineslave::hexText(frame).c_str());
            std::fflush(stdout);
        });
        std::printf("%s\n", server.device().c_str());
        std::fflush(stdout);
        signals.waitForStop({});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "turbine_slave: %s\n", e.what());
        return 1;
    }
    return 0;
}
