// The dialogs of the page connectors (CIoInputDlg, CIoPageDiDlg name their output connector by page
// and number; CIoOutputDlg, CIoPageDoDlg edit the number only) and of the return-point connectors
// (CIoReturnAIDlg, CIoReturnInputDlg name their output end; CIoReturnAODlg, CIoReturnOutputDlg edit
// the input's initial value). A partner pair that names no output of the matching kind is refused.
#pragma once

#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/blocks/io/io_return_ai.h"
#include "diagram/blocks/io/io_return_ao.h"
#include "diagram/blocks/io/io_return_input.h"
#include "diagram/blocks/io/io_return_output.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

// An input connector's or input end's dialog: the partner's page and number.
class CPartnerDlg : public CBlockDlg {
    Q_OBJECT
public:
    CPartnerDlg(const char* className, const char* caption, const char* group, bool returnPoint, ConnectorRef partner,
                const CQvRect& block, const BlockDialogContext& context, QWidget* parent);
    int m_partnerPage = 0;
    int m_partnerBlock = 0;
    void accept() override;

protected:
    CheckResult Check() override;
    void Restore(RestoreField field) override;

private:
    const int m_typeCode;
    ConnectorRef m_before;
};

class CIoInputDlg : public CPartnerDlg {
public:
    CIoInputDlg(const CIoInput& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    void Apply(CQvRect& block) const override;
};

class CIoPageDiDlg : public CPartnerDlg {
public:
    CIoPageDiDlg(const CIoPageDi& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    void Apply(CQvRect& block) const override;
};

// The return-point input ends also take the output end's sequence number on OK.
class CIoReturnAIDlg : public CPartnerDlg {
public:
    CIoReturnAIDlg(const CIoReturnAI& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    void Apply(CQvRect& block) const override;
};

class CIoReturnInputDlg : public CPartnerDlg {
public:
    CIoReturnInputDlg(const CIoReturnInput& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    void Apply(CQvRect& block) const override;
};

class CIoOutputDlg : public CBlockDlg {
public:
    CIoOutputDlg(const CIoOutput& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CIoPageDoDlg : public CBlockDlg {
public:
    CIoPageDoDlg(const CIoPageDo& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CIoReturnAODlg : public CBlockDlg {
public:
    CIoReturnAODlg(const CIoReturnAO& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CIoReturnOutputDlg : public CBlockDlg {
public:
    CIoReturnOutputDlg(const CIoReturnOutput& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
