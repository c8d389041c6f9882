// A block's properties: dialog, write-back, online change.
#include "diagram/ui/blocks/block_properties.h"

namespace dcs::diagram {

BlockEditOutcome EditBlockProperties(CQvObj& obj, const BlockEditServices& s, IDiagramView* view,
                                     const BlockDialogRegistry& registry)
{
    BlockEditOutcome out;
    auto* block = dynamic_cast<CQvRect*>(&obj);
    const BlockDialogEntry* entry = block ? registry.Find(obj) : nullptr;
    if (!entry) {
        obj.EditProperties(view);
        return out;
    }
    const std::unique_ptr<CBlockDlg> dialog = entry->make(*block, s.context, s.parent);
    if (dialog->exec() != QDialog::Accepted) {
        out.result = BlockEditOutcome::Result::Cancelled;
        return out;
    }
    dialog->Apply(*block);
    out.result = BlockEditOutcome::Result::Applied;
    if (entry->sendsOnline && s.link)
        out.change = CommitParameterChange(*s.link, s.context.Station(), *block, s.online, view);
    else
        block->CQvObj::EditProperties(view);
    return out;
}

} // namespace dcs::diagram
