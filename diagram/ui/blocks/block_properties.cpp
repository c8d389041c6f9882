// A block's properties: dialog, write-back, online change.
#include "diagram/ui/blocks/block_properties.h"

#include "diagram/ui/blocks/sources/text_dlg.h"

namespace dcs::diagram {

BlockEditOutcome EditBlockProperties(CQvObj& obj, const BlockEditServices& s, IDiagramView* view,
                                     const BlockDialogRegistry& registry)
{
    BlockEditOutcome out;
    // A text object has a dialog of its own and takes no part in the online change.
    if (auto* text = dynamic_cast<CText*>(&obj)) {
        out.result = EditTextObject(*text, view, s.parent) ? BlockEditOutcome::Result::Applied
                                                           : BlockEditOutcome::Result::Cancelled;
        return out;
    }
    auto* block = dynamic_cast<CQvRect*>(&obj);
    const BlockDialogEntry* entry = block ? registry.Find(obj) : nullptr;
    if (!entry) {
        obj.EditProperties(view);
        return out;
    }
    BlockDialogContext context = s.context;
    context.link = s.link;
    const std::unique_ptr<CBlockDlg> dialog = entry->make(*block, context, s.parent);
    if (dialog->exec() != QDialog::Accepted) {
        out.result = BlockEditOutcome::Result::Cancelled;
        return out;
    }
    dialog->Apply(*block);
    out.result = BlockEditOutcome::Result::Applied;
    // Whether the editor still debugs is asked now: debugging may have ended while the dialog was open.
    if (entry->sendsOnline && s.link)
        out.change = CommitParameterChange(*s.link, context.Station(), *block, context.Online(), view);
    else
        block->CQvObj::EditProperties(view);
    return out;
}

} // namespace dcs::diagram
