// Test stand-in for the simulator host's areas.
#include "simulator/testing/fake_simulator_host.h"
#include "platform/shm/shm.h"
#include "platform/text/text.h"
#include "simulator/host/simulator_memory.h"

#include <algorithm>
#include <cstring>

namespace dcs::simulator::testing {

// Builds the shared memory that a simulator instance would offer, so that code under test can open
// it by name. The two byte builders lay out a point table and a control block; the constructor
// puts their results, with zeroed value areas, into areas named by a base name plus the instance
// number. The destructor removes those same names, so an instance number should belong to one
// living object at a time.
Bytes pointTableBytes(const std::vector<std::optional<std::string>>& names)
{
    Bytes b(names.size() * SimulatorPointTable::kRecordSize, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i])
            continue;
        std::uint8_t* r = b.data() + i * SimulatorPointTable::kRecordSize;
        r[0] = 1;
        const std::string gbk = utf8ToGbk(*names[i]);
        // A GBK name longer than kNameBytes is cut there, even within a two-byte character; a
        // shorter one keeps the zeros behind it.
        std::memcpy(r + 1, gbk.data(), std::min(gbk.size(), SimulatorPointTable::kNameBytes));
    }
    return b;
}

Bytes controlBlockBytes(std::int32_t analogCount, std::int32_t digitalCount)
{
    Bytes b(152, 0);
    storeLE(b.data() + SimulatorMemory::kAnalogCountOffset, analogCount);
    storeLE(b.data() + SimulatorMemory::kDigitalCountOffset, digitalCount);
    return b;
}

void FakeSimulatorHost::createArea(const std::string& name, const Bytes& bytes)
{
    // An area left under this name by an earlier run would keep its old size and contents, so it
    // goes first.
    SharedMemory::remove(name);
    // An empty table still gets an area, of one byte.
    auto m = SharedMemory::createOrOpen(name, std::max<std::size_t>(bytes.size(), 1));
    std::copy(bytes.begin(), bytes.end(), m.data());
}

FakeSimulatorHost::FakeSimulatorHost(int instance, const std::vector<std::optional<std::string>>& analog,
                                     const std::vector<std::optional<std::string>>& digital,
                                     std::optional<std::int32_t> analogCount,
                                     std::optional<std::int32_t> digitalCount)
    : m_instance(instance)
{
    const std::string n = std::to_string(instance);
    // A count given by the caller goes into the control block alone; the areas keep the size of
    // the name lists, so a test can make the two disagree.
    const auto ac = analogCount.value_or(static_cast<std::int32_t>(analog.size()));
    const auto dc = digitalCount.value_or(static_cast<std::int32_t>(digital.size()));
    createArea(SimulatorMemory::kBaseNames[SimulatorMemory::AnalogTable] + n, pointTableBytes(analog));
    createArea(SimulatorMemory::kBaseNames[SimulatorMemory::DigitalTable] + n, pointTableBytes(digital));
    // Eight bytes for each analog value, one for each digital value below.
    createArea(SimulatorMemory::kBaseNames[SimulatorMemory::AnalogValues] + n, Bytes(analog.size() * 8, 0));
    createArea(SimulatorMemory::kBaseNames[SimulatorMemory::DigitalValues] + n, Bytes(digital.size(), 0));
    createArea(SimulatorMemory::kBaseNames[SimulatorMemory::ControlBlock] + n, controlBlockBytes(ac, dc));
}

FakeSimulatorHost::~FakeSimulatorHost()
{
    const std::string n = std::to_string(m_instance);
    for (const char* base : SimulatorMemory::kBaseNames)
        SharedMemory::remove(base + n);
}

} // namespace dcs::simulator::testing
