// The operator identity check of a command that asks for it (both stations use this one): a user
// number and a password typed on the numeric keypad, compared with the user table. A matching
// pair confirms only when that user's own operator level (rights word 5) allows operating.
#pragma once

#include "platform/users/user_table.h"

namespace dcs::station::commands {

class CommandDialogs;

inline constexpr int kIdentityConfirmedResult = 1;
inline constexpr int kIdentityRefusedResult = -1;
inline constexpr int kIdentityTries = 100;
// The lowest operator level that may operate.
inline constexpr std::int32_t kOperatingLevel = 2;

// 1 when confirmed; -1 after Cancel on either keypad, after a matching pair of a user whose
// rights do not allow operating ("权限不够，不能操作!"), or after 100 wrong pairs ("注册失败，退出").
// Passwords are compared in constant time and are never shown or logged.
int CheckOperatorIdentity(CommandDialogs& dialogs, const users::UserTable& users);

} // namespace dcs::station::commands
