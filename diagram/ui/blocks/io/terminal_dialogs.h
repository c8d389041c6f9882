// The dialogs of the point terminals (CIoAiDlg, CIoAoDlg, CIoDiDlg, CIoDoDlg) and of the value
// terminals (CIoAmDlg, CIoDmDlg, CIoTmDlg): the station's points of the terminal's list as "tag, ten
// blanks, description", without those that other terminals of the kind (and, for the numeric and
// logic terminals, control blocks) bind; a chosen entry binds the terminal, a double click on the
// bound entry unbinds it; the initial value of an output terminal's input. OK refuses a point that
// another terminal of the kind binds (back to the point the dialog opened with) and, for the output
// and value terminals, no point at all.
#pragma once

#include "diagram/blocks/common/point_binding.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_di.h"
#include "diagram/blocks/io/io_dm.h"
#include "diagram/blocks/io/io_do.h"
#include "diagram/blocks/io/io_tm.h"
#include "diagram/ui/blocks/block_dialog.h"

class QListWidget;

namespace dcs::diagram {

class CTerminalDlg : public CBlockDlg {
    Q_OBJECT
public:
    // `listId` and `listTitle`: the point list and its group; `initialValue`: the label of the
    // input's initial value (none for the input terminals).
    CTerminalDlg(const char* className, const char* caption, int listId, const char* listTitle,
                 const char* initialValue, const CIoTerminal& block, const BlockDialogContext& context,
                 QWidget* parent);

    int m_pointNumber = 0;
    std::string m_pointName;
    // The point kind (the analog input terminal's list: 0 AI, 1 RT, 2 TC).
    int m_kind = 0;
    QListWidget* PointList() const { return m_list; }

    void Apply(CQvRect& block) const override;

protected:
    CheckResult Check() override;
    void Restore(RestoreField field) override;
    // Fills the table from the station's points of the current kind and the list from `entries`.
    void Fill(const std::vector<PointChoice>& entries);
    // The station's points of the current kind (list order, at most 1000).
    std::vector<PointChoice> StationPointsOfKind() const;
    // Selects the entry of the bound point and takes its tag (nothing when no record has the number).
    void SelectBound();

    const int m_typeCode;

private:
    void OnSelchangePointList();
    void OnDblclkPointList();

    const CQvObj* m_self;
    int m_pointAtOpening = 0;
    std::string m_nameAtOpening;
    std::vector<PointChoice> m_table;
    QListWidget* m_list;
    bool m_filling = false;
};

class CIoAiDlg : public CTerminalDlg {
    Q_OBJECT
public:
    CIoAiDlg(const CIoAi& block, const BlockDialogContext& context, QWidget* parent = nullptr);

    // A kind button: the point is unbound when the kind changes, and every station point of the
    // kind is offered.
    void OnKind(int kind);
};

#define DCS_TERMINAL_DIALOG(Dlg, Block)                                                        \
    class Dlg : public CTerminalDlg {                                                          \
    public:                                                                                    \
        Dlg(const Block& block, const BlockDialogContext& context, QWidget* parent = nullptr); \
    };

DCS_TERMINAL_DIALOG(CIoAoDlg, CIoAo)
DCS_TERMINAL_DIALOG(CIoDiDlg, CIoDi)
DCS_TERMINAL_DIALOG(CIoDoDlg, CIoDo)
DCS_TERMINAL_DIALOG(CIoAmDlg, CIoAm)
DCS_TERMINAL_DIALOG(CIoDmDlg, CIoDm)
DCS_TERMINAL_DIALOG(CIoTmDlg, CIoTm)

#undef DCS_TERMINAL_DIALOG

} // namespace dcs::diagram
