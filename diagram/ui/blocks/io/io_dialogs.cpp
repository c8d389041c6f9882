// Registration of the terminals' and connectors' dialogs.
#include "diagram/ui/blocks/io/io_dialogs.h"

#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/io/connector_dialogs.h"
#include "diagram/ui/blocks/io/net_dialogs.h"
#include "diagram/ui/blocks/io/terminal_dialogs.h"

namespace dcs::diagram {

// Pairs each terminal and connector block class with the dialog that edits it, all in the registry
// passed in. A block class and its dialog meet only through their line here, so a new dialog of
// this group needs its own entry.
void RegisterIoBlockDialogs(BlockDialogRegistry& r)
{
    r.Add<CIoAi, CIoAiDlg>();
    r.Add<CIoAo, CIoAoDlg>();
    r.Add<CIoDi, CIoDiDlg>();
    r.Add<CIoDo, CIoDoDlg>();
    r.Add<CIoAm, CIoAmDlg>();
    r.Add<CIoDm, CIoDmDlg>();
    r.Add<CIoTm, CIoTmDlg>();
    r.Add<CIoNetAi, CIoNetAiDlg>();
    r.Add<CIoNetDi, CIoNetDiDlg>();
    r.Add<CIoNetAo, CIoNetAoDlg>();
    r.Add<CIoNetDo, CIoNetDoDlg>();
    // Passed for the four page connectors only; the return-point connectors below use the same
    // short form of Add as the terminals.
    constexpr bool kEditorOnly = false;
    r.Add<CIoInput, CIoInputDlg>(kEditorOnly);
    r.Add<CIoPageDi, CIoPageDiDlg>(kEditorOnly);
    r.Add<CIoOutput, CIoOutputDlg>(kEditorOnly);
    r.Add<CIoPageDo, CIoPageDoDlg>(kEditorOnly);
    r.Add<CIoReturnAI, CIoReturnAIDlg>();
    r.Add<CIoReturnInput, CIoReturnInputDlg>();
    r.Add<CIoReturnAO, CIoReturnAODlg>();
    r.Add<CIoReturnOutput, CIoReturnOutputDlg>();
}

} // namespace dcs::diagram
