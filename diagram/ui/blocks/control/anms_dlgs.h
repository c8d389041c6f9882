// The analog manual/auto stations' dialogs: CControlAnmsDlg (模拟手动站功能块) and
// CControlAnmsExDlg (模拟手动站优化功能模块) with the station's fifteen parameters; their input and
// output descriptions with the inputs' initial values (CAnmsIoDlg, CAnmsExIoDlg); and the
// debug-operation panel CAnmsDebugDlg that both open.
#pragma once

#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_anms_ex.h"
#include "diagram/blocks/control/control_rules.h"
#include "diagram/ui/blocks/block_dialog.h"
#include "diagram/ui/blocks/logic/description_dlg.h"

namespace dcs::diagram {

// 模拟手动站输入输出变量说明及输入初值设置: X, FF, TR, YP as reals, TS, BI, BD, MRE as lists.
class CAnmsIoDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CAnmsIoDlg(Log& log, QWidget* parent = nullptr);
};

// The same for the optimised station, with SPT and AR.
class CAnmsExIoDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CAnmsExIoDlg(Log& log, QWidget* parent = nullptr);
};

// 模拟手动站调试操作: mode, set point and output commands of a running station, the amounts
// taken from the edits when a button is pressed.
class CAnmsDebugDlg : public QDialog {
    Q_OBJECT
public:
    CAnmsDebugDlg(int typeCode, DebugKind kind, int sequence, const BlockDialogContext& context,
                  QWidget* parent = nullptr);

    double m_spIncrease = 1.0;
    double m_spDecrease = 1.0;
    double m_spDirect = 0.0;
    double m_manualIncrease = 1.0;
    double m_manualDecrease = 1.0;
    double m_outputDirect = 0.0;
};

// The parameters and buttons both stations' dialogs have.
class AnmsStationDlg : public CBlockDlg {
    Q_OBJECT
public:
    StationParams m_params;

protected:
    AnmsStationDlg(const char* className, const char* caption, const CQvRect& block, const StationParams& params,
                   DebugKind kind, const BlockDialogContext& context, QWidget* parent);
    // The description dialog of the station's pins.
    virtual std::unique_ptr<DescriptionDlg> MakeIoDialog() = 0;

private:
    int m_typeCode;
    int m_sequence;
    DebugKind m_kind;
};

class CControlAnmsDlg : public AnmsStationDlg {
    Q_OBJECT
public:
    CControlAnmsDlg(const CControlAnms& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    void Apply(CQvRect& block) const override;

protected:
    std::unique_ptr<DescriptionDlg> MakeIoDialog() override;
};

class CControlAnmsExDlg : public AnmsStationDlg {
    Q_OBJECT
public:
    CControlAnmsExDlg(const CControlAnmsEx& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    void Apply(CQvRect& block) const override;

protected:
    std::unique_ptr<DescriptionDlg> MakeIoDialog() override;
};

} // namespace dcs::diagram
