// The packed-point kinds and their pin names.
#include "graphics/model/packed_points.h"

#include "graphics/model/page_rules.h"

#include <array>

namespace dcs::graphics {

namespace {

// Supplies the fixed tables behind the packed-point choice: the kinds, and for each kind its pins.
// A kind is handled as a plain index, which selects a row here and a pin list in kPinLists.
// PackedPins turns such a list into display names, and two small converters carry a choice to and
// from the link dialog's data.
constexpr PackedKind kKinds[] = {
    {kPackedTypeNames[0], "CControlDevice", 93, "DeviceName"},
    {kPackedTypeNames[1], "CControlStep", 61, "StepName"},
    {kPackedTypeNames[2], "CControlPid", 55, "PIDName"},
    {kPackedTypeNames[3], "CControlAnms", 56, "ANMSName"},
    {kPackedTypeNames[4], "CControlDgms", 57, "DGMSName"},
    {kPackedTypeNames[5], "CControlDSetpoint", 59, "DSETPOINTName"},
    {kPackedTypeNames[6], "CControlPidEx", 99, "PIDEXName"},
    {kPackedTypeNames[7], "CControlAnmsEx", 100, "ANMSEXName"},
};

// A pin: its short name and what the long name adds after a blank (nothing: the short name alone).
struct Pin {
    const char* name;
    // Use an empty string for no meaning, not null: PackedPins reads the first character without a
    // null check.
    const char* meaning;
};

// PackedPins keeps this order, so a pin's position here is its index in the returned names: "Ovr1"
// is 0 and "S1p" is 2.
constexpr Pin kPinsDevice[] = {
    {"Ovr1", "超驰(联锁)开指令"}, {"Ovr2", "超驰(联锁)关指令"}, {"S1p", "为1时顺控及手动开指令Out1有效"},
    {"S2p", "为1时顺控及手动开指令Out2有效"}, {"ToM", "强制手动方式"}, {"ReqA", "自动请求"},
    {"Dmd1", "自动顺控状态时并满足允许条件作用于Out1"}, {"Dmd2", "自动顺控状态时并满足允许条件作用于Out2"},
    {"Dmd3", "自动顺控状态时并满足允许条件作用于Out3"}, {"FB1", "Out1状态反馈"}, {"FB2", "Out2状态反馈"},
    {"FB3", "Out3状态反馈"}, {"ToTP", "跳闸保护输入信号"}, {"Out1", "开指令信号"}, {"Out2", "关指令信号"},
    {"Out3", "停指令信号"}, {"M", "手动指示"}, {"A", "自动指示"}, {"Stat", "设备状态"}, {"FL", "设备故障"},
    {"Trip", "跳闸显示"}, {"OpFL", "操作失败"},
};
constexpr Pin kPinsStep[] = {
    {"Start", "启动"}, {"Stop", "终止"}, {"Delay", "步序延时"}, {"FB1", "第1步动作完成"}, {"FB2", "第2步动作完成"},
    {"FB3", "第3步动作完成"}, {"FB4", "第4步动作完成"}, {"FB5", "第5步动作完成"}, {"FB6", "第6步动作完成"},
    {"FB7", "第7步动作完成"}, {"FB8", "第8步动作完成"}, {"Rst", "输出清零"}, {"Dstep", "单步方式"},
    {"Jstep", "跳步方式"}, {"Run", "步序进行"}, {"Fail", "步序故障"}, {"End", "步序完成"}, {"Step1", "第1步指令"},
    {"Step2", "第2步指令"}, {"Step3", "第3步指令"}, {"Step4", "第4步指令"}, {"Step5", "第5步指令"},
    {"Step6", "第6步指令"}, {"Step7", "第7步指令"}, {"Step8", "第8步指令"},
};
constexpr Pin kPinsPid[] = {{"STR", "跟踪方式"}, {"DO", "数字量输出"}};
constexpr Pin kPinsAnms[] = {{"TS", "跟踪切换"}, {"BI", "闭锁增"},      {"BD", "闭锁减"},       {"MRE", "强制手动"},
                         {"S", "手操器状态"}, {"INC", "输出增信号"}, {"DEC", "输出减信号"}};
constexpr Pin kPinsDgms[] = {{"PV", "过程变量"}, {"SI", "切换输入"}, {"DO", "数字量输出"}, {"SO", "状态指示"}};
constexpr Pin kPinsDSetpoint[] = {{"DO", "数字量输出"}};
// With empty meanings, this kind gives the same names whether long or short ones are asked for.
constexpr Pin kPinsPidEx[] = {{"STR", ""}, {"IL", ""}, {"DL", ""}, {"DO", ""}};
constexpr Pin kPinsAnmsEx[] = {{"TS", ""}, {"BI", ""}, {"BD", ""}, {"MRE", ""}, {"AR", ""}, {"S", ""}, {"INC", ""}, {"DEC", ""}};

// Must keep the order of kKinds, since the same index is used for both. The size is fixed at 8, so
// a ninth list needs a new size, while a dropped one would leave an empty list at the end.
constexpr std::array<std::span<const Pin>, 8> kPinLists = {kPinsDevice, kPinsStep, kPinsPid, kPinsAnms, kPinsDgms, kPinsDSetpoint, kPinsPidEx, kPinsAnmsEx};
// The index of the kPinsDevice entry; it has to follow if that list moves.
constexpr int kDeviceKind = 0;

} // namespace

std::span<const PackedKind> PackedKinds() { return kKinds; }

// The values are filled in by position, so this line and the next depend on the order in which the
// two structs declare their members.
PackedPointLinkData PackedDialogOf(const PackedChoice& p) { return {p.station, p.type, p.bit, p.block}; }

PackedChoice PackedChoiceOf(const PackedPointLinkData& d) { return {d.station, d.module, d.kind, d.bit}; }

std::vector<std::string> PackedPins(int kind, bool longNames)
{
    std::vector<std::string> pins;
    // The test is made on the signed value: a negative kind cast to size_t would become a huge
    // index. An unknown kind gives an empty list.
    if (kind < 0 || kind >= static_cast<int>(kPinLists.size()))
        return pins;
    for (const Pin& p : kPinLists[static_cast<std::size_t>(kind)]) {
        // Kind 0 shows its meanings even when short names are asked for. For kind 2, the first pin
        // is "STR" as a short name and "STR 跟踪方式" as a long one.
        const bool withMeaning = (longNames || kind == kDeviceKind) && *p.meaning != '\0';
        pins.push_back(withMeaning ? std::string(p.name) + " " + p.meaning : std::string(p.name));
    }
    return pins;
}

} // namespace dcs::graphics
