// The variables of the simulator stand-in: one shared-memory area "ZEMFI_VARIABLES" (under
// $DCS_SHM_PREFIX) holding the ten command words and the variables by index (1 to
// kVariableCount - 1), each a double, so that the stand-in library loaded by the link and the
// command-line tool see the same values. Names reach indexes through the point table file.
#pragma once

#include "platform/shm/shm.h"

#include <cstdint>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dcs::zemfi {

inline constexpr const char* kAreaName = "ZEMFI_VARIABLES";
inline constexpr std::int32_t kCommandWords = 10;
inline constexpr std::int32_t kVariableCount = 131072;

class ZemfiArea {
public:
    // Creates the area or opens the existing one. Throws ShmError.
    static ZemfiArea open();

    // Index 1 to kVariableCount - 1; any other reads 0 and is not written.
    double variable(std::int32_t index) const;
    void setVariable(std::int32_t index, double value);
    // Command word 0 to 9; any other reads 0 and is not written.
    double command(std::int32_t number) const;
    void setCommand(std::int32_t number, double value);

private:
    double* slot(std::int32_t offset) const;
    SharedMemory m_memory;
};

// Simulator variable names (GBK) to their library index: the point table's index plus 1.
class ZemfiNames {
public:
    // From the text of a point table; the first line of a name wins.
    static ZemfiNames fromTable(std::string_view text);
    // From a file; no names when it cannot be read.
    static ZemfiNames fromFile(const std::filesystem::path& file);
    std::optional<std::int32_t> find(std::string_view gbkName) const;
    std::size_t size() const { return m_indexes.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> m_indexes;
};

// $ZEMFI_POINT_TABLE when set, else "MMI.LST" in the program folder.
std::filesystem::path pointTableFile();

} // namespace dcs::zemfi
