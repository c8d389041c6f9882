// The data rules of the control blocks' dialogs and debug-operation panels as plain functions: the
// items of their drop-down lists and which item a value selects, the OK checks with their
// messages, the working mode of the digital set-point generator, the initial values of the
// description dialogs, and the operator-command frames the panels send.
#pragma once

#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/blocks/control/control_params.h"
#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dcs::diagram {

// The item a list shows for a stored value: the item whose index equals the value; none when the
// value lies outside the list (the value stays until an item is chosen).
std::optional<std::size_t> ControlListItem(std::int32_t value, std::size_t itemCount);

// --- Analog manual/auto stations -------------------------------------------------------------
inline constexpr std::array<std::string_view, 2> kAnmsOutputReverseItems = {"0%-100%", "100%-0%"};
inline constexpr std::array<std::string_view, 2> kAnmsInitModeItems = {"手动", "自动"};
inline constexpr std::array<std::string_view, 2> kAnmsManualInhibitItems = {"允许手动", "只能自动"};
inline constexpr std::array<std::string_view, 2> kAnmsWorkModeItems = {"NORMAL", "ELECTRIC"};
inline constexpr std::array<std::string_view, 2> kAnmsElectricModeItems = {"长信号", "脉冲"};

// --- Device drives ----------------------------------------------------------------------------
extern const std::array<std::string_view, 12> kDriveOutMItems;
extern const std::array<std::string_view, 2> kDriveMod0Items;
extern const std::array<std::string_view, 6> kDriveStpItems;
extern const std::array<std::string_view, 3> kDriveMpItems;
extern const std::array<std::string_view, 2> kDriveFlbItems;
extern const std::array<std::string_view, 3> kDriveToutItems;

// The six option lists of a drive dialog (OutM, Mod0, STP, MP, FLB, Tout), in that order.
enum class DriveList { OutM, Mod0, STP, MP, FLB, Tout };
std::span<const std::string_view> DriveListItems(DriveList list);
// The item each list selects when the dialog opens; none beyond the last item.
std::optional<std::size_t> DriveListSelection(const DriveParams& p, DriveList list);
// A choice in a list stores its index into the parameter.
void ChooseDriveItem(DriveParams& p, DriveList list, std::size_t item);

// What a drive dialog works on (device drive and extended device drive alike): the page, the
// number within the page, the nine parameters (the lists and the edits SetT, ResT, Tover), the
// initial values of the digital inputs with their free flags.
struct DriveDialogData {
    int page = 1;
    int number = 0;
    DriveParams params;
    std::vector<std::int32_t> diValues;
    std::vector<bool> free;
};

// The initial values of an input description dialog: each list offers "0" and "1" and is enabled
// only for a free input; a choice stores its index as that input's value.
struct InputDescriptionValues {
    std::vector<std::int32_t> values;
    std::vector<bool> free;
    // Returns false (nothing stored) for an input that is not free or an item other than 0 and 1.
    bool Choose(std::size_t input, std::size_t item);
};

// Device drive and electrical device drive: two pins bound to the same non-zero point.
CheckResult CheckDistinctPinPoints(std::span<const int> points);
inline constexpr const char* kMsgSameDmPoint = "将输入输出连接到同一个DM点上，请重新连接";
// OK of the drive dialogs (and of the electrical drive's): block number, then distinct points.
CheckResult CheckDriveDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                             std::span<const int> points);

// --- Digital manual station -------------------------------------------------------------------
inline constexpr std::array<std::string_view, 2> kDgmsModeItems = {"手动", "自动"};
// PV, SI, DO and SO pairwise distinct where not 0, checked in the order PV-SI, PV-DO, PV-SO,
// SI-DO, SI-SO, DO-SO, each with its own message.
CheckResult CheckDgmsDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                            std::span<const int, 4> points);

// --- Digital set-point generator ----------------------------------------------------------------
inline constexpr std::array<std::string_view, 3> kDSetpointModeItems = {"脉冲", "翻转", "长信号"};
inline constexpr std::int32_t kMaxPulseTime = 100000;
inline constexpr const char* kMsgPulseTimeRange = "请输入一个介于 0 和 100000 之间的整数。";
// How the dialog shows a working mode: the item (0 pulse for a mode of 0 or below), the pulse
// time (the mode's magnitude in pulse mode) and whether the pulse-time edit is enabled.
struct DSetpointModeView {
    std::size_t item = 0;
    std::int32_t pulseTime = 0;
    bool pulseTimeEnabled = true;
};
DSetpointModeView ViewOfWorkingMode(std::int32_t workingMode);
// The working mode OK stores: minus the pulse time for "脉冲", else the item's index.
std::int32_t WorkingModeOf(std::size_t item, std::int32_t pulseTime);
// OK: the pulse time within 0..100000 when it is taken from its edit, then the block number.
CheckResult CheckDSetpointDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                                 std::size_t item, std::int64_t pulseTime);

// --- Step sequencer ---------------------------------------------------------------------------
inline constexpr const char* kMsgStepCount = "最大步数应该是1到8之间的整数，请重新输入！";
inline constexpr const char* kMsgStepTimeNegative = "步序的设定时间和限定时间不能为负数，请重新输入！";
// The analog initial values as the dialog shows them: whole numbers, truncated toward zero.
std::int32_t StepAnalogShown(double value);
// OK: the block number, then a step count within 1..8 (the sequencer has room for eight steps),
// then no negative set or limit time.
CheckResult CheckStepDialog(int page, int oldNumber, int newNumber, const BlockNumberTaken& taken,
                            std::int32_t maxSteps, std::span<const std::int32_t> setTimes,
                            std::span<const std::int32_t> limitTimes);

// --- Operator commands of the debug-operation panels ---------------------------------------------
// Whether the controller acts on the operator commands of a block of this type code: the analog
// manual/auto station, the set-point generators, the digital manual station and the device drive.
// It passes over those of the optimised station (kind 7), the electrical drive (kind 6) and the
// extended drive (kind 5 is looked up among the device drives only), so their panels' buttons are
// disabled and say why.
bool ControllerTakesOperatorCommands(int typeCode);
inline constexpr const char* kMsgCommandsNotTaken = "控制器不执行该类模块的调试操作命令，按钮不可用。";

// The block kinds by which the commands name a block.
enum class DebugKind : std::int32_t {
    Anms = 0, Setpoint = 1, Dgms = 3, DSetpoint = 4, Device = 5, Edevice = 6, AnmsEx = 7
};
// "MDS" (mode, or a drive's operation code 0..5) and "MDO" (manual output): 23 bytes.
Bytes MdsFrame(int station, DebugKind kind, int sequence, std::int32_t value);
Bytes MdoFrame(int station, DebugKind kind, int sequence, std::int32_t value);
// "FSP" and "FAO": a double value, 27 bytes.
Bytes FspFrame(int station, DebugKind kind, int sequence, double value);
Bytes FaoFrame(int station, DebugKind kind, int sequence, double value);
// "MSP" and "MAO": the amount and eight zero bytes (35 bytes), each followed by "HAO" (19 bytes)
// as the increase and decrease buttons send them; a decrease sends minus its amount.
std::vector<Bytes> MspFrames(int station, DebugKind kind, int sequence, double amount);
std::vector<Bytes> MaoFrames(int station, DebugKind kind, int sequence, double amount);
// The digital set-point generator's operate area: "MAO" with zeros on press, "HAO" on release.
Bytes OperatePressFrame(int station, int sequence);
Bytes OperateReleaseFrame(int station, int sequence);

} // namespace dcs::diagram
