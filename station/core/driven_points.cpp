// The point an operator block's output drives, from the run file.
#include "station/core/driven_points.h"

#include "diagram/compiler/upload.h"
#include "platform/file/file.h"
#include "runfile/io_records.h"
#include "runfile/kind_catalogue.h"

namespace dcs::station {

namespace {

using runfile::TypeCode;

// One offset serves both ANOP and IOAM records.
constexpr std::size_t kTerminalPointAt = runfile::fileOffsetOf<&runfile::AnalogTerminalRecord::pointNumber>();

// The point kind an output terminal writes, or nothing for another kind.
std::optional<PointKind> TerminalKind(std::int32_t typeCode)
{
    if (typeCode == runfile::code(TypeCode::ANOP))
        return PointKind::AO;
    if (typeCode == runfile::code(TypeCode::IOAM))
        return PointKind::AM;
    return std::nullopt;
}

} // namespace

std::optional<DrivenPoint> FindDrivenPoint(ByteView runFile, std::int32_t blockId, std::int32_t typeCode,
                                           std::int32_t pin)
{
    const std::uint8_t* const data = runFile.data();
    const std::size_t size = runFile.size();
    if (size < 4)
        return std::nullopt;
    const std::int32_t count = loadLE<std::int32_t>(data);
    // Dividing the size keeps a huge count from overflowing a product. A file of 12 bytes allows
    // at most (12 - 4) / 4 = 2 entries.
    if (count < 0 || static_cast<std::size_t>(count) > (size - 4) / 4)
        return std::nullopt;
    std::size_t at = 4 + 4 * static_cast<std::size_t>(count);
    // Block and terminal may come in either order, so each is noted on its own and the walk goes
    // on to the end.
    bool blockFound = false;
    std::optional<DrivenPoint> fed;
    for (std::int32_t i = 0; i < count; ++i) {
        // `at` never passes `size`, so the subtraction cannot wrap.
        if (size - at < 4)
            return std::nullopt;
        const std::int32_t type = loadLE<std::int32_t>(data + at);
        const std::optional<std::int32_t> length = runfile::recordLength(type);
        at += 4;
        // An unknown type or a cut record gives nothing, even when a terminal was found earlier.
        // The lower bound on the length covers the reads from the record's head below.
        if (!length || *length < static_cast<std::int32_t>(runfile::kHeadSize) ||
            size - at < static_cast<std::size_t>(*length))
            return std::nullopt;
        const std::uint8_t* const record = data + at;
        at += static_cast<std::size_t>(*length);
        if (loadLE<std::int32_t>(record + runfile::kBlockIdOffset) == blockId && type == typeCode)
            blockFound = true;
        const std::optional<PointKind> kind = TerminalKind(type);
        // The first matching terminal wins. Later ones are skipped, but their records still count
        // in the search for the block.
        if (fed || !kind || static_cast<std::size_t>(*length) < kTerminalPointAt + 4)
            continue;
        // Reads the first entry of each array, the terminal's first input.
        if (loadLE<std::int32_t>(record + runfile::kSourceBlockIdsOffset) == blockId &&
            loadLE<std::int32_t>(record + runfile::kSourcePinsOffset) == pin)
            fed = DrivenPoint{*kind, loadLE<std::int32_t>(record + kTerminalPointAt)};
    }
    // A terminal fed by the id is not enough: a block with that id must also have the asked type.
    return blockFound ? fed : std::nullopt;
}

std::optional<DrivenPoint> ReadDrivenPoint(const std::filesystem::path& programFolder, std::int32_t station,
                                           std::int32_t blockId, std::int32_t typeCode, std::int32_t pin)
{
    Bytes file;
    try {
        file = readFile(diagram::RunningRunFilePath(programFolder, station));
    } catch (const FileError&) {
        return std::nullopt;
    }
    return FindDrivenPoint(file, blockId, typeCode, pin);
}

} // namespace dcs::station
