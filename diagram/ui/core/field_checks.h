// The field checks of Dovo's dialogs as the class library makes them when it reads a dialog's
// controls: a whole number, a whole number within bounds, a number, a text of limited length.
// Each gives the value read, or the message the dialog shows before it stays open.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dcs::diagram {

inline constexpr const char* kMsgFieldInteger = "请输入一个整数。";
inline constexpr const char* kMsgFieldUnsigned = "请输入一个正整数。";
inline constexpr const char* kMsgFieldNumber = "请输入一个数字。";
inline constexpr const char* kMsgFieldIntegerRange = "请输入一个介于 %d 和 %d 之间的整数。";
inline constexpr const char* kMsgFieldMaxChars = "请输入不超过 %d 个字符。";

// A whole number (blanks around it allowed) within [min, max].
std::variant<int, std::string> ReadIntField(std::string_view text, int min, int max);
// A whole number without sign within [min, max].
std::variant<int, std::string> ReadUnsignedField(std::string_view text, int min, int max);
// A finite number in the C locale's form.
std::variant<double, std::string> ReadNumberField(std::string_view text);
// The refusal of a text longer than `maxBytes` bytes as the diagram file stores it (GBK).
std::optional<std::string> CheckTextLength(std::string_view utf8, int maxBytes);

} // namespace dcs::diagram
