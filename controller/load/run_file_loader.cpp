#include "controller/load/run_file_loader.h"

#include "controller/load/load_error.h"
#include "controller/load/traced_load.h"

#include <limits>

namespace dcs::controller {

namespace {

// DEVICEEX: the run record's 20 input connections move to the positions the DEVICE algorithm
// reads: new position <- old position.
constexpr std::pair<int, int> kDeviceExRewiring[] = {{0, 2}, {1, 3},  {2, 8},  {3, 9}, {6, 5},
                                                     {7, 6}, {9, 0}, {10, 1}, {12, 4}};

void rewireDeviceEx(ParameterRecord& p)
{
    std::int32_t ids[runfile::kSourceSlots];
    std::int32_t pins[runfile::kSourceSlots];
    for (int i = 0; i < runfile::kSourceSlots; ++i) {
        ids[i] = p.sourceBlockId(i);
        pins[i] = p.sourcePin(i);
        p.setSource(i, 0, 0);
    }
    for (auto [to, from] : kDeviceExRewiring)
        p.setSource(to, ids[from], pins[from]);
}

// Start values that differ from 0 (runtime offsets as the kinds' algorithms keep them).
void setStartValues(TypeCode kind, ParameterRecord& p, RuntimeRecord& rt, ValueRecord& v)
{
    switch (kind) {
    case TypeCode::DTRIG: // previousClock
        rt.bytes().set<std::int32_t>(16, -1);
        break;
    case TypeCode::COUNT: // previousPulse
        rt.bytes().set<std::int32_t>(28, -1);
        break;
    case TypeCode::ANMS: // autoState
        rt.bytes().set<std::int32_t>(32, 1);
        break;
    case TypeCode::DGMS: { // manualValue, autoRequest and DO1 from manualOutput and autoMode
        const auto manual = p.field<std::int32_t>(200);
        rt.bytes().set<std::int32_t>(20, manual);
        rt.bytes().set<std::int32_t>(24, p.field<std::int32_t>(204));
        v.setDigitalOutput(0, manual);
        break;
    }
    case TypeCode::SETPOINT: // outputMemory
        rt.bytes().set<double>(48, p.field<double>(196));
        break;
    case TypeCode::STEPCTL: // currentStep
        rt.bytes().set<std::int16_t>(144, 1);
        break;
    // DELAY, INTEG, DIFF, CTF1, CTF2, DTF: AO1 starts at initialOutput.
    case TypeCode::DELAY:
    case TypeCode::INTEG:
        v.setAnalogOutput(0, p.field<double>(208));
        break;
    case TypeCode::DIFF:
        v.setAnalogOutput(0, p.field<double>(216));
        break;
    case TypeCode::CTF1:
        v.setAnalogOutput(0, p.field<double>(528));
        break;
    case TypeCode::CTF2:
        v.setAnalogOutput(0, p.field<double>(220));
        break;
    case TypeCode::DTF:
        v.setAnalogOutput(0, p.field<double>(200));
        break;
    case TypeCode::SNC: // weights w1..w4
        for (std::size_t at : {32, 40, 48, 56})
            rt.bytes().set<double>(at, 1.0);
        break;
    default:
        break;
    }
}

void checkBlockId(const std::string& file, std::size_t offset, std::int32_t id)
{
    if (id < 0 || id > kMaxBlockId)
        throw LoadError(file, offset,
                        "block id " + std::to_string(id) + " outside 0.." + std::to_string(kMaxBlockId));
}

void checkPinCounts(const std::string& file, std::size_t offset, const ParameterRecord& p)
{
    const auto& r = *p.kind().record;
    const std::int32_t counts[] = {p.analogInputCount(), p.digitalInputCount(), p.analogOutputCount(),
                                   p.digitalOutputCount()};
    const int limits[] = {r.analogInputs, r.digitalInputs, r.analogOutputs, r.digitalOutputs};
    for (int i = 0; i < 4; ++i)
        if (counts[i] < 0 || counts[i] > limits[i])
            throw LoadError(file, offset + runfile::kAnalogInputCountOffset + 4 * static_cast<std::size_t>(i),
                            "pin count " + std::to_string(counts[i]) + " does not fit a block of type " +
                                std::string(r.name));
}

} // namespace

BlockTables readControlProgram(ByteView data, const std::string& fileName, std::ostream& trace)
{
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw LoadError(fileName, 0, "file too large for a run file");
    ByteReader r(data);
    if (r.remaining() < 4)
        throw LoadError(fileName, 0, "file ends before the block count");
    const std::int32_t n = r.i32();
    // A negative count loads nothing, like 0.
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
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
    std::vector<std::size_t> recordOffsets(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = r.pos();
        if (r.remaining() < 4)
            throw LoadError(fileName, entry, "file ends before the type code of block " + std::to_string(i + 1) +
                                                 " of " + std::to_string(n));
        const std::int32_t code = r.i32();
        const runfile::RunRecordKind* kind = runfile::findKind(code);
        if (!kind)
            throw LoadError(fileName, entry, "unknown block type code " + std::to_string(code));
        const auto length = static_cast<std::size_t>(kind->recordLength);
        if (r.remaining() < length)
            throw LoadError(fileName, r.pos(),
                            "record of type " + std::to_string(code) + " (" + std::string(kind->name) + ", " +
                                std::to_string(length) + " bytes) cut off by the end of the file");
        recordOffsets[i] = r.pos();
        execution[i].typeCode = code;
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

    // Second pass: records into the tables, field by field.
    std::array<std::int32_t, kTypeCodeCount> filled{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t code = execution[i].typeCode;
        const BlockKind* kind = acceptedKind(code);
        if (!kind)
            continue;
        const std::int32_t j = filled[static_cast<std::size_t>(code)]++;
        const std::size_t at = recordOffsets[i];
        ParameterRecord p = tables.parameter(code, j);
        const std::uint8_t* src = data.data() + at;
        std::copy(src, src + runfile::kHeadSize, p.bytes().bytes().begin());
        for (const auto& f : kind->fields) {
            if (f.isDouble)
                p.bytes().set<double>(f.memoryOffset, loadLE<double>(src + f.fileOffset));
            else
                p.bytes().set<std::int32_t>(f.memoryOffset, loadLE<std::int32_t>(src + f.fileOffset));
        }
        checkBlockId(fileName, at, p.blockId());
        checkPinCounts(fileName, at, p);
        if (TypeCode{code} == TypeCode::DEVICEEX)
            rewireDeviceEx(p);
        RuntimeRecord rt = tables.runtime(code, j);
        ValueRecord v = tables.value(code, j);
        rt.setRecordOffset(static_cast<std::int32_t>(at));
        setStartValues(TypeCode{code}, p, rt, v);
    }
    return tables;
}

BlockTables loadControlProgram(const std::filesystem::path& runFileCopy,
                               const std::filesystem::path& workingFolder, std::ostream& trace)
{
    return loadTraced(runFileCopy, workingFolder / "ReadDOVO.DEBUG", "run file",
                      [&](const Bytes& data, const std::string& file) {
                          return readControlProgram(data, file, trace);
                      });
}

} // namespace dcs::controller
