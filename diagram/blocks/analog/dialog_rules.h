// Data rules that the analog blocks' parameter dialogs share: which value controls are enabled,
// the items of their drop-down lists and how a chosen item becomes a value.
#pragma once

#include "diagram/model/qv_obj.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dcs::diagram {

// One flag per input of the block: its value control is enabled only while no line is attached.
std::vector<bool> InputEnableFlags(const CQvObj& block);

// The items of a digital input's drop-down list, in this order.
inline constexpr std::array<std::string_view, 2> kDigitalItems = {"0", "1"};
// The value a chosen item gives: its first number truncated to an integer; `current` when the
// text holds no number.
int DigitalItemValue(std::string_view itemText, int current);

// The item a list shows for a stored value: the item whose index equals the value, none when the
// value is outside the list (such a value stays as it is until an item is chosen).
std::optional<int> SelectedItem(int value, std::size_t itemCount);

// Items of the mode lists, in list order (item index = value).
inline constexpr std::array<std::string_view, 3> kSenint2WorkModes = {"自动", "PV1", "PV2"};
inline constexpr std::array<std::string_view, 4> kSenint3WorkModes = {"自动", "PV1", "PV2", "PV3"};
inline constexpr std::array<std::string_view, 3> kSenint2AutoOutputModes = {"平均", "大值", "小值"};
inline constexpr std::array<std::string_view, 7> kSenint3AutoOutputModes = {"平均值", "最大值", "最小值", "中间值",
                                                                            "PV1",    "PV2",    "PV3"};
inline constexpr std::array<std::string_view, 3> kBalanceOutputSelections = {"所有输入均值", "最大值", "最小值"};
inline constexpr std::array<std::string_view, 2> kPidActions = {"正作用", "反作用"};
inline constexpr std::array<std::string_view, 2> kPidOutputModes = {"位置式", "增量式"};

} // namespace dcs::diagram
