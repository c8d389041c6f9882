// The dialogs of the tabulated sources: CSourceRefractDlg (折线信号源功能块) and CSourceRectDlg
// (多段方波信号源功能块): the waveform's picture, the enable input's value as a "0"/"1" list and the
// table typed as two number lists, times and values. "确定" refuses lists of different lengths
// ("时间序列与输出值序列不对应！"), more than ten points ("最多有十个折点，请重新输入参数！") and
// times that do not rise ("后时刻值不能小于前时刻值，请重新输入参数！"), each with the caption
// "参数输入出错！".
#pragma once

#include "diagram/blocks/sources/source_rect.h"
#include "diagram/blocks/sources/source_refract.h"
#include "diagram/ui/blocks/block_pictures.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

// The picture and the pin group of both dialogs.
class CTabulatedSourceDlg : public CBreakpointTableDlg {
protected:
    CTabulatedSourceDlg(const char* className, const char* caption, const CQvRect& block,
                        const BlockDialogContext& context, QWidget* parent, Chart chart);
    // The area of the two lists.
    FieldGrid& Lists() { return *m_lists; }

private:
    FieldGrid* m_lists;
};

class CSourceRefractDlg : public CTabulatedSourceDlg {
public:
    CSourceRefractDlg(const CSourceRefract& block, const BlockDialogContext& context, QWidget* parent = nullptr);

private:
    // "最右侧斜率：": shown and read, kept by the dialog only.
    double m_rightSlope = 0.0;
};

class CSourceRectDlg : public CTabulatedSourceDlg {
public:
    CSourceRectDlg(const CSourceRect& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
