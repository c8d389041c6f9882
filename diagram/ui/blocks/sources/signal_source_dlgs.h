// The dialogs of the signal sources: CSourceStepDlg (阶跃信号源功能块), CSourceRampDlg
// (斜坡信号源功能块), CSourceSinDlg (正弦信号源功能块), CSourceSquewareDlg (方波信号源功能块),
// CSourceHackleDlg (锯齿波信号源功能块) and CSourceRandomDlg (随机信号源功能块): the waveform's picture,
// the enable input's value as a "0"/"1" list, and the signal's parameters. Their OK check is the
// block-number check alone; the step dialog's "帮助" opens its help topic.
#pragma once

#include "diagram/blocks/sources/source_hackle.h"
#include "diagram/blocks/sources/source_ramp.h"
#include "diagram/blocks/sources/source_random.h"
#include "diagram/blocks/sources/source_sin.h"
#include "diagram/blocks/sources/source_squeware.h"
#include "diagram/blocks/sources/source_step.h"
#include "diagram/ui/blocks/block_pictures.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

inline constexpr const char* kStepSourceHelpTopic = "DOVOhelp.chm::/阶跃信号功能块.htm";

// The waveform over the axes "t" and "Y" and the pin group: "数字量输入：" (list 1243) and
// "模拟量输出".
class CSourceDlg : public CTemplateBlockDlg {
protected:
    CSourceDlg(const char* className, const char* caption, const CQvRect& block, const BlockDialogContext& context,
               QWidget* parent, QSize pictureSize, Chart chart);
    FieldGrid& Params() { return *m_params; }

private:
    FieldGrid* m_params = nullptr;
};

class CSourceStepDlg : public CSourceDlg {
public:
    CSourceStepDlg(const CSourceStep& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CSourceRampDlg : public CSourceDlg {
public:
    CSourceRampDlg(const CSourceRamp& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CSourceSinDlg : public CSourceDlg {
public:
    CSourceSinDlg(const CSourceSin& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CSourceSquewareDlg : public CSourceDlg {
public:
    CSourceSquewareDlg(const CSourceSqueware& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CSourceHackleDlg : public CSourceDlg {
public:
    CSourceHackleDlg(const CSourceHackle& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CSourceRandomDlg : public CSourceDlg {
public:
    CSourceRandomDlg(const CSourceRandom& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
