// Opening the simulator host's areas.
#include "simulator/host/simulator_memory.h"
#include "platform/bytes/bytes.h"

#include <climits>
#include <tuple>

namespace dcs::simulator {

// Finds a simulator host instance and maps its shared memory. The number from selectInstance goes
// to open(), which maps the areas and keeps a copy of the two point counts. tables() then combines
// the mapped bytes with these kept counts, not with what the control block holds at that moment.
// The views it returns own nothing, so they must not be used after close() or another open().
std::optional<int> SimulatorMemory::instanceFromCommandLine(std::string_view commandLine)
{
    std::string digits;
    for (auto i = commandLine.size(); i > 0; --i) {
        const char c = commandLine[i - 1];
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        // The digits arrive last first, so each goes to the front; "x 1 2" gives "2", then "12".
        digits.insert(digits.begin(), c);
    }
    if (digits.empty())
        return std::nullopt;
    long long n = 0;
    for (char c : digits) {
        n = n * 10 + (c - '0');
        // Tested after each digit, so n stays far below the limit of long long however many digits
        // follow.
        if (n > INT_MAX)
            return std::nullopt;
    }
    return static_cast<int>(n);
}

std::optional<int> SimulatorMemory::findFirstInstance()
{
    for (int n = 1; n <= kMaxProbedInstance; ++n)
        if (SharedMemory::exists(std::string(kBaseNames[ControlBlock]) + std::to_string(n)))
            return n;
    return std::nullopt;
}

std::optional<int> SimulatorMemory::selectInstance(std::string_view commandLine)
{
    if (commandLine.empty())
        return findFirstInstance();
    return instanceFromCommandLine(commandLine);
}

SimulatorMemory::OpenStatus SimulatorMemory::open(int instance)
{
    // The earlier mapping is given up first, so a failed open does not leave the previous instance
    // in use.
    close();
    const std::string suffix = std::to_string(instance);
    // All names are checked before anything is mapped, which keeps a missing area apart from one
    // that exists but cannot be mapped.
    for (int a = 0; a < kAreaCount; ++a)
        if (!SharedMemory::exists(kBaseNames[a] + suffix))
            return OpenStatus::AreaMissing;
    for (int a = 0; a < kAreaCount; ++a) {
        try {
            m_areas[a] = SharedMemory::open(kBaseNames[a] + suffix, 0, SharedMemory::Access::ReadWrite);
        } catch (const ShmError&) {
            close();
            return OpenStatus::MapFailed;
        }
    }
    const auto control = m_areas[ControlBlock].bytes();
    // The digital count occupies bytes 148 to 151, so at least 152 bytes are needed.
    if (control.size() < kDigitalCountOffset + 4) {
        close();
        return OpenStatus::MapFailed;
    }
    m_instance = instance;
    m_analogCount = loadLE<std::int32_t>(control.data() + kAnalogCountOffset);
    m_digitalCount = loadLE<std::int32_t>(control.data() + kDigitalCountOffset);
    // This status leaves the areas mapped and the instance and counts set, unlike the two failures
    // above.
    if (m_analogCount == 1 && m_digitalCount == 1)
        return OpenStatus::NoConfiguration;
    return OpenStatus::Opened;
}

void SimulatorMemory::close()
{
    for (auto& a : m_areas)
        a.close();
    m_instance = 0;
    m_analogCount = 0;
    m_digitalCount = 0;
}

void SimulatorMemory::refreshCounts()
{
    // With a control block that is closed or too short, the kept counts stay as they are.
    if (m_areas[ControlBlock].size() >= kDigitalCountOffset + 4)
        std::tie(m_analogCount, m_digitalCount) = controlBlockCounts();
}

std::pair<std::int32_t, std::int32_t> SimulatorMemory::controlBlockCounts() const
{
    if (m_areas[ControlBlock].size() < kDigitalCountOffset + 4)
        return {0, 0};
    const std::uint8_t* control = m_areas[ControlBlock].data();
    return {loadLE<std::int32_t>(control + kAnalogCountOffset), loadLE<std::int32_t>(control + kDigitalCountOffset)};
}

SimulatorTables SimulatorMemory::tables() const
{
    // Changes the host makes to its counts show up here only after refreshCounts() or setCounts().
    const auto view = [this](Area a) { return std::span<const std::uint8_t>(m_areas[a].data(), m_areas[a].size()); };
    return {SimulatorPointTable(view(AnalogTable), m_analogCount),
            SimulatorPointTable(view(DigitalTable), m_digitalCount)};
}

} // namespace dcs::simulator
