// The dialogs of the limit and rate blocks: CNonLinearityRangeDlg (限幅功能块) and
// CNonLinearityRatioDlg (限速功能块) show the values of their three inputs (the signal and its two
// limits); CNonLinearityRangeAlmDlg (幅值报警功能块) and CNonLinearityRatioAlmDlg (速率报警功能块) the
// input's value and the alarm's dead band and limits. Their OK check is the block-number check
// alone: the limits are not compared.
#pragma once

#include "diagram/blocks/math/non_linearity_range.h"
#include "diagram/blocks/math/non_linearity_range_alm.h"
#include "diagram/blocks/math/non_linearity_ratio.h"
#include "diagram/blocks/math/non_linearity_ratio_alm.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

// The signal and the two limits that arrive on pins 2 and 3.
class CLimiterDlg : public CTemplateBlockDlg {
protected:
    CLimiterDlg(const char* className, const char* caption, const CQvRect& block, const BlockDialogContext& context,
                QWidget* parent, const char* upperLabel, const char* lowerLabel);
};

class CNonLinearityRangeDlg : public CLimiterDlg {
public:
    CNonLinearityRangeDlg(const CNonLinearityRange& block, const BlockDialogContext& context,
                          QWidget* parent = nullptr);
};

class CNonLinearityRatioDlg : public CLimiterDlg {
public:
    CNonLinearityRatioDlg(const CNonLinearityRatio& block, const BlockDialogContext& context,
                          QWidget* parent = nullptr);
};

// The input's value, then the dead band and the two alarm limits.
class CNonLinearityAlarmDlg : public CTemplateBlockDlg {
protected:
    template <class Block>
    CNonLinearityAlarmDlg(const char* className, const char* caption, const Block& block,
                          const BlockDialogContext& context, QWidget* parent)
        : CTemplateBlockDlg(className, caption, block, context, parent)
    {
        FieldGrid& params = Pins();
        RealParam(params, "报警死区：", 1171, &Block::m_alarmBand);
        params.NextRow();
        RealParam(params, "报警上限：", 1075, &Block::m_alarmHigh);
        RealParam(params, "报警下限：", 1080, &Block::m_alarmLow);
    }

private:
    FieldGrid& Pins();
};

class CNonLinearityRangeAlmDlg : public CNonLinearityAlarmDlg {
public:
    CNonLinearityRangeAlmDlg(const CNonLinearityRangeAlm& block, const BlockDialogContext& context,
                             QWidget* parent = nullptr);
};

class CNonLinearityRatioAlmDlg : public CNonLinearityAlarmDlg {
public:
    CNonLinearityRatioAlmDlg(const CNonLinearityRatioAlm& block, const BlockDialogContext& context,
                             QWidget* parent = nullptr);
};

} // namespace dcs::diagram
