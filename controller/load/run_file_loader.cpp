/*
 * Turns the bytes of a run file into filled block tables by going over the entries twice. The
 * first pass checks type codes and lengths, notes where each record starts and counts the
 * instances of each accepted kind, because the tables are created from those counts. The second
 * pass returns to the noted offsets, fills and checks the parameter records and sets the start
 * values. Bad contents leave as a LoadError, so the caller gets complete tables or none.
 */
#include "controller/load/run_file_loader.h"

#include "controller/load/load_error.h"
#include "controller/load/traced_load.h"

#include <limits>

namespace dcs::controller {

namespace {

// DEVICEEX: the run record's 20 input connections move to the positions the DEVICE algorithm
// reads: new position <- old position. The constants stay where the editor (and an online
// parameter change) puts them; the DEVICEEX routine takes each with its connection.
constexpr std::pair<int, int> kDeviceExRewiring[] = {{0, 2}, {1, 3},  {2, 8},  {3, 9}, {6, 5},
                                                     {7, 6}, {9, 0}, {10, 1}, {12, 4}};

// Saves the connections before clearing them, since the moves overlap: 0 <- 2 would overwrite old
// position 0 before 9 <- 0 reads it.
void rewireDeviceEx(ParameterRecord& p)
{
    std::int32_t ids[runfile::kSourceSlots];
    std::int32_t pins[runfile::kSourceSlots];
    for (int i = 0; i < runfile::kSourceSlots; ++i) {
        ids[i] = p.sourceBlockId(i);
        pins[i] = p.sourcePin(i);
        p.setSource(i, 0, 0);
    }
    // Positions that are no target, such as 4, 5 and 8, stay at 0/0; old positions that are no
    // source, such as 7, are dropped.
    for (auto [to, from] : kDeviceExRewiring)
        p.setSource(to, ids[from], pins[from]);
}

// The start values of the kind's catalogue entry; every other member of the records stays 0.
void setStartValues(const BlockKind& kind, const ParameterRecord& p, RuntimeRecord& rt, ValueRecord& v)
{
    using runfile::FieldType;
    using Target = runfile::StartValue::Target;
    for (const runfile::StartValue& s : kind.record->startValues) {
        // The value as the record field or the constant gives it, in the target's type.
        const auto value = [&]<class V>(V) {
            // `fromRecord` is an offset in the record's memory layout, not in the file, so the
            // fields must already be in place. The argument serves only to choose V.
            return s.fromRecord ? p.bytes().get<V>(*s.fromRecord) : static_cast<V>(s.constant);
        };
        // `at` is a slot number for the two output targets but a byte offset for the Runtime
        // target.
        const int slot = static_cast<int>(s.at);
        switch (s.target) {
        case Target::AnalogOutput:
            v.setAnalogOutput(slot, value(double{}));
            break;
        case Target::DigitalOutput:
            v.setDigitalOutput(slot, value(std::int32_t{}));
            break;
        case Target::Runtime:
            if (s.type == FieldType::Float64)
                rt.bytes().set<double>(s.at, value(double{}));
            else if (s.type == FieldType::Int16)
                rt.bytes().set<std::int16_t>(s.at, value(std::int16_t{}));
            else
                rt.bytes().set<std::int32_t>(s.at, value(std::int32_t{}));
            break;
        }
    }
}

// Both ends are valid ids. The duplicate test in readControlProgram indexes with the id, so this
// check has to come before it.
void checkBlockId(const std::string& file, std::size_t offset, std::int32_t id)
{
    if (id < 0 || id > kMaxBlockId)
        throw LoadError(file, offset,
                        "block id " + std::to_string(id) + " outside 0.." + std::to_string(kMaxBlockId));
}

// Reports the first count that differs at its own offset: a wrong digital output count is named 12
// bytes after the analog input count.
void checkPinCounts(const std::string& file, std::size_t offset, const ParameterRecord& p)
{
    const auto& r = *p.kind().record;
    const std::int32_t counts[] = {p.analogInputCount(), p.digitalInputCount(), p.analogOutputCount(),
                                   p.digitalOutputCount()};
    const int limits[] = {r.analogInputs, r.digitalInputs, r.analogOutputs, r.digitalOutputs};
    // Input resolution and the input copy both number the digital inputs after the kind's analog
    // inputs: a record with other counts would read its inputs out of step.
    for (int i = 0; i < 4; ++i)
        if (counts[i] != limits[i])
            throw LoadError(file, offset + runfile::kAnalogInputCountOffset + 4 * static_cast<std::size_t>(i),
                            "pin count " + std::to_string(counts[i]) + " differs from the " +
                                std::to_string(limits[i]) + " of a block of type " + std::string(r.name));
}

} // namespace

BlockTables readControlProgram(ByteView data, const std::string& fileName, std::ostream& trace)
{
    // Keeps the record offsets within int32, the type in which setRecordOffset is given them
    // below.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw LoadError(fileName, 0, "file too large for a run file");
    ByteReader r(data);
    if (r.remaining() < 4)
        throw LoadError(fileName, 0, "file ends before the block count");
    const std::int32_t n = r.i32();
    // A negative count loads nothing, like 0.
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    // Divides instead of multiplying, so a huge count cannot overflow, and runs before the vectors
    // are sized by it: a 12-byte file has room for at most 2 ids.
    if (count > r.remaining() / 4)
        throw LoadError(fileName, 0, "block count " + std::to_string(n) + " exceeds the file");

    std::vector<ExecutionEntry> execution(count);
    for (auto& e : execution) {
        const std::size_t at = r.pos();
        e.blockId = r.i32();
        checkBlockId(fileName, at, e.blockId);
    }

    // First pass: type codes, lengths and instance counts.
    std::array<std::int32_t, kTypeCodeCount> counts{};
    // With N = 2 the ids take bytes 4 to 11, the first type code is at 12 and its record at 16; 16
    // is what gets noted.
    std::vector<std::size_t> recordOffsets(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = r.pos();
        if (r.remaining() < 4)
            throw LoadError(fileName, entry, "file ends before the type code of block " + std::to_string(i + 1) +
                                                 " of " + std::to_string(n));
        const std::int32_t code = r.i32();
        const runfile::KindInfo* kind = runfile::findKind(code);
        if (!kind)
            throw LoadError(fileName, entry, "unknown block type code " + std::to_string(code));
        const auto length = static_cast<std::size_t>(kind->recordLength);
        if (r.remaining() < length)
            throw LoadError(fileName, r.pos(),
                            "record of type " + std::to_string(code) + " (" + std::string(kind->name) + ", " +
                                std::to_string(length) + " bytes) cut off by the end of the file");
        recordOffsets[i] = r.pos();
        execution[i].typeCode = code;
        // Other known kinds keep their type code in the execution list but are not counted; the
        // second pass leaves them out by the same test.
        if (acceptedKind(code)) {
            const std::int32_t c = ++counts[static_cast<std::size_t>(code)];
            if (TypeCode{code} == TypeCode::DFQC)
                trace << "Num of Type DFQC is " << c << '\n';
            else if (TypeCode{code} == TypeCode::IB2)
                trace << "Num of Type IB2 is " << c << '\n';
        }
        r.skip(length);
    }

    BlockTables tables(n, counts, execution);

    // Second pass: records into the tables, field by field. Block ids are unique across all kinds
    // (one instance cache serves every kind).
    std::array<std::int32_t, kTypeCodeCount> filled{};
    // One more than the highest id, because kMaxBlockId is itself valid.
    std::vector<bool> idUsed(static_cast<std::size_t>(kMaxBlockId) + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t code = execution[i].typeCode;
        const BlockKind* kind = acceptedKind(code);
        if (!kind)
            continue;
        // Numbers the records of a kind in file order, so its third record becomes instance 2. The
        // first pass counted the same records, so j stays below the kind's count.
        const std::int32_t j = filled[static_cast<std::size_t>(code)]++;
        const std::size_t at = recordOffsets[i];
        ParameterRecord p = tables.parameter(code, j);
        // Reads through `src` rely on the first pass having found recordLength bytes here, so the
        // catalogue's field offsets must stay within that length.
        const std::uint8_t* src = data.data() + at;
        std::copy(src, src + runfile::kHeadSize, p.bytes().bytes().begin());
        for (const auto& f : kind->fields) {
            if (f.isDouble)
                p.bytes().set<double>(f.memoryOffset, loadLE<double>(src + f.fileOffset));
            else
                p.bytes().set<std::int32_t>(f.memoryOffset, loadLE<std::int32_t>(src + f.fileOffset));
        }
        checkBlockId(fileName, at, p.blockId());
        if (idUsed[static_cast<std::size_t>(p.blockId())])
            throw LoadError(fileName, at, "block id " + std::to_string(p.blockId()) + " already used by another block");
        idUsed[static_cast<std::size_t>(p.blockId())] = true;
        checkPinCounts(fileName, at, p);
        if (TypeCode{code} == TypeCode::DEVICEEX)
            rewireDeviceEx(p);
        RuntimeRecord rt = tables.runtime(code, j);
        ValueRecord v = tables.value(code, j);
        rt.setRecordOffset(static_cast<std::int32_t>(at));
        setStartValues(*kind, p, rt, v);
    }
    return tables;
}

BlockTables loadControlProgram(const std::filesystem::path& runFileCopy,
                               const std::filesystem::path& workingFolder, std::ostream& trace)
{
    return loadTraced(runFileCopy, workingFolder / "ReadDOVO.DEBUG", "run file",
                      [&](const Bytes& data, const std::string& file) {
                          // Trace lines go to the caller's stream, not to ReadDOVO.DEBUG.
                          return readControlProgram(data, file, trace);
                      });
}

} // namespace dcs::controller
