/*
 * Builds, at compile time, one table that describes each block kind: its pins, run record length,
 * field list and, where the controller keeps tables for it, its runtime layout and start values.
 * An entry begins with kind, which derives its figures from the run record type; runs or
 * withoutAlgorithm then add the runtime side through loaded, and faceplate sets one more flag. The
 * position of an entry in the table is its type code, and a static assertion holds the table to
 * that. The lookup functions at the end rely on it, indexing directly instead of searching.
 */
#include "runfile/kind_catalogue.h"

#include "runfile/analog_records.h"
#include "runfile/analog_runtime.h"
#include "runfile/control_records.h"
#include "runfile/control_runtime.h"
#include "runfile/io_records.h"
#include "runfile/io_runtime.h"
#include "runfile/logic_records.h"
#include "runfile/logic_runtime.h"
#include "runfile/math_records.h"
#include "runfile/math_runtime.h"
#include "runfile/source_time_records.h"
#include "runfile/source_time_runtime.h"

#include <array>

namespace dcs::runfile {

namespace {

using T = TypeCode;
using U = ControllerUse;

// The scalars after the head of each record type, for the kinds' field lists.
template <class R>
inline constexpr auto kScalars = scalarsOf<R, scalarCountOf<R>(kHeadSize)>(kHeadSize);

// A kind with its run record R and its outputs; the inputs are the record's constants.
template <class R>
constexpr KindInfo kind(T code, std::string_view name, int analogOutputs, int digitalOutputs)
{
    // Input counts and sizes come from the record type, so they follow a change of the record by
    // themselves. The output counts cannot be read from it and are passed in by hand.
    KindInfo k;
    // The parameter hides the function of the same name, hence the qualified call.
    k.typeCode = runfile::code(code);
    k.name = name;
    // The count is that of the array with this name in the record: ANOP has one aiConstants
    // element and so one analog input. ANIN has no such array and counts as having no inputs.
    // Renaming the array in a record would therefore change the pins of its kind.
    k.analogInputs = static_cast<int>(countOf<R>("aiConstants"));
    k.digitalInputs = static_cast<int>(countOf<R>("diConstants"));
    k.analogOutputs = analogOutputs;
    k.digitalOutputs = digitalOutputs;
    // This is the packed length as in the run file, without alignment gaps. For ANIN it is the
    // 192-byte head plus two 4-byte members, 200 in all.
    k.recordLength = static_cast<std::int32_t>(packedSizeOf<R>());
    // Measured on the record in memory, where alignment may add gaps, and then rounded up to a
    // multiple of 8. It can thus differ from recordLength, and the two must not be exchanged.
    k.parameterSize = detail::alignUp(memoryEndOf<R>(), 8);
    // kScalars is a variable template, so each record type has one list with static storage, which
    // can still be referred to after this function returns.
    k.fields = kScalars<R>;
    return k;
}

// A kind that the controller keeps tables for, with its runtime record Rt of `runtimeSize` bytes,
// `restoredSize` of them restored by the state files.
template <class Rt>
constexpr KindInfo loaded(KindInfo k, U use, std::size_t runtimeSize, std::size_t restoredSize,
                          const ValueLayout& value = kCommonValueLayout, std::span<const StartValue> start = {})
{
    // The entry arrives by value with its record side filled in by kind, and the lines below add
    // the runtime side to that copy.
    k.controller = use;
    k.runtimeSize = runtimeSize;
    k.restoredSize = restoredSize;
    k.value = value;
    // Looked up by name because the position varies between kinds: 16 in AnmsRuntime, 8 in
    // SetpointRuntime, 4 in DeviceRuntime and 68 in StepctlRuntime.
    k.statusWordAt = offsetByName<Rt>("statusWord");
    k.startValues = start;
    // The table is constexpr, so reaching the throw stops the build instead of raising an
    // exception at run time. The test uses the end of the last member and allows equality:
    // StepctlRuntime ends at 148 and is restored for 148 bytes. A shorter record passes too, such
    // as DsetpointRuntime with 14 of 16 bytes.
    if (memoryEndOf<Rt>() > restoredSize)
        throw std::logic_error("runtime members beyond the restored part");
    return k;
}
// For kinds whose algorithm the controller executes. Rt is named explicitly in each call, since no
// argument lets the compiler deduce it.
template <class Rt>
constexpr KindInfo runs(KindInfo k, std::size_t runtimeSize, std::size_t restoredSize,
                        const ValueLayout& value = kCommonValueLayout, std::span<const StartValue> start = {})
{
    return loaded<Rt>(k, U::Runs, runtimeSize, restoredSize, value, start);
}
// Lets a table entry give start values without spelling out the common value layout in front of
// them, as ANMS does. A call without start values still selects the overload above, because this
// one has no default for them.
template <class Rt>
constexpr KindInfo runs(KindInfo k, std::size_t runtimeSize, std::size_t restoredSize,
                        std::span<const StartValue> start)
{
    return loaded<Rt>(k, U::Runs, runtimeSize, restoredSize, kCommonValueLayout, start);
}
// For kinds that get runtime tables but are marked Loaded, not Runs. HIALM, TIMEMATH and TIMECOND
// fall back on UnnamedRuntime, whereas DELAYON, DELAYOFF, PCM and PULSE name their own record.
// There is no parameter for start values, so these kinds have none.
template <class Rt = UnnamedRuntime>
constexpr KindInfo withoutAlgorithm(KindInfo k, std::size_t runtimeSize, std::size_t restoredSize,
                                    const ValueLayout& value = kCommonValueLayout)
{
    return loaded<Rt>(k, U::Loaded, runtimeSize, restoredSize, value);
}
// Changes nothing but the flag, so it can wrap an entry with runtime tables, like PID, or one made
// by kind alone, like PIDEX.
constexpr KindInfo faceplate(KindInfo k)
{
    k.faceplate = true;
    return k;
}

// Sets a runtime member to a fixed number. The member's type is recorded next to its offset, since
// the number itself is held as a double even for an integer member. The empty optional says that
// no run record offset is involved.
template <class V>
constexpr StartValue runtimeConstant(Field<V> at, double value)
{
    return {StartValue::Target::Runtime, at.at, fieldTypeOf<V>(), std::nullopt, value};
}
// Copies a run record member into a runtime member. Both fields share V, so a pair of different
// types does not compile, and one recorded type describes the source as well as the target.
template <class V>
constexpr StartValue runtimeFromRecord(Field<V> at, Field<V> from)
{
    return {StartValue::Target::Runtime, at.at, fieldTypeOf<V>(), from.at, 0};
}
// For output targets the second value is the number of the output, counted from 0, not a byte
// offset as it is for runtime members. The source has to be a double.
constexpr StartValue analogOutputFromRecord(int slot, Field<double> from)
{
    return {StartValue::Target::AnalogOutput, static_cast<std::size_t>(slot), FieldType::Float64, from.at, 0};
}
// The digital counterpart takes a 32-bit integer member as its source.
constexpr StartValue digitalOutputFromRecord(int slot, Field<std::int32_t> from)
{
    return {StartValue::Target::DigitalOutput, static_cast<std::size_t>(slot), FieldType::Int32, from.at, 0};
}

// The value -1 is neither 0 nor 1, so a block that has not yet stored a clock level can be told
// from one that has stored either level. COUNT starts its previous pulse the same way.
constexpr StartValue kDtrigStart[] = {runtimeConstant(field<&DtrigRuntime::previousClock>, -1)};
constexpr StartValue kCountStart[] = {runtimeConstant(field<&CountRuntime::previousPulse>, -1)};
constexpr StartValue kAnmsStart[] = {runtimeConstant(field<&AnmsRuntime::autoState>, 1)};
// manualOutput goes to two places, so the memory and the first digital output agree from the
// start: with manualOutput 1 both begin at 1. The second digital output has no start value here.
constexpr StartValue kDgmsStart[] = {
    runtimeFromRecord(field<&DgmsRuntime::manualValue>, field<&DgmsRecord::manualOutput>),
    runtimeFromRecord(field<&DgmsRuntime::autoRequest>, field<&DgmsRecord::autoMode>),
    digitalOutputFromRecord(0, field<&DgmsRecord::manualOutput>)};
// Seeds the memory in the runtime record and not the output slot, unlike the kinds from DELAY to
// DTF below.
constexpr StartValue kSetpointStart[] = {
    runtimeFromRecord(field<&SetpointRuntime::outputMemory>, field<&SetpointRecord::initialOutput>)};
constexpr StartValue kStepctlStart[] = {runtimeConstant(field<&StepctlRuntime::currentStep>, 1)};
// For this kind and the next five, the first analog output starts from the record's initialOutput,
// so blocks that read it before the first execution can find the configured value.
constexpr StartValue kDelayStart[] = {analogOutputFromRecord(0, field<&DelayRecord::initialOutput>)};
constexpr StartValue kIntegStart[] = {analogOutputFromRecord(0, field<&IntegRecord::initialOutput>)};
constexpr StartValue kDiffStart[] = {analogOutputFromRecord(0, field<&DiffRecord::initialOutput>)};
constexpr StartValue kCtf1Start[] = {analogOutputFromRecord(0, field<&Ctf1Record::initialOutput>)};
constexpr StartValue kCtf2Start[] = {analogOutputFromRecord(0, field<&Ctf2Record::initialOutput>)};
constexpr StartValue kDtfStart[] = {analogOutputFromRecord(0, field<&DtfRecord::initialOutput>)};
// A start value describes one scalar, so an array needs an entry for each element, addressed
// through element. A fifth weight would need its own line here.
constexpr StartValue kSncStart[] = {
    runtimeConstant(element(field<&SncRuntime::weights>, 0), 1.0),
    runtimeConstant(element(field<&SncRuntime::weights>, 1), 1.0),
    runtimeConstant(element(field<&SncRuntime::weights>, 2), 1.0),
    runtimeConstant(element(field<&SncRuntime::weights>, 3), 1.0)};

// clang-format off
constexpr std::array kKinds = {
    runs<SourceRuntime>(kind<StepRecord>(T::STEP, "STEP", 1, 0), 40, 28),
    runs<SourceRuntime>(kind<RampRecord>(T::RAMP, "RAMP", 1, 0), 40, 28),
    runs<SinsigRuntime>(kind<SinsigRecord>(T::SINSIG, "SINSIG", 1, 0), 40, 32),
    runs<SourceRuntime>(kind<SquewaveRecord>(T::SQUEWAVE, "SQUEWAVE", 1, 0), 40, 28),
    runs<SourceRuntime>(kind<HackleRecord>(T::HACKLE, "HACKLE", 1, 0), 40, 28),
    runs<SourceRuntime>(kind<RefractRecord>(T::REFRACT, "REFRACT", 1, 0), 40, 28),
    runs<SourceRuntime>(kind<RectRecord>(T::RECT, "RECT", 1, 0), 40, 28),
    runs<SourceRuntime>(kind<RandomRecord>(T::RANDOM, "RANDOM", 1, 0), 40, 28),
    runs<AddRuntime>(kind<AddRecord>(T::ADD, "ADD", 1, 0), 56, 32),
    runs<ArithmeticRuntime>(kind<SubRecord>(T::SUB, "SUB", 1, 0), 40, 24),
    runs<ArithmeticRuntime>(kind<MultRecord>(T::MULT, "MULT", 1, 0), 40, 24),
    runs<DivRuntime>(kind<DivRecord>(T::DIV, "DIV", 1, 0), 40, 28),
    runs<ArithmeticRuntime>(kind<SqrtRecord>(T::SQRT, "SQRT", 1, 0), 32, 24),
    runs<ArithmeticRuntime>(kind<AbsRecord>(T::ABS, "ABS", 1, 0), 32, 24),
    runs<ArithmeticRuntime>(kind<ExpRecord>(T::EXP, "EXP", 1, 0), 32, 24),
    runs<ArithmeticRuntime>(kind<PowerRecord>(T::POWER, "POWER", 1, 0), 32, 24),
    runs<ArithmeticRuntime>(kind<NlRecord>(T::NL, "NL", 1, 0), 32, 24),
    runs<ArithmeticRuntime>(kind<SinRecord>(T::SIN, "SIN", 1, 0), 32, 24),
    runs<ArithmeticRuntime>(kind<AsinRecord>(T::ASIN, "ASIN", 1, 0), 32, 24),
    runs<ArithmeticRuntime>(kind<MathsRecord>(T::MATHS, "MATHS", 1, 0), 32, 24),
    runs<AninRuntime>(kind<AninRecord>(T::ANIN, "ANIN", 1, 0), 32, 28),
    runs<AnalogTerminalRuntime>(kind<AnopRecord>(T::ANOP, "ANOP", 0, 0), 40, 28),
    runs<DginRuntime>(kind<DginRecord>(T::DGIN, "DGIN", 0, 1), 24, 20),
    runs<DigitalTerminalRuntime>(kind<DgopRecord>(T::DGOP, "DGOP", 0, 0), 32, 20),
    runs<AnalogTerminalRuntime>(kind<IoamRecord>(T::IOAM, "IOAM", 0, 0), 40, 28),
    runs<DigitalTerminalRuntime>(kind<IodmRecord>(T::IODM, "IODM", 0, 0), 32, 20),
    runs<AnalogTerminalRuntime>(kind<IotmRecord>(T::IOTM, "IOTM", 0, 0), 40, 28),
    runs<NetAiRuntime>(kind<NetAiRecord>(T::NETAI, "NETAI", 1, 0), 32, 24),
    runs<NetOutputRuntime>(kind<NetAoRecord>(T::NETAO, "NETAO", 0, 0), 16, 8),
    runs<NetDiRuntime>(kind<NetDiRecord>(T::NETDI, "NETDI", 0, 1), 20, 16),
    runs<NetOutputRuntime>(kind<NetDoRecord>(T::NETDO, "NETDO", 0, 0), 20, 12),
    kind<PageAiRecord>(T::PAGEAI, "PAGEAI", 1, 0),
    kind<PageAoRecord>(T::PAGEAO, "PAGEAO", 0, 0),
    kind<PageDiRecord>(T::PAGEDI, "PAGEDI", 0, 1),
    kind<PageDoRecord>(T::PAGEDO, "PAGEDO", 0, 0),
    runs<GateRuntime>(kind<AndRecord>(T::AND, "AND", 0, 1), 40, 20),
    runs<GateRuntime>(kind<OrRecord>(T::OR, "OR", 0, 1), 40, 20),
    runs<GateRuntime>(kind<NotRecord>(T::NOT, "NOT", 0, 1), 32, 20),
    runs<GateRuntime>(kind<XorRecord>(T::XOR, "XOR", 0, 1), 32, 20),
    runs<GateRuntime>(kind<SignRecord>(T::SIGN, "SIGN", 0, 1), 32, 20),
    runs<RstrigRuntime>(kind<RstrigRecord>(T::RSTRIG, "RSTRIG", 0, 1), 24, 12),
    runs<DtrigRuntime>(kind<DtrigRecord>(T::DTRIG, "DTRIG", 0, 1), 48, 24, kDtrigStart),
    runs<CountRuntime>(kind<CountRecord>(T::COUNT, "COUNT", 1, 1), 48, 32, kCountStart),
    runs<CompRuntime>(kind<CompRecord>(T::COMP, "COMP", 0, 1), 28, 16),
    runs<AlmRuntime>(kind<AlmRecord>(T::ALM, "ALM", 0, 1), 40, 24),
    runs<InselRuntime>(kind<InselRecord>(T::INSEL, "INSEL", 1, 0), 48, 28),
    runs<OpselRuntime>(kind<OpselRecord>(T::OPSEL, "OPSEL", 2, 0), 48, 32),
    runs<DigitalSelectRuntime<1>>(kind<DiselRecord>(T::DISEL, "DISEL", 0, 1), 40, 20),
    runs<DigitalSelectRuntime<2>>(kind<DoselRecord>(T::DOSEL, "DOSEL", 0, 2), 40, 24),
    runs<AnalogSelectRuntime>(kind<MedRecord>(T::MED, "MED", 1, 0), 40, 24),
    runs<AnalogSelectRuntime>(kind<MaxRecord>(T::MAX, "MAX", 1, 0), 48, 24),
    runs<AnalogSelectRuntime>(kind<MinRecord>(T::MIN, "MIN", 1, 0), 48, 24),
    withoutAlgorithm(kind<HialmRecord>(T::HIALM, "HIALM", 1, 1), 32, 20),
    kind<LowselRecord>(T::LOWSEL, "LOWSEL", 1, 1),
    runs<DigitalSelectRuntime<1>>(kind<Dg2of3Record>(T::DG2OF3, "DG2OF3", 0, 1), 40, 20),
    faceplate(runs<PidRuntime>(kind<PidRecord>(T::PID, "PID", 1, 1), 144, 104)),
    faceplate(runs<AnmsRuntime>(kind<AnmsRecord>(T::ANMS, "ANMS", 2, 3), 168, 132, kAnmsStart)),
    faceplate(runs<DgmsRuntime>(kind<DgmsRecord>(T::DGMS, "DGMS", 0, 2), 56, 40, kDgmsStart)),
    faceplate(runs<SetpointRuntime>(kind<SetpointRecord>(T::SETPOINT, "SETPOINT", 1, 0), 64, 56, kSetpointStart)),
    faceplate(runs<DsetpointRuntime>(kind<DsetpointRecord>(T::DSETPOINT, "DSETPOINT", 0, 1), 24, 16)),
    runs<LeadLagRuntime>(kind<LeadLagRecord>(T::LEADLEG, "LEADLEG", 1, 0), 48, 40),
    faceplate(runs<StepctlRuntime>(kind<StepctlRecord>(T::STEPCTL, "STEPCTL", 3, 11), 216, 148, kStepctlValueLayout,
                                   kStepctlStart)),
    runs<BalanceRuntime>(kind<BalanceRecord>(T::BALANCE, "BALANCE", 1, 1), 104, 28, kBalanceValueLayout),
    runs<TransmitterRuntime>(kind<Trans2Record>(T::TRANS2, "TRANS2", 1, 2), 40, 24),
    runs<TransmitterRuntime>(kind<Trans3Record>(T::TRANS3, "TRANS3", 1, 2), 40, 24),
    withoutAlgorithm(kind<TimeMathRecord>(T::TIMEMATH, "TIMEMATH", 1, 0), 32, 20, kTimeWordsValueLayout),
    withoutAlgorithm(kind<TimeCondRecord>(T::TIMECOND, "TIMECOND", 0, 1), 16, 8, kTimeWordsValueLayout),
    runs<TimerRuntime>(kind<TimerRecord>(T::TIMER, "TIMER", 1, 1), 64, 48),
    runs<CycleTimerRuntime>(kind<CycleTimerRecord>(T::CYCLETIMER, "CYCLETIMER", 0, 1), 28, 20),
    runs<TotalRuntime>(kind<TotalRecord>(T::TOTAL, "TOTAL", 2, 0), 72, 60),
    withoutAlgorithm<TimeSwitchRuntime>(kind<DelayTimeRecord>(T::DELAYON, "DELAYON", 0, 1), 32, 20),
    withoutAlgorithm<TimeSwitchRuntime>(kind<DelayTimeRecord>(T::DELAYOFF, "DELAYOFF", 0, 1), 40, 32),
    withoutAlgorithm<TimeSwitchRuntime>(kind<DelayTimeRecord>(T::PCM, "PCM", 0, 1), 40, 28),
    withoutAlgorithm<TimeSwitchRuntime>(kind<DelayTimeRecord>(T::PULSE, "PULSE", 0, 1), 32, 24),
    runs<ConstRuntime>(kind<ConstRecord>(T::CONST, "CONST", 1, 0), 32, 24),
    runs<DelayRuntime>(kind<DelayRecord>(T::DELAY, "DELAY", 1, 0), 992, 984, kDelayStart),
    runs<IntegRuntime>(kind<IntegRecord>(T::INTEG, "INTEG", 1, 0), 48, 40, kIntegStart),
    runs<DiffRuntime>(kind<DiffRecord>(T::DIFF, "DIFF", 1, 0), 40, 32, kDiffStart),
    runs<Ctf1Runtime>(kind<Ctf1Record>(T::CTF1, "CTF1", 1, 0), 368, 360, kCtf1Start),
    runs<Ctf2Runtime>(kind<Ctf2Record>(T::CTF2, "CTF2", 1, 0), 208, 200, kCtf2Start),
    runs<DtfRuntime>(kind<DtfRecord>(T::DTF, "DTF", 1, 0), 368, 360, kDtfStart),
    runs<ArithmeticRuntime>(kind<DgsumRecord>(T::DGSUM, "DGSUM", 1, 0), 48, 24),
    runs<NonlinearRuntime>(kind<RangeRecord>(T::RANGE, "RANGE", 1, 0), 40, 24),
    runs<RangeAlmRuntime>(kind<RangeAlmRecord>(T::RANGEALM, "RANGEALM", 0, 1), 32, 24),
    runs<RatioRuntime>(kind<RatioRecord>(T::RATIO, "RATIO", 1, 0), 48, 32),
    runs<RatioAlmRuntime>(kind<RatioAlmRecord>(T::RATIOALM, "RATIOALM", 0, 1), 48, 36),
    runs<NonlinearRuntime>(kind<DeadRecord>(T::DEAD, "DEAD", 1, 0), 32, 24),
    runs<NonlinearRuntime>(kind<SwitchRecord>(T::SWITCH, "SWITCH", 1, 0), 32, 24),
    runs<MemoryRuntime>(kind<GearblRecord>(T::GEARBL, "GEARBL", 1, 0), 40, 32),
    runs<MemoryRuntime>(kind<HyloopRecord>(T::HYLOOP, "HYLOOP", 1, 0), 40, 32),
    runs<MemoryRuntime>(kind<MagampRecord>(T::MAGAMP, "MAGAMP", 1, 0), 40, 32),
    runs<NonlinearRuntime>(kind<LineRecord>(T::LINE, "LINE", 1, 0), 32, 24),
    runs<SncRuntime>(kind<SncRecord>(T::SNC, "SNC", 1, 1), 120, 96, kSncStart),
    faceplate(runs<DeviceRuntime>(kind<DeviceRecord>(T::DEVICE, "DEVICE", 0, 9), 152, 96, kDeviceValueLayout)),
    faceplate(kind<EdeviceRecord>(T::EDEVICE, "EDEVICE", 0, 9)),
    runs<LdiRuntime>(kind<LdiRecord>(T::LDI, "LDI", 0, 1), 12, 8),
    runs<LdoRuntime>(kind<LdoRecord>(T::LDO, "LDO", 0, 0), 20, 12),
    runs<DfqcRuntime>(kind<DfqcRecord>(T::DFQC, "DFQC", 0, 1), 16, 8),
    runs<Ib2Runtime>(kind<Ib2Record>(T::IB2, "IB2", 2, 0), 64, 24),
    faceplate(kind<PidExRecord>(T::PIDEX, "PIDEX", 1, 1)),
    faceplate(kind<AnmsExRecord>(T::ANMSEX, "ANMSEX", 2, 3)),
    kind<TimerExRecord>(T::TIMEREX, "TIMEREX", 1, 1),
    kind<ReturnAiRecord>(T::RETURNAI, "RETURNAI", 1, 0),
    kind<ReturnAoRecord>(T::RETURNAO, "RETURNAO", 0, 0),
    kind<SysTimeRecord>(T::SYSTIME, "SYSTIME", 6, 0),
    kind<SysTimeRecord>(T::SYSTIMESEC, "SYSTIMESEC", 1, 0),
    faceplate(runs<DeviceRuntime>(kind<DeviceExRecord>(T::DEVICEEX, "DEVICEEX", 0, 9), 192, 96,
                                  kDeviceExValueLayout)),
};
// clang-format on

// The table is in type-code order without gaps, and every loaded kind's runtime record holds its
// resolved inputs behind `recordOffset`.
constexpr bool tableInOrder()
{
    // Runs during compilation, over the finished table.
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const KindInfo& k = kKinds[i];
        // findKind uses the type code as an index, so an entry in the wrong place would silently
        // describe another kind.
        if (k.typeCode != static_cast<std::int32_t>(i))
            return false;
        // Behind the restored part come 4 bytes for recordOffset and 4 for each resolved input.
        // NETAO with its one input needs 8 + 4 + 4 = 16 bytes, exactly its runtime size. The check
        // skips kinds without runtime tables, for which kind sets no such sizes.
        if (k.loaded() && k.restoredSize + 4 + 4 * static_cast<std::size_t>(k.analogInputs + k.digitalInputs) >
                              k.runtimeSize)
            return false;
    }
    return true;
}
// The valid type codes are thus 0 to 106. A new kind goes at the end with the next code, and the
// count here has to be raised with it.
static_assert(kKinds.size() == 107 && tableInOrder());

} // namespace

// Returns null for an unknown code, so callers must test the result. Otherwise the pointer leads
// into the constant table, stays valid for the whole run and must not be freed.
const KindInfo* findKind(std::int32_t typeCode)
{
    // The sign is tested before the cast, because a negative code would turn into a huge unsigned
    // index. Code 106 passes and 107 does not.
    if (typeCode < 0 || static_cast<std::size_t>(typeCode) >= kKinds.size())
        return nullptr;
    return &kKinds[static_cast<std::size_t>(typeCode)];
}

// The view covers all kinds, including those without runtime tables, and an element's index equals
// its type code.
std::span<const KindInfo> catalogue() { return kKinds; }

// Gives the packed length in the run file, for instance 200 for ANIN. An unknown code yields an
// empty optional and not 0, so a reader cannot mistake it for an empty record and has to decide
// how to go on.
std::optional<std::int32_t> recordLength(std::int32_t typeCode)
{
    if (const KindInfo* k = findKind(typeCode))
        return k->recordLength;
    return std::nullopt;
}

} // namespace dcs::runfile
