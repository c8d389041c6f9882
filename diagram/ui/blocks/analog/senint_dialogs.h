// CControl2SenintDlg (两个变送器整合功能块) and CControl3SenintDlg (三个变送器整合功能块): the
// transmitters' input values, the work mode, the output mode in automatic, the alarm deviation and
// its dead band and the output's safe value.
#pragma once

#include "diagram/blocks/analog/control2_senint.h"
#include "diagram/blocks/analog/control3_senint.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class CSenintDlg : public CBlockDlg {
    Q_OBJECT
public:
    CSenintDlg(const char* className, const char* caption, int transmitters, const CQvRect& block,
               const SenintSettings& settings, const BlockDialogContext& context, QWidget* parent);
    SenintSettings m_settings;
    void Apply(CQvRect& block) const override;
};

class CControl2SenintDlg : public CSenintDlg {
public:
    CControl2SenintDlg(const CControl2Senint& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CControl3SenintDlg : public CSenintDlg {
public:
    CControl3SenintDlg(const CControl3Senint& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
