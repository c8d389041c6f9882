// The visit lists of the record and runtime structs against the structs themselves: the offset
// that a list gives each member (natural alignment in memory) must be where the member is, every
// byte of the struct must be some member's, and the file offsets must pack the members in order.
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

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using namespace dcs::runfile;

namespace {

// Compares the offsets that the visit list of R yields with the addresses of the members in a real
// object. R has to be default constructible and needs a visit function.
template <class R>
void checkLayout()
{
    // The text of typeid is up to the compiler and may be mangled, but it is enough to find the
    // type that failed.
    SCOPED_TRACE(typeid(R).name());
    R r{};
    const auto* base = reinterpret_cast<const unsigned char*>(&r);
    std::size_t expectedFile = 0, covered = 0;
    // The callback runs once per listed member, in list order. covered is the end of the previous
    // member, so a gap must be smaller than the alignment of the next one: stepTime at 200 after
    // 196 leaves 4, less than 8. A member listed too late makes the unsigned difference wrap to a
    // huge number and fails too.
    detail::walk(r, [&](std::string_view name, auto& m, std::size_t memory, std::size_t file) {
        const auto at = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&m) - base);
        EXPECT_EQ(at, memory) << name;
        EXPECT_EQ(file, expectedFile) << name;
        // Only the alignment gap in front of a member is left unnamed.
        EXPECT_LT(at - covered, alignof(std::remove_cvref_t<decltype(m)>)) << name;
        // An array member counts as a whole, so pointTimes adds 80. No gap is added, as the file
        // is packed.
        expectedFile += sizeof(m);
        covered = at + sizeof(m);
    });
    EXPECT_EQ(covered, memoryEndOf<R>());
    EXPECT_EQ(expectedFile, packedSizeOf<R>());
    // What remains behind the last member may only be tail padding. TimeMathRecord ends at 212 and
    // has size 216, which leaves 4, less than its alignment of 8.
    EXPECT_LT(sizeof(R) - covered, alignof(R));
}

// Runs checkLayout for the types one after another. It uses only EXPECT checks, so a failing type
// does not keep the later ones from being checked.
template <class... R>
void checkAll()
{
    (checkLayout<R>(), ...);
}

} // namespace

TEST(RecordLayouts, RunRecordsVisitEveryMemberWhereItIs)
{
    // A new record struct is checked only once it is added here. Aliases need no entry: WaveRecord
    // covers both SQUEWAVE and HACKLE.
    checkAll<RunRecordHead, HeadOnlyRecord, AnalogConstantsRecord<1>, AnalogConstantsRecord<4>,
             DigitalConstantsRecord<1>, DigitalConstantsRecord<3>, MixedConstantsRecord<6, 2>, StepRecord, RampRecord,
             SinsigRecord, WaveRecord, PointListRecord, RandomRecord, TimerRecord, TimerExRecord, TotalRecord,
             DelayTimeRecord, TimeMathRecord, TimeCondRecord, AddRecord, SubRecord, ProductRecord, SqrtRecord,
             AbsRecord, ExponentRecord, TrigRecord, MathsRecord, RangeAlmRecord, RatioAlmRecord, DeadRecord,
             SwitchRecord, GearblRecord, HyloopRecord, MagampRecord, LineRecord, AninRecord, AnalogTerminalRecord,
             DginRecord, DigitalTerminalRecord, NetInputRecord, ReturnInputRecord, DtrigRecord, CountRecord,
             CompRecord, AlmRecord, DgsumRecord, CycleTimerRecord, DelayRecord, IntegRecord, DiffRecord, DtfRecord,
             InselRecord, OpselRecord, ConstRecord, Trans2Record, Trans3Record, BalanceRecord, LeadLagRecord,
             PidRecord, PidExRecord, SncRecord, Ctf1Record, Ctf2Record, AnmsRecord, AnmsExRecord, DgmsRecord,
             SetpointRecord, DsetpointRecord, StepctlRecord, DeviceRecord, DeviceExRecord, EdeviceRecord>();
}

TEST(RecordLayouts, RuntimeRecordsVisitEveryMemberWhereItIs)
{
    // Runtime structs list their reserved bytes as members, so these count as covered; in
    // TimerRuntime reserved12 fills 12 to 15 in front of the double at 16.
    checkAll<SourceRuntime, SinsigRuntime, TimerRuntime, CycleTimerRuntime, TotalRuntime, AddRuntime,
             ArithmeticRuntime, DivRuntime, NonlinearRuntime, RatioRuntime, RangeAlmRuntime, RatioAlmRuntime,
             MemoryRuntime, AninRuntime, DginRuntime, AnalogTerminalRuntime, DigitalTerminalRuntime, NetAiRuntime,
             NetDiRuntime, NetOutputRuntime, LdiRuntime, LdoRuntime, GateRuntime, RstrigRuntime, DtrigRuntime,
             CountRuntime, CompRuntime, AlmRuntime, DfqcRuntime, DelayRuntime, IntegRuntime, DiffRuntime, DtfRuntime,
             InselRuntime, OpselRuntime, DigitalSelectRuntime<1>, DigitalSelectRuntime<2>, AnalogSelectRuntime,
             ConstRuntime, LeadLagRuntime, BalanceRuntime, TransmitterRuntime, Ib2Runtime, PidRuntime, SncRuntime,
             Ctf1Runtime, Ctf2Runtime, AnmsRuntime, DgmsRuntime, SetpointRuntime, DsetpointRuntime, StepctlRuntime,
             DeviceRuntime>();
}

TEST(RecordLayouts, ElementsOfArrayFields)
{
    // The index counts from 0, so 2 is the third double, 2 * 8 = 16 bytes after the start of the
    // array at 280. Being constexpr, it is worked out at compile time.
    constexpr Field<double> third = element(field<&LineRecord::breakOutputs>, 2);
    static_assert(third.at == 280 + 16);
    // The array has ten elements, so 10 is the first index past its end.
    EXPECT_THROW(element(field<&LineRecord::breakOutputs>, 10), std::out_of_range);
    // Eight doubles and an int32 stand between the head and K1: 192 + 64 + 4 = 260 in the file,
    // rounded up to 264 in memory.
    EXPECT_EQ(fileOffsetOf<&PidRecord::K1>(), 260u);
    EXPECT_EQ(field<&PidRecord::K1>.at, 264u);
}
