// The write-back commands: block parameters, block outputs and point fields, into the tables and
// the private copies of the project files.
#include "controller/commands/parameter_writeback.h"

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/commands/command_groups.h"
#include "platform/log/log.h"
#include "controller/commands/point_commands.h"
#include "runfile/control_records.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace dcs::controller {

namespace {

// Coefficient pairs in a CTF1 or DTF payload: 20 pairs of two doubles take 320 bytes, stored as
// two lists of 160 bytes each.
constexpr std::size_t kPairs = 20;

// A private copy opened for update; writes stay inside the file's current length.
class CopyFile {
public:
    // Opens without O_CREAT: a copy that does not exist gives nothing and is not created.
    static std::optional<CopyFile> open(const std::filesystem::path& path)
    {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        return CopyFile(fd);
    }
    // The source is left with -1, so its destructor does not close the descriptor that now belongs
    // to the new object.
    CopyFile(CopyFile&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}
    CopyFile& operator=(CopyFile&&) = delete;
    ~CopyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // false when the bytes would not lie inside the file or the write fails.
    bool writeAt(std::int64_t offset, ByteView bytes)
    {
        struct stat st {};
        // pwrite past the end would lengthen the file, so the whole range is checked first. The
        // offset is compared before the subtraction, which therefore cannot go negative. In a file
        // of 100 bytes, 4 bytes at offset 96 fit and 5 do not.
        if (offset < 0 || ::fstat(m_fd, &st) != 0 || offset > st.st_size ||
            static_cast<std::int64_t>(bytes.size()) > st.st_size - offset)
            return false;
        std::size_t done = 0;
        // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped. An
        // interrupted call is repeated; a result of 0 counts as failure, since repeating it could
        // loop forever. After a failure the bytes already written stay in the file.
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    explicit CopyFile(int fd) : m_fd(fd) {}
    int m_fd;
};

std::string blockName(std::int32_t code, std::int32_t id)
{
    return "block " + std::to_string(id) + " (type " + std::to_string(code) + ")";
}

// Leading fields of CTF1 and DTF in front of their coefficient pairs.
std::size_t transferLead(std::int32_t code) { return TypeCode{code} == TypeCode::CTF1 ? 16 : 48; }

// The kind part in stored form, as much of it as the change takes (`Bytes` of that length).
Bytes storedImage(std::int32_t code, ByteView payload, std::size_t partLength)
{
    if (TypeCode{code} == TypeCode::SIN) { // the payload's bytes 12..15 are not stored
        Bytes b(28);
        std::memcpy(b.data(), payload.data(), 12);
        std::memcpy(b.data() + 12, payload.data() + 16, 16);
        return b;
    }
    if (TypeCode{code} == TypeCode::CTF1 || TypeCode{code} == TypeCode::DTF) {
        // Pairs (denominator, numerator) become the two lists; a payload that carries the whole
        // kind part also changes the fields behind the lists.
        const std::size_t lead = transferLead(code);
        const std::size_t listsEnd = lead + 16 * kPairs;
        // The image ends either behind the two lists or at the end of the kind part, so a payload
        // that carries only some of the fields behind the lists changes none of them.
        Bytes b(payload.size() >= partLength ? partLength : listsEnd);
        std::memcpy(b.data(), payload.data(), lead);
        // For CTF1 (lead 16), pair 0 lies at payload bytes 16 and 24 and goes to image bytes 16
        // and 176; pair 1 lies at 32 and 40 and goes to 24 and 184.
        for (std::size_t j = 0; j < kPairs; ++j) {
            std::memcpy(b.data() + lead + 8 * j, payload.data() + lead + 16 * j, 8);
            std::memcpy(b.data() + lead + 8 * kPairs + 8 * j, payload.data() + lead + 16 * j + 8, 8);
        }
        // Regrouping the pairs does not change their total length, so the fields behind them have
        // the same offset in payload and image.
        if (b.size() > listsEnd)
            std::memcpy(b.data() + listsEnd, payload.data() + listsEnd, b.size() - listsEnd);
        return b;
    }
    // DEVICEEX's frame may end after its nine parameters: what it carries is written.
    const std::size_t length = std::min(partLength, payload.size());
    return Bytes(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(length));
}

// Walks the fields of a point record with their entry offsets: f(field, offset).
template <class Record, class F>
void walkRecord(Record& r, F&& f)
{
    // Offsets are the running sum of the field sizes in visit order, without the padding of the
    // C++ struct. Changing a record's visit order or a field's type therefore moves the bytes that
    // changePointFields writes.
    std::size_t at = 0;
    Record::visit(r, [&](auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_arithmetic_v<T>) {
            f(field, at);
            at += sizeof(T);
        } else {
            for (auto& e : field) {
                f(e, at);
                at += sizeof(e);
            }
        }
    });
}

template <class Record>
std::size_t recordSize()
{
    Record r{};
    std::size_t size = 0;
    // Each field overwrites the result, so the end of the last one remains: the size of the entry
    // without padding.
    walkRecord(r, [&](auto& field, std::size_t at) { size = at + sizeof(field); });
    return size;
}

std::size_t fixedSize(PointKind kind)
{
    switch (kind) {
    case PointKind::AI:
    case PointKind::RT:
    case PointKind::TC: return recordSize<AnalogPointRecord>();
    case PointKind::AO: return recordSize<AoPointRecord>();
    case PointKind::DI: return recordSize<DiPointRecord>();
    case PointKind::DO: return recordSize<DoPointRecord>();
    case PointKind::AM: return recordSize<AmPointRecord>();
    case PointKind::DM: return recordSize<DmPointRecord>();
    case PointKind::TM: return recordSize<TmPointRecord>();
    }
    return 0;
}

} // namespace

// Length of the part of a block's run-file record behind the head. Nothing comes back for an
// unaccepted type and for TIMEMATH and TIMECOND, and this also shuts those kinds out of the output
// commands, which ask here first.
std::optional<std::size_t> parameterPartLength(std::int32_t typeCode)
{
    const BlockKind* kind = acceptedKind(typeCode);
    if (!kind || TypeCode{typeCode} == TypeCode::TIMEMATH || TypeCode{typeCode} == TypeCode::TIMECOND)
        return std::nullopt;
    return kind->fileRecordSize - runfile::kHeadSize;
}

// The least payload that changeBlockParameters accepts; a longer one is taken as well. It can
// differ from the stored length: SIN needs 32 bytes and stores 28, while CTF1 needs 16 + 320 = 336
// and DTF 48 + 320 = 368.
std::optional<std::size_t> parameterPayloadLength(std::int32_t typeCode)
{
    const auto part = parameterPartLength(typeCode);
    if (!part)
        return std::nullopt;
    if (TypeCode{typeCode} == TypeCode::SIN)
        return 32;
    if (TypeCode{typeCode} == TypeCode::CTF1 || TypeCode{typeCode} == TypeCode::DTF)
        return transferLead(typeCode) + 16 * kPairs;
    // The editor sends DEVICEEX's input constants and nine parameters, not its 31 point numbers
    // (which the controller does not use).
    if (TypeCode{typeCode} == TypeCode::DEVICEEX)
        return runfile::fileOffsetOf<&runfile::DeviceExRecord::dmPoints>() - runfile::kHeadSize;
    return part;
}

// Entry bytes in front of this offset are never changed by a point command; payload byte 0 belongs
// to the entry byte at this offset.
std::size_t pointChangeStart(PointKind kind)
{
    return kind == PointKind::AM || kind == PointKind::DM || kind == PointKind::TM ? 4 : 12;
}

std::size_t pointChangeLength(PointKind kind) { return fixedSize(kind) - pointChangeStart(kind); }

// Finds the block, checks the payload length and opens the file copy before anything is changed,
// so a command dropped up to there leaves both file and block as they were. A write that fails
// later is only logged, and the running block still takes the values.
void changeBlockParameters(CommandContext& c, std::int32_t code, std::int32_t id, ByteView payload)
{
    const auto partLength = parameterPartLength(code);
    const auto need = parameterPayloadLength(code);
    if (!partLength || !need)
        return;
    BlockTables& blocks = c.tables.blocks;
    const std::int32_t index = blocks.findInstance(code, id);
    if (index < 0)
        return;
    if (payload.size() < *need) {
        c.log.message("MSF for " + blockName(code, id) + " dropped: " + std::to_string(payload.size()) +
                      " payload bytes, the kind needs " + std::to_string(*need));
        return;
    }
    auto copy = CopyFile::open(c.tables.settings.runFileCopy);
    if (!copy) {
        c.log.message("MSF for " + blockName(code, id) + " dropped: cannot open " +
                      c.tables.settings.runFileCopy.string());
        return;
    }
    const Bytes image = storedImage(code, payload, *partLength);
    // The record offset points at the head, which the image does not contain, so the write starts
    // behind it.
    const std::int64_t at = std::int64_t{blocks.runtime(code, index).recordOffset()} + runfile::kHeadSize;
    if (!copy->writeAt(at, image))
        c.log.message("MSF for " + blockName(code, id) + ": the run-file copy was not written at offset " +
                      std::to_string(at));
    // The running block takes the values, DEVICEEX too: its loader moved only its input wiring.
    ParameterRecord p = blocks.parameter(code, index);
    for (const ParameterField& field : p.kind().fields) {
        // Field offsets count from the start of the file record, the image from the end of its
        // head.
        const std::size_t from = field.fileOffset - runfile::kHeadSize;
        const std::size_t width = field.isDouble ? 8 : 4;
        // A short DEVICEEX payload gives a short image; fields beyond its end keep their running
        // values.
        if (from + width > image.size())
            continue;
        if (field.isDouble)
            p.setField<double>(field.fileOffset, loadLE<double>(image.data() + from));
        else
            p.setField<std::int32_t>(field.fileOffset, loadLE<std::int32_t>(image.data() + from));
    }
}

namespace {

enum class OutputMode { Hold, Force, Release };

// One routine for the three output commands, whose frames share the type, block, output number and
// digital flag. Only MSC carries a value, so that part is compiled for it alone.
template <class C>
void changeOutput(CommandContext& c, OutputMode mode, const C& f)
{
    const std::int32_t code = f.typeCode, id = f.blockId;
    if (!parameterPartLength(code) || TypeCode{code} == TypeCode::STEPCTL || TypeCode{code} == TypeCode::HIALM)
        return;
    BlockTables& blocks = c.tables.blocks;
    const std::int32_t index = blocks.findInstance(code, id);
    if (index < 0)
        return;
    const std::ptrdiff_t statusAt = algorithmTable().statusWordAt(code);
    if (statusAt < 0) {
        c.log.message("output command for " + blockName(code, id) + " ignored: the kind has no output status");
        return;
    }
    const bool digital = f.isDigital != 0;
    const std::int32_t number = f.outputNumber;
    const ParameterRecord p = blocks.parameter(code, index);
    const ValueLayout& layout = p.kind().value;
    const std::int32_t count = digital ? p.digitalOutputCount() : p.analogOutputCount();
    // The status word numbers the outputs through, analog ones first: with 2 analog outputs,
    // digital output 1 is pin 3 and uses the bits of k = 2.
    const std::int64_t pin = digital ? std::int64_t{p.analogOutputCount()} + number : number;
    const bool hasForced = digital ? layout.hasForcedDigital && number <= layout.digitalOutputSlots
                                   : layout.hasForcedAnalog && number <= layout.analogOutputSlots;
    // Must stay in front of the bit and slot accesses below: it keeps k within 0..7 and, for a
    // forced output, the number within the value record's slots.
    if (number < 1 || number > count || pin > 8 || (mode == OutputMode::Force && !hasForced)) {
        c.log.message("output command for " + blockName(code, id) + " ignored: no " +
                      (digital ? "digital" : "analog") + " output " + std::to_string(number));
        return;
    }
    const int k = static_cast<int>(pin - 1);
    RecordBytes rt = blocks.runtime(code, index).bytes();
    std::uint32_t status = rt.get<std::uint32_t>(static_cast<std::size_t>(statusAt));
    // Both bits are cleared first, so the new mode replaces the old one: a hold ends a force and
    // the other way round, and Release needs nothing more.
    status &= ~(outputHoldBit(k) | outputForceBit(k));
    if (mode == OutputMode::Hold)
        status |= outputHoldBit(k);
    if constexpr (std::is_same_v<C, protocol::MSC>) {
        // The codec has read the value in the output's width.
        status |= outputForceBit(k);
        ValueRecord v = blocks.value(code, index);
        if (digital)
            v.setForcedDigital(number - 1, f.digitalValue);
        else
            v.setForcedAnalog(number - 1, f.analogValue);
    }
    // Written back last, after the forced value has been set. The bits of the other outputs go
    // back as they were read.
    rt.set<std::uint32_t>(static_cast<std::size_t>(statusAt), status);
}

} // namespace

void changeBlockOutput(CommandContext& c, const protocol::MSH& f) { changeOutput(c, OutputMode::Hold, f); }
void changeBlockOutput(CommandContext& c, const protocol::MSC& f) { changeOutput(c, OutputMode::Force, f); }
void changeBlockOutput(CommandContext& c, const protocol::MSU& f) { changeOutput(c, OutputMode::Release, f); }

// Same order as for block parameters: point, payload length and file copy are checked before any
// change, and a failed write is logged while the record in the table still changes.
void changePointFields(CommandContext& c, std::int32_t kindNumber, std::int32_t pointId, ByteView payload)
{
    PointKind kind;
    if (!pointKindFromNumber(kindNumber, kind))
        return;
    // The lambda is run with the table of this kind, whose record type decides the fields walked
    // below; each return inside it ends the command.
    withPointTable(c.tables.points, kind, [&](auto& table) {
        const std::int32_t at = table.find(pointId);
        if (at < 0)
            return;
        const std::size_t start = pointChangeStart(kind), length = pointChangeLength(kind);
        const std::string name = std::string(pointKindName(kind)) + " point " + std::to_string(pointId);
        if (payload.size() < length) {
            c.log.message("MDF for " + name + " dropped: " + std::to_string(payload.size()) +
                          " payload bytes, the kind needs " + std::to_string(length));
            return;
        }
        auto copy = CopyFile::open(c.tables.settings.databaseCopy);
        if (!copy) {
            c.log.message("MDF for " + name + " dropped: cannot open " + c.tables.settings.databaseCopy.string());
            return;
        }
        const auto i = static_cast<std::size_t>(at);
        // fileOffset is where the point's entry starts in the database copy; the bytes up to
        // `start` are left alone.
        const std::int64_t offset = std::int64_t{table.states[i].fileOffset} + static_cast<std::int64_t>(start);
        // Payload bytes beyond the kind's length are ignored.
        if (!copy->writeAt(offset, payload.first(length)))
            c.log.message("MDF for " + name + ": the database copy was not written at offset " +
                          std::to_string(offset));
        walkRecord(table.records[i], [&](auto& field, std::size_t fieldAt) {
            using T = std::remove_reference_t<decltype(field)>;
            // Only fields wholly inside the changed range are loaded. For an AI point the range
            // starts at 12, so the field at entry offset 12 reads payload byte 0 and one at offset
            // 20 reads byte 8.
            if (fieldAt >= start && fieldAt + sizeof(T) <= start + length)
                field = loadLE<T>(payload.data() + (fieldAt - start));
        });
    });
}

// Each handler passes its decoded frame on; a command that names an unknown block or point changes
// nothing and logs nothing.
void registerWriteBackCommands(CommandTable& table)
{
    table.add<protocol::MSF>([](CommandContext& c, const protocol::MSF& f) {
        changeBlockParameters(c, f.typeCode, f.blockId, f.payload);
    });
    table.add<protocol::MSH>([](CommandContext& c, const protocol::MSH& f) { changeBlockOutput(c, f); });
    table.add<protocol::MSC>([](CommandContext& c, const protocol::MSC& f) { changeBlockOutput(c, f); });
    table.add<protocol::MSU>([](CommandContext& c, const protocol::MSU& f) { changeBlockOutput(c, f); });
    table.add<protocol::MDF>([](CommandContext& c, const protocol::MDF& f) {
        changePointFields(c, f.pointKind, f.pointId, f.payload);
    });
}

} // namespace dcs::controller
