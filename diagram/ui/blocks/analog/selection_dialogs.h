// The dialogs of the analog and digital selection blocks: the values of their unconnected inputs
// beside the texts that explain the selection, and the switching rates of the two analog switches.
#pragma once

#include "diagram/blocks/analog/choice_dg2of3.h"
#include "diagram/blocks/analog/choice_disel.h"
#include "diagram/blocks/analog/choice_dosel.h"
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/analog/choice_insel.h"
#include "diagram/blocks/analog/choice_low.h"
#include "diagram/blocks/analog/choice_max.h"
#include "diagram/blocks/analog/choice_med.h"
#include "diagram/blocks/analog/choice_min.h"
#include "diagram/blocks/analog/choice_opsel.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

// One line of a selection dialog's group box: a text, an analog or digital input's value control
// (a digital one with or without an edit field), or the end of a row.
struct SelectionItem {
    enum Kind { Text, Analog, Digital, DigitalWithEdit, RowEnd } kind;
    const char* label = "";
    int id = 0;
    int input = 0; // analog or digital input, from 0
};

class CSelectionDlg : public CBlockDlg {
    Q_OBJECT
public:
    CSelectionDlg(const char* className, const char* caption, const char* group,
                  std::initializer_list<SelectionItem> items, const CQvRect& block, const BlockDialogContext& context,
                  QWidget* parent);
};

class CChoiceInselDlg : public CSelectionDlg {
    Q_OBJECT
public:
    CChoiceInselDlg(const CChoiceInsel& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_rateAi1ToAi2 = 0.0;
    double m_rateAi2ToAi1 = 0.0;
    void Apply(CQvRect& block) const override;
};

class CChoiceOpselDlg : public CSelectionDlg {
    Q_OBJECT
public:
    CChoiceOpselDlg(const CChoiceOpsel& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_switchRate = 0.0;
    void Apply(CQvRect& block) const override;
};

#define DCS_SELECTION_DIALOG(Dlg, Block)                                                           \
    class Dlg : public CSelectionDlg {                                                             \
    public:                                                                                        \
        Dlg(const Block& block, const BlockDialogContext& context, QWidget* parent = nullptr);     \
    };

DCS_SELECTION_DIALOG(CChoiceMedDlg, CChoiceMed)
DCS_SELECTION_DIALOG(CChoiceMaxDlg, CChoiceMax)
DCS_SELECTION_DIALOG(CChoiceMinDlg, CChoiceMin)
DCS_SELECTION_DIALOG(CChoiceHiDlg, CChoiceHi)
DCS_SELECTION_DIALOG(CChoiceLowDlg, CChoiceLow)
DCS_SELECTION_DIALOG(CChoiceDiselDlg, CChoiceDisel)
DCS_SELECTION_DIALOG(CChoiceDoselDlg, CChoiceDosel)
DCS_SELECTION_DIALOG(CChoiceDg2of3Dlg, CChoiceDg2of3)

#undef DCS_SELECTION_DIALOG

} // namespace dcs::diagram
