// What Dovo makes of the logged-on user's rights word.
#include "diagram/ui/core/user_rights.h"

namespace dcs::diagram {

RightsUse UseOfRights(std::int32_t rights)
{
    if (rights == 0)
        return RightsUse::Refused;
    return rights == kEditRights ? RightsUse::Edit : RightsUse::View;
}

} // namespace dcs::diagram
