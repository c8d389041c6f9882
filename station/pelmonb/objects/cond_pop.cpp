// PelmonB's conditional pop-up: its opening rule.
#include "station/pelmonb/objects/cond_pop.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CCondPopDlg, &station::CCondPopDlg::classCRuntime, 1)

bool ShouldOpen(int previous, int current, int trigger, int opened)
{
    return current != previous && current == trigger && opened == 0;
}

} // namespace dcs::station::pelmonb
