// Registration of the logic and dynamic blocks' dialogs.
#include "diagram/ui/blocks/logic/logic_dialogs.h"

#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/logic/compare_dlgs.h"
#include "diagram/ui/blocks/logic/dtf_dlg.h"
#include "diagram/ui/blocks/logic/dynamic_dlgs.h"
#include "diagram/ui/blocks/logic/gate_dlgs.h"
#include "diagram/ui/blocks/logic/timer_adder_dlgs.h"
#include "diagram/ui/blocks/logic/trigger_dlgs.h"

namespace dcs::diagram {

void RegisterLogicBlockDialogs(BlockDialogRegistry& r)
{
    r.Add<CLogicAnd, CLogicAndDlg>();
    r.Add<CLogicOr, CLogicOrDlg>();
    r.Add<CLogicNot, CLogicNotDlg>();
    r.Add<CLogicXor, CLogicXorDlg>();
    r.Add<CLogicSign, CLogicSignDlg>();
    r.Add<CLogicRstrig, CLogicRstrigDlg>();
    r.Add<CLogicDtrig, CLogicDtrigDlg>();
    r.Add<CLogicCount, CLogicCountDlg>();
    r.Add<CLogicComp, CLogicCompDlg>();
    r.Add<CLogicAlm, CLogicAlmDlg>();
    r.Add<CLogicDpqc, CLogicDpqcDlg>();
    r.Add<CDelay, CDelayDlg>();
    r.Add<CDiff, CDiffDlg>();
    r.Add<CInteg, CIntegDlg>();
    r.Add<CDtf, CDtfDlg>();
    r.Add<CCycTimer, CCycTimerDlg>();
    r.Add<CLinearityDgsum, CLinearityDgsumDlg>();
}

} // namespace dcs::diagram
