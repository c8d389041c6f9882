// Registration of the source and time blocks' dialogs.
#include "diagram/ui/blocks/sources/source_dialogs.h"

#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/sources/delay_pulse_dlgs.h"
#include "diagram/ui/blocks/sources/signal_source_dlgs.h"
#include "diagram/ui/blocks/sources/system_time_dlgs.h"
#include "diagram/ui/blocks/sources/tabulated_source_dlgs.h"
#include "diagram/ui/blocks/sources/time_condition_dlgs.h"
#include "diagram/ui/blocks/sources/timer_dlgs.h"

namespace dcs::diagram {

// Pairs each source and time block type with the dialog type that edits it, in the registry the
// caller supplies. A new block of this group needs its dialog's header included above and one Add
// line here. The registry is changed in place and nothing is returned.
void RegisterSourceBlockDialogs(BlockDialogRegistry& r)
{
    r.Add<CSourceStep, CSourceStepDlg>();
    r.Add<CSourceRamp, CSourceRampDlg>();
    r.Add<CSourceSin, CSourceSinDlg>();
    r.Add<CSourceSqueware, CSourceSquewareDlg>();
    r.Add<CSourceHackle, CSourceHackleDlg>();
    r.Add<CSourceRandom, CSourceRandomDlg>();
    r.Add<CSourceRefract, CSourceRefractDlg>();
    r.Add<CSourceRect, CSourceRectDlg>();
    r.Add<CTimer, CTimerDlg>();
    r.Add<CTimerEx, CTimerExDlg>();
    r.Add<CTimeTotal, CTimeTotalDlg>();
    // The four delay and pulse blocks are listed by their concrete types; their shared
    // CTimeDelayBlockDlg has a protected constructor and cannot be created on its own.
    r.Add<CTimeDelayOn, CTimeDelayOnDlg>();
    r.Add<CTimeDelayOff, CTimeDelayOffDlg>();
    r.Add<CTimePcm, CTimePcmDlg>();
    r.Add<CTimePulse, CTimePulseDlg>();
    r.Add<CTimeCond, CTimeCondDlg>();
    r.Add<CTimeMath, CTimeMathDlg>();
    r.Add<CTimeSysCur, CTimeSysCurDlg>();
    r.Add<CTimeSysCurSec, CTimeSysCurSecDlg>();
}

} // namespace dcs::diagram
