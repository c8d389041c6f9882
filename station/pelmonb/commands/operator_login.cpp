// PelmonB's operator login check.
#include "station/pelmonb/commands/operator_login.h"

#include "station/commands/identity_check.h"

namespace dcs::station::pelmonb {

// Passes the shared check's result code back unchanged; the user table is only read.
int CheckOperatorLogin(commands::CommandDialogs& window, const users::UserTable& users)
{
    return commands::CheckOperatorIdentity(window, users);
}

} // namespace dcs::station::pelmonb
