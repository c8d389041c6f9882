// The five shared-memory areas of one simulator host instance: the analog and digital point
// tables, the analog values (one double per analog index), the digital values (one byte per
// digital index) and the control block (analog point count at byte 144, digital count at 148).
// Each name is the base name followed by the instance number.
#pragma once

#include "platform/shm/shm.h"
#include "simulator/host/simulator_point_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace dcs::simulator {

class SimulatorMemory {
public:
    enum Area { AnalogTable, DigitalTable, AnalogValues, DigitalValues, ControlBlock, kAreaCount };
    static constexpr std::array<const char*, kAreaCount> kBaseNames = {
        "Global\\pvatsh", "Global\\pvdtsh", "Global\\pvash", "Global\\pvdsh", "Global\\mcbsh"};
    static constexpr std::size_t kAnalogCountOffset = 144;
    static constexpr std::size_t kDigitalCountOffset = 148;
    static constexpr int kMaxProbedInstance = 99;

    enum class OpenStatus {
        Opened,
        AreaMissing,     // an area does not exist (or no instance was named or found)
        MapFailed,       // an area cannot be mapped, or the control block is too short
        NoConfiguration, // both counts are 1: the host has no configuration loaded
    };

    // The instance number at the end of a command line: its trailing decimal digits, read
    // backwards with blanks skipped, up to the first other character. Nothing when there are no
    // digits or the number does not fit.
    static std::optional<int> instanceFromCommandLine(std::string_view commandLine);
    // The first instance 1..99 whose control block exists.
    static std::optional<int> findFirstInstance();
    // The instance a command line selects: its number, or for an empty line the first present one.
    static std::optional<int> selectInstance(std::string_view commandLine);

    // Opens and maps the five areas of an instance (read and write). Whatever fails, the areas
    // opened so far are closed again.
    OpenStatus open(int instance);
    void close();

    bool isOpen() const { return m_areas[ControlBlock].isOpen(); }
    int instance() const { return m_instance; }
    std::int32_t analogCount() const { return m_analogCount; }
    std::int32_t digitalCount() const { return m_digitalCount; }

    // Reads the two counts from the control block again (the host may have loaded another
    // configuration since the areas were opened).
    void refreshCounts();
    // The counts the control block holds now, without taking them (both 0 when it is not open).
    std::pair<std::int32_t, std::int32_t> controlBlockCounts() const;
    // The counts the tables are read with (the simulator list takes the points the host added).
    void setCounts(std::int32_t analog, std::int32_t digital)
    {
        m_analogCount = analog;
        m_digitalCount = digital;
    }

    SimulatorTables tables() const;
    std::span<std::uint8_t> area(Area a) { return m_areas[a].bytes(); }

private:
    std::array<SharedMemory, kAreaCount> m_areas;
    int m_instance = 0;
    std::int32_t m_analogCount = 0;
    std::int32_t m_digitalCount = 0;
};

} // namespace dcs::simulator
