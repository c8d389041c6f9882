// CDtfDlg, 离散传递函数: the discrete transfer function's gain, coefficient texts, sampling time,
// output initial value and the input's initial value, under the picture of the general formula.
// "确定" refuses a gain of 0 and a sampling time not above 0 (each putting its old value back), a
// denominator whose first value is 0 or missing, more than 20 values in a text and a numerator
// without a value; the lists it read are what the block derives its orders and coefficients from.
#pragma once

#include "diagram/blocks/logic/dtf.h"
#include "diagram/ui/blocks/logic/logic_block_dlg.h"

namespace dcs::diagram {

class CDtfDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CDtfDlg(const CDtf& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_gain = 1.0;
    std::string m_numeratorText;
    std::string m_denominatorText;
    double m_samplingTime = 1.0;
    double m_initialOutput = 0.0;
    // The lists read by the last accepted "确定"; empty before.
    DtfLists m_lists;
    void Apply(CQvRect& block) const override;

protected:
    LogicCheck CheckValues() override;
    void Remember() override;
    void PutBack(LogicField field) override;

private:
    double m_gainBefore = 1.0;
    double m_samplingTimeBefore = 1.0;
};

} // namespace dcs::diagram
