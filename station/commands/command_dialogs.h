// What the operator command road asks of the operator through dialogs (message boxes, the
// confirmation dialog, the OK/Cancel questions, the two keypads), behind one small interface so
// that the road runs without windows; the stations' windows implement it with their real dialogs.
// The system's own texts of the road are here too.
#pragma once

#include <optional>
#include <string>

namespace dcs::station::commands {

class CommandDialogs {
public:
    virtual ~CommandDialogs() = default;
    // An information box with OK.
    virtual void Message(const std::string& text) = 0;
    // CConfirmDlg with the object's prompt; true for OK.
    virtual bool Confirm(const std::string& prompt) = 0;
    // A question with OK and Cancel under a caption; true for OK.
    virtual bool OkCancel(const std::string& text, const std::string& caption) = 0;
    // CKeypadDlg, offering `preset`; the text after OK, nothing after Cancel.
    virtual std::optional<std::string> NumericKeypad(const std::string& preset) = 0;
    // CKeypadDlg asking for a password, empty: what is typed is not shown (every implementation,
    // a wrapper of another included, says how, so that none shows a password by default).
    virtual std::optional<std::string> PasswordKeypad() = 0;
    // CAoKeypadDlg showing `currentValue` beside the set value (empty); the set-value text after
    // OK, nothing after Cancel.
    virtual std::optional<std::string> AoKeypad(const std::string& currentValue) = 0;
};

inline constexpr const char* kRightsTooLow = "权限不够，不能操作!";
inline constexpr const char* kStationOffline = "该站离线，不能下发命令";
inline constexpr const char* kIdentityConfirmed = "身份确认正确，执行操作？";
inline constexpr const char* kIdentityConfirmedCaption = "确认正确";
inline constexpr const char* kOperationConfirmCaption = "操作确认";
inline constexpr const char* kEnterUserNumber = "请输入用户名，只能是数字";
inline constexpr const char* kEnterPassword = "请输入密码，只能是数字";
inline constexpr const char* kWrongPassword = "密码错误，请重新输入!";
inline constexpr const char* kLogonFailed = "注册失败，退出";
inline constexpr const char* kEnterNumber = "请输入数字";
// The setting pad's current value where no live value of the output can be had.
inline constexpr const char* kNoCurrentValue = "--";
inline constexpr const char* kRetryOperation = "请重新操作！%d";
// Said when a command reached neither the station nor its partner on any attempt.
inline constexpr const char* kCommandNotDelivered = "命令未能送达该站，请检查网络后重新操作";
// Said once when the day's system-event file cannot be written (the path follows).
inline constexpr const char* kEventFileFailed = "系统事件文件写入失败：";

} // namespace dcs::station::commands
