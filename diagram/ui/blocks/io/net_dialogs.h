// The station connectors' dialogs. CIoNetAiDlg and CIoNetDiDlg name the partner: either an output
// connector in another station's diagram (station, page, number in the page; OK looks it up in that
// station's saved diagram and takes its sequence number as the key) or an external numeric (logic)
// point of station 50 chosen from a list. CIoNetAoDlg and CIoNetDoDlg edit the input's initial value.
#pragma once

#include "diagram/blocks/common/point_binding.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_ao.h"
#include "diagram/blocks/io/io_net_di.h"
#include "diagram/blocks/io/io_net_do.h"
#include "diagram/ui/blocks/block_dialog.h"

class QRadioButton;

namespace dcs::diagram {

class CHExtListBox;

class CNetInputDlg : public CBlockDlg {
    Q_OBJECT
public:
    CNetInputDlg(const char* className, const char* caption, int listId, const CIoNetInput& block,
                 const BlockDialogContext& context, QWidget* parent);

    int m_mode = 0; // 0 another station's output connector, 1 an external point
    int m_station = 0;
    int m_partnerPage = 0;
    int m_partnerBlock = 0;
    int m_partnerKey = 0;

    // The mode buttons.
    void OnFromOtherStation();
    void OnFromExternalPoint();
    CHExtListBox* PointList() const { return m_list; }

    void Apply(CQvRect& block) const override;

protected:
    CheckResult Check() override;

private:
    void EnableForMode();
    void FillPoints();
    void OnSelchangePointList();
    void OnDblclkPointList();

    const int m_typeCode;
    std::vector<PointChoice> m_candidates;
    QLineEdit* m_stationEdit;
    QLineEdit* m_pageEdit;
    QLineEdit* m_blockEdit;
    QRadioButton* m_otherStation;
    QRadioButton* m_externalPoint;
    CHExtListBox* m_list;
    bool m_filling = false;
};

class CIoNetAiDlg : public CNetInputDlg {
public:
    CIoNetAiDlg(const CIoNetAi& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CIoNetDiDlg : public CNetInputDlg {
public:
    CIoNetDiDlg(const CIoNetDi& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CIoNetAoDlg : public CBlockDlg {
public:
    CIoNetAoDlg(const CIoNetAo& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CIoNetDoDlg : public CBlockDlg {
public:
    CIoNetDoDlg(const CIoNetDo& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
