/*
 * Holds the rules behind the control blocks' dialogs and operator commands, apart from any window.
 * List texts and stored parameters are tied together by position, and the dialog checks return
 * either nothing or the first refusal to show. The frame builders at the end turn an operator's
 * action into encoded command frames for a station, all through one helper.
 */
#include "diagram/blocks/control/control_rules.h"

#include "protocol/command_frame.h"
#include "runfile/type_codes.h"

#include <cmath>

namespace dcs::diagram {

// The position of a text is the value stored in the parameter, so items of these lists can't be
// reordered or inserted without changing what saved blocks mean.
const std::array<std::string_view, 12> kDriveOutMItems = {
    "0-输出指令为定长单脉冲。当相应反馈为真时或STOP信号有效时，信号为Reset",
    "1-输出指令为脉冲列。当相应反馈为真时或STOP信号有效时，信号Reset",
    "2-输出指令为长信号，当相应反馈为真时或STOP信号有效时，信号Reset",
    "3-输出指令为长信号。当反方向指令有效时，信号Reset。此方式无操作失败",
    "4-输出指令同0，反馈为真时，信号不Reset",
    "5-输出指令同1，反馈为真时，信号不Reset",
    "6-输出指令同2，反馈为真时，信号不Reset",
    "7-输出指令同3，反馈为真时，信号不Reset ",
    "8-输出指令同0，反馈为真时，也能发出信号",
    "9-输出指令同1，反馈为真时，也能发出信号",
    "10-输出指令同2，反馈为真时，也能发出信号",
    "11-输出指令同3，反馈为真时，也能发出信号"};
const std::array<std::string_view, 2> kDriveMod0Items = {"0-设备缺省模式为手动模式", "1-设备缺省模式为自动模式"};
const std::array<std::string_view, 6> kDriveStpItems = {
    "0-不执行STOP指令",
    "1-执行STOP指令",
    "2-不执行STOP指令，且当设备处于停止状态时，才能发开关指令",
    "3-执行STOP指令，且当设备处于停止状态时，才能发开关指令",
    "4-不执行STOP指令，当有反方向指令时，认作STOP指令",
    "5-执行STOP指令，当有反方向指令时，认作STOP指令"};
const std::array<std::string_view, 3> kDriveMpItems = {
    "0-手动OPEN/CLOSE/STOP指令不能将设备切换到手动模式，但输出指令有效",
    "1-手动OPEN/CLOSE/STOP指令不但能将设备切换到手动模式，且输出指令有效",
    "其它-手动OPEN/CLOSE/STOP指令不能将设备切换到手动模式，且输出指令无效"};
const std::array<std::string_view, 2> kDriveFlbItems = {"0-任一信号将闭锁输出指令", "1-任一信号将不闭锁输出指令"};
const std::array<std::string_view, 3> kDriveToutItems = {
    "0-跳闸信号对应的输出为Out2，或当无指令输出而FB2变化时为跳闸（Trip输出）",
    "1-跳闸信号对应的输出为Out1，或当无指令输出而FB1变化时为跳闸（Trip输出）",
    "2-当无指令输出而FB1或FB2变化时为跳闸（Trip输出）"};

// Gives no item for a value outside the list, so a loaded record may hold anything: with 12 items,
// 11 selects the last, while 12 and -1 select nothing.
std::optional<std::size_t> ControlListItem(std::int32_t value, std::size_t itemCount)
{
    // The sign is tested before the cast, which would turn a negative value into a huge index.
    if (value < 0 || static_cast<std::size_t>(value) >= itemCount)
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

namespace {

// Returns a reference so that reading and choosing share one mapping from list to field. Tout
// leaves the switch for the final return, which gives every path a result.
std::int32_t& driveField(DriveParams& p, DriveList list)
{
    switch (list) {
    case DriveList::OutM: return p.OutM;
    case DriveList::Mod0: return p.Mod0;
    case DriveList::STP: return p.STP;
    case DriveList::MP: return p.MP;
    case DriveList::FLB: return p.FLB;
    case DriveList::Tout: break;
    }
    return p.Tout;
}

DialogRefusal appBox(const char* text) { return DialogRefusal{text, {}, MessageIcon::Warning, false, RestoreField::None}; }

// Wraps one command for the station into a frame of its own; the command is moved in, as it isn't
// needed afterwards.
Bytes encode(int station, protocol::Command command)
{
    Bytes out;
    protocol::encodeCommandFrame(out, protocol::CommandFrame{station, std::move(command), {}});
    return out;
}

std::int32_t kindOf(DebugKind kind) { return static_cast<std::int32_t>(kind); }

} // namespace

std::span<const std::string_view> DriveListItems(DriveList list)
{
    switch (list) {
    case DriveList::OutM: return kDriveOutMItems;
    case DriveList::Mod0: return kDriveMod0Items;
    case DriveList::STP: return kDriveStpItems;
    case DriveList::MP: return kDriveMpItems;
    case DriveList::FLB: return kDriveFlbItems;
    case DriveList::Tout: break;
    }
    return kDriveToutItems;
}

std::optional<std::size_t> DriveListSelection(const DriveParams& p, DriveList list)
{
    // driveField needs a parameter set it may modify, so the const one is copied first.
    DriveParams copy = p;
    return ControlListItem(driveField(copy, list), DriveListItems(list).size());
}

// An item past the end of the list leaves the parameter as it was.
void ChooseDriveItem(DriveParams& p, DriveList list, std::size_t item)
{
    if (item < DriveListItems(list).size())
        driveField(p, list) = static_cast<std::int32_t>(item);
}

bool InputDescriptionValues::Choose(std::size_t input, std::size_t item)
{
    // Both vectors are checked for length because they may differ, and only an input marked free
    // accepts a choice, 0 or 1.
    if (input >= values.size() || input >= free.size() || !free[input] || item > 1)
        return false;
    values[input] = static_cast<std::int32_t>(item);
    return true;
}

// Compares each pair once. Zero means unbound and may repeat: 0, 0, 5 passes, while 7, 0, 7 is
// refused.
CheckResult CheckDistinctPinPoints(std::span<const int> points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (points[i] != 0 && points[i] == points[j])
                return appBox(kMsgSameDmPoint);
    return std::nullopt;
}

CheckResult CheckDriveDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                             std::span<const int> points)
{
    // A refusal of the page or number comes first; the points are compared only once that check
    // passes.
    if (auto r = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return r;
    return CheckDistinctPinPoints(points);
}

CheckResult CheckDgmsDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                            std::span<const int, 4> p)
{
    if (auto r = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return r;
    struct Pair {
        int a, b;
        const char* text;
    };
    static constexpr Pair kPairs[] = {
        {0, 1, "过程变量和切换输入值连接到相同的逻辑量点上，请重新选择！"},
        {0, 2, "过程变量和数字量输出连接到相同的逻辑量点上，请重新选择！"},
        {0, 3, "过程变量和状态指示输出连接到相同的逻辑量点上，请重新选择！"},
        {1, 2, "切换输入值和数字量输出连接到相同的逻辑量点上，请重新选择！"},
        {1, 3, "切换输入值和状态指示输出连接到相同的逻辑量点上，请重新选择！"},
        {2, 3, "数字量输出值和状态指示输出连接到相同的逻辑量点上，请重新选择！"}};
    // The table order decides which message appears when several pairs clash: points 4, 9, 4, 4
    // report pair 0 and 2, not 0 and 3.
    for (const Pair& pair : kPairs)
        if (p[pair.a] != 0 && p[pair.a] == p[pair.b])
            return appBox(pair.text);
    return std::nullopt;
}

// Splits the single stored word into a list item and a pulse time: -250 becomes item 0 with 250
// ms, 0 is a pulse of 0 ms, and 2 becomes item 2 with no time.
DSetpointModeView ViewOfWorkingMode(std::int32_t mode)
{
    if (mode <= 0)
        return {0, -mode, true};
    return {static_cast<std::size_t>(mode), 0, false};
}

// The inverse of ViewOfWorkingMode: item 0 with 250 gives -250, and for other items the pulse time
// is ignored.
std::int32_t WorkingModeOf(std::size_t item, std::int32_t pulseTime)
{
    return item == 0 ? -pulseTime : static_cast<std::int32_t>(item);
}

CheckResult CheckDSetpointDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                                 std::size_t item, std::int64_t pulseTime)
{
    // Here the range test precedes the block check, and it applies to the pulse item alone. The
    // 64-bit time lets a number too large for the stored word be compared before it is narrowed.
    if (item == 0 && (pulseTime < 0 || pulseTime > kMaxPulseTime))
        return appBox(kMsgPulseTimeRange);
    return CheckBlockDialog(page, oldNumber, newNumber, taken);
}

// Drops the fraction towards zero, so -2.7 shows as -2, and shows 0 for what the int32 can't hold,
// such as 3e9.
std::int32_t StepAnalogShown(double value)
{
    const double t = std::trunc(value);
    // Written as a negated condition so that NaN, which fails every comparison, also ends here;
    // converting it would be undefined.
    if (!(t > -2147483648.0 && t < 2147483648.0))
        return 0;
    return static_cast<std::int32_t>(t);
}

CheckResult CheckStepDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                            std::int32_t maxSteps, std::span<const std::int32_t> setTimes,
                            std::span<const std::int32_t> limitTimes)
{
    if (auto r = CheckBlockDialog(page, oldNumber, newNumber, taken))
        return r;
    if (maxSteps < 1 || maxSteps > 8)
        return DialogRefusal{kMsgStepCount, kErrorCaption, MessageIcon::Warning, false, RestoreField::None};
    // All times of both lists are checked, even those beyond maxSteps; zero is accepted.
    for (auto times : {setTimes, limitTimes})
        for (std::int32_t t : times)
            if (t < 0)
                return DialogRefusal{kMsgStepTimeNegative, kErrorCaption, MessageIcon::Warning, false,
                                     RestoreField::None};
    return std::nullopt;
}

// Types not listed, DEVICEEX and EDEVICE among them, get false.
bool ControllerTakesOperatorCommands(int typeCode)
{
    using runfile::TypeCode;
    switch (static_cast<TypeCode>(typeCode)) {
    case TypeCode::ANMS:
    case TypeCode::DGMS:
    case TypeCode::SETPOINT:
    case TypeCode::DSETPOINT:
    case TypeCode::DEVICE: return true;
    default: return false;
    }
}

Bytes MdsFrame(int station, DebugKind kind, int sequence, std::int32_t value)
{
    return encode(station, protocol::MDS{kindOf(kind), sequence, value});
}
Bytes MdoFrame(int station, DebugKind kind, int sequence, std::int32_t value)
{
    return encode(station, protocol::MDO{kindOf(kind), sequence, value});
}
Bytes FspFrame(int station, DebugKind kind, int sequence, double value)
{
    return encode(station, protocol::FSP{kindOf(kind), sequence, value});
}
Bytes FaoFrame(int station, DebugKind kind, int sequence, double value)
{
    return encode(station, protocol::FAO{kindOf(kind), sequence, value});
}
std::vector<Bytes> MspFrames(int station, DebugKind kind, int sequence, double amount)
{
    // Two separate frames, to be sent in this order: the MSP with the amount, then an HAO of the
    // same kind and sequence.
    return {encode(station, protocol::MSP{kindOf(kind), sequence, amount, 0.0}),
            encode(station, protocol::HAO{kindOf(kind), sequence})};
}
std::vector<Bytes> MaoFrames(int station, DebugKind kind, int sequence, double amount)
{
    return {encode(station, protocol::MAO{kindOf(kind), sequence, amount, 0.0}),
            encode(station, protocol::HAO{kindOf(kind), sequence})};
}
// Press and release are built separately, unlike the pairs above, so the caller decides when the
// HAO follows. The kind is fixed to DSetpoint and the amount is zero.
Bytes OperatePressFrame(int station, int sequence)
{
    return encode(station, protocol::MAO{kindOf(DebugKind::DSetpoint), sequence, 0.0, 0.0});
}
Bytes OperateReleaseFrame(int station, int sequence)
{
    return encode(station, protocol::HAO{kindOf(DebugKind::DSetpoint), sequence});
}

} // namespace dcs::diagram
