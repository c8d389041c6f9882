// CheckOperatorLogin: PelmonB's name for the operator identity check of the command road, asked by
// the picture view and by pop-up action window B with the window's own boxes and keypad.
#pragma once

#include "platform/users/user_table.h"
#include "station/commands/command_dialogs.h"

namespace dcs::station::pelmonb {

// 1 when a pair of the user table was typed whose user may operate (rights word 5 of 2 or more);
// -1 after Cancel on either keypad (no message), after a matching pair of a user who may not
// operate ("权限不够，不能操作!"), or after the 100th wrong pair ("注册失败，退出"). The current operator
// and rights stay as they are.
int CheckOperatorLogin(commands::CommandDialogs& window, const users::UserTable& users);

} // namespace dcs::station::pelmonb
