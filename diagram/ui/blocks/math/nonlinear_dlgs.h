// The dialogs of the static nonlinear blocks: CNonLinearityDeadDlg (死区功能块),
// CNonLinearitySwitchDlg (开关功能块), CNonLinearityGearblDlg (齿轮间隙功能块),
// CNonLinearityHyloopDlg (滞环开关功能块) and CNonLinearityMagampDlg (磁放功能块): the picture of the
// characteristic with the letters of the fields, the input's value and the parameters. Their OK
// check is the block-number check alone.
#pragma once

#include "diagram/blocks/math/non_linearity_dead.h"
#include "diagram/blocks/math/non_linearity_gearbl.h"
#include "diagram/blocks/math/non_linearity_hyloop.h"
#include "diagram/blocks/math/non_linearity_magamp.h"
#include "diagram/blocks/math/non_linearity_switch.h"
#include "diagram/ui/blocks/block_pictures.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

// The picture, the pin group (the input's value, "模拟量输出:AO") and the grid of the parameters.
class CNonLinearityDlg : public CTemplateBlockDlg {
protected:
    CNonLinearityDlg(const char* className, const char* caption, const CQvRect& block,
                     const BlockDialogContext& context, QWidget* parent, QSize pictureSize, Chart chart);
    FieldGrid& Params() { return *m_params; }

private:
    FieldGrid* m_params = nullptr;
};

class CNonLinearityDeadDlg : public CNonLinearityDlg {
public:
    CNonLinearityDeadDlg(const CNonLinearityDead& block, const BlockDialogContext& context,
                         QWidget* parent = nullptr);
};

class CNonLinearitySwitchDlg : public CNonLinearityDlg {
public:
    CNonLinearitySwitchDlg(const CNonLinearitySwitch& block, const BlockDialogContext& context,
                           QWidget* parent = nullptr);
};

class CNonLinearityGearblDlg : public CNonLinearityDlg {
public:
    CNonLinearityGearblDlg(const CNonLinearityGearbl& block, const BlockDialogContext& context,
                           QWidget* parent = nullptr);
};

class CNonLinearityHyloopDlg : public CNonLinearityDlg {
public:
    CNonLinearityHyloopDlg(const CNonLinearityHyloop& block, const BlockDialogContext& context,
                           QWidget* parent = nullptr);
};

class CNonLinearityMagampDlg : public CNonLinearityDlg {
public:
    CNonLinearityMagampDlg(const CNonLinearityMagamp& block, const BlockDialogContext& context,
                           QWidget* parent = nullptr);
};

} // namespace dcs::diagram
