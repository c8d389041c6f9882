// Registration of the math and nonlinear blocks' dialogs.
#include "diagram/ui/blocks/math/math_dialogs.h"

#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/math/arithmetic_dlgs.h"
#include "diagram/ui/blocks/math/limit_rate_dlgs.h"
#include "diagram/ui/blocks/math/line_dlg.h"
#include "diagram/ui/blocks/math/nonlinear_dlgs.h"
#include "diagram/ui/blocks/math/trig_polynomial_dlgs.h"
#include "diagram/ui/blocks/math/unary_function_dlgs.h"

namespace dcs::diagram {

// Ties each math and nonlinear block class to the dialog class that edits it, by one Add call per
// pair in the given registry. The pairing must be exact, because a dialog's constructor takes its
// own block type and edits that type's members. A new block in this group needs its dialog's
// header included above and a line here.
void RegisterMathBlockDialogs(BlockDialogRegistry& r)
{
    r.Add<CMathAdd, CMathAddDlg>();
    r.Add<CMathSub, CMathSubDlg>();
    r.Add<CMathMult, CMathMultDlg>();
    r.Add<CMathDiv, CMathDivDlg>();
    r.Add<CMathAbs, CMathAbsDlg>();
    r.Add<CMathSqrt, CMathSqrtDlg>();
    r.Add<CMathExp, CMathExpDlg>();
    r.Add<CMathPower, CMathPowerDlg>();
    r.Add<CMathNl, CMathNlDlg>();
    r.Add<CMathSin, CMathSinDlg>();
    r.Add<CMathAsin, CMathAsinDlg>();
    r.Add<CMathMaths, CMathMathsDlg>();
    // The five dialogs from here to Magamp share the base CNonLinearityDlg, yet each is registered
    // under its own block.
    r.Add<CNonLinearityDead, CNonLinearityDeadDlg>();
    r.Add<CNonLinearitySwitch, CNonLinearitySwitchDlg>();
    r.Add<CNonLinearityGearbl, CNonLinearityGearblDlg>();
    r.Add<CNonLinearityHyloop, CNonLinearityHyloopDlg>();
    r.Add<CNonLinearityMagamp, CNonLinearityMagampDlg>();
    r.Add<CNonLinearityLine, CNonLinearityLineDlg>();
    // Only the concrete classes are listed: CLimiterDlg and CNonLinearityAlarmDlg, the bases of
    // these four, have protected constructors and can't be created on their own.
    r.Add<CNonLinearityRange, CNonLinearityRangeDlg>();
    r.Add<CNonLinearityRatio, CNonLinearityRatioDlg>();
    r.Add<CNonLinearityRangeAlm, CNonLinearityRangeAlmDlg>();
    r.Add<CNonLinearityRatioAlm, CNonLinearityRatioAlmDlg>();
}

} // namespace dcs::diagram
