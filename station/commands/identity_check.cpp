// The operator identity check.
#include "station/commands/identity_check.h"

#include "station/commands/command_dialogs.h"
#include "station/core/station_startup.h"

namespace dcs::station::commands {

// Asks for a user number and then a password, and repeats the pair until it matches a table entry,
// the operator cancels or the tries run out. The rights are looked at only after a match, so a
// wrong pair never shows whether the user may operate.
int CheckOperatorIdentity(CommandDialogs& dialogs, const users::UserTable& users)
{
    for (int tries = 1;; ++tries) {
        dialogs.Message(kEnterUserNumber);
        const auto user = dialogs.NumericKeypad({});
        if (!user)
            return kIdentityRefusedResult;
        dialogs.Message(kEnterPassword);
        const auto password = dialogs.PasswordKeypad();
        if (!password)
            return kIdentityRefusedResult;
        // Every entry is compared, so that the time taken does not tell where a match lies.
        const users::UserRecord* matched = nullptr;
        for (const users::UserRecord& u : users.users) {
            // Both comparisons run before they are combined, so a wrong number does not skip the
            // password comparison.
            const bool nameMatches = u.NameIs(*user);
            const bool passwordMatches = u.PasswordMatches(*password);
            if (nameMatches && passwordMatches && !matched)
                matched = &u;
        }
        if (matched) {
            if (matched->rights()[kOperatorLevelWord] >= kOperatingLevel)
                return kIdentityConfirmedResult;
            dialogs.Message(kRightsTooLow);
            return kIdentityRefusedResult;
        }
        // tries starts at 1, so the 100th wrong pair ends the check with kLogonFailed instead of
        // kWrongPassword.
        if (tries >= kIdentityTries) {
            dialogs.Message(kLogonFailed);
            return kIdentityRefusedResult;
        }
        dialogs.Message(kWrongPassword);
    }
}

} // namespace dcs::station::commands
