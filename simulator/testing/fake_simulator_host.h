// Test stand-in for the simulator host: point tables built byte by byte, and the five named areas
// of one instance created (and removed again) with them.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator::testing {

// A point table area: record i is defined when names[i] is set, its name (GBK) in bytes 1..20.
Bytes pointTableBytes(const std::vector<std::optional<std::string>>& names);

// A control block of 152 bytes with the two counts.
Bytes controlBlockBytes(std::int32_t analogCount, std::int32_t digitalCount);

// The five areas of one instance, created under the current $DCS_SHM_PREFIX.
class FakeSimulatorHost {
public:
    // Point counts default to the table sizes.
    FakeSimulatorHost(int instance, const std::vector<std::optional<std::string>>& analog,
                      const std::vector<std::optional<std::string>>& digital,
                      std::optional<std::int32_t> analogCount = std::nullopt,
                      std::optional<std::int32_t> digitalCount = std::nullopt);
    ~FakeSimulatorHost();
    FakeSimulatorHost(const FakeSimulatorHost&) = delete;
    FakeSimulatorHost& operator=(const FakeSimulatorHost&) = delete;

    // Only the control block, as a host that publishes it first.
    static void createArea(const std::string& name, const Bytes& bytes);

private:
    int m_instance;
};

} // namespace dcs::simulator::testing
