// The stand-in's shared variables and names.
#include "sample_plant/zemfi_area/zemfi_area.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "simulator/veldix/core/interface/point_table_text.h"

#include <atomic>
#include <cstdlib>

namespace dcs::zemfi {

namespace {

// Holds doubles in shared memory, the command words first and the variables after them, so that
// processes opening the area see the same values. Each value is read and written atomically on its
// own, with no order promised between two of them. ZemfiNames separately turns the names of a
// point table into the indexes the variables are reached by. The size is 8 * (10 + 131072) =
// 1048656 bytes.
constexpr std::size_t kAreaBytes = sizeof(double) * static_cast<std::size_t>(kCommandWords + kVariableCount);

} // namespace

ZemfiArea ZemfiArea::open()
{
    ZemfiArea area;
    area.m_memory = SharedMemory::createOrOpen(kAreaName, kAreaBytes);
    return area;
}

// The offset counts doubles, not bytes: variable 1 is at offset 11, byte 88. The range is checked
// by the callers, not here.
double* ZemfiArea::slot(std::int32_t offset) const
{
    // The area is page-aligned, so every slot is aligned for an atomic double.
    return reinterpret_cast<double*>(const_cast<std::uint8_t*>(m_memory.data())) + offset;
}

double ZemfiArea::variable(std::int32_t index) const
{
    if (index < 1 || index >= kVariableCount)
        return 0;
    return std::atomic_ref<double>(*slot(kCommandWords + index)).load(std::memory_order_relaxed);
}

void ZemfiArea::setVariable(std::int32_t index, double value)
{
    if (index >= 1 && index < kVariableCount)
        std::atomic_ref<double>(*slot(kCommandWords + index)).store(value, std::memory_order_relaxed);
}

double ZemfiArea::command(std::int32_t number) const
{
    if (number < 0 || number >= kCommandWords)
        return 0;
    return std::atomic_ref<double>(*slot(number)).load(std::memory_order_relaxed);
}

void ZemfiArea::setCommand(std::int32_t number, double value)
{
    if (number >= 0 && number < kCommandWords)
        std::atomic_ref<double>(*slot(number)).store(value, std::memory_order_relaxed);
}

ZemfiNames ZemfiNames::fromTable(std::string_view text)
{
    ZemfiNames names;
    // Table indexes count from 0 and variables from 1, so 0 becomes 1 and 131070 becomes 131071,
    // the last variable; a higher one is left out. try_emplace keeps the first entry of a repeated
    // name.
    for (const veldix::PointTableLine& line : veldix::readPointTableText(text))
        if (line.accepted && line.index < kVariableCount - 1)
            names.m_indexes.try_emplace(line.simName, line.index + 1);
    return names;
}

ZemfiNames ZemfiNames::fromFile(const std::filesystem::path& file)
{
    try {
        const Bytes data = readFile(file);
        return fromTable(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const FileError&) {
        return {};
    }
}

std::optional<std::int32_t> ZemfiNames::find(std::string_view gbkName) const
{
    // The name is compared byte for byte, with no conversion, so it has to come in the table's own
    // encoding.
    const auto it = m_indexes.find(gbkName);
    if (it == m_indexes.end())
        return std::nullopt;
    return it->second;
}

std::filesystem::path pointTableFile()
{
    // A variable that is set but empty counts as not set.
    if (const char* file = std::getenv("ZEMFI_POINT_TABLE"); file && *file)
        return file;
    return resolvePath(programFolder(), "MMI.LST");
}

} // namespace dcs::zemfi
