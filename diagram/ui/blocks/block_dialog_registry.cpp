// The registry of the block dialogs.
#include "diagram/ui/blocks/block_dialog_registry.h"

namespace dcs::diagram {

// Keeps block dialog factories by class name and finds them by that name or by an object's
// run-time class; adding a name again replaces its entry, and an unknown name gives null.
void BlockDialogRegistry::Add(std::string className, BlockDialogFactory make, bool sendsOnline)
{
    m_entries[std::move(className)] = BlockDialogEntry{std::move(make), sendsOnline};
}

const BlockDialogEntry* BlockDialogRegistry::Find(std::string_view className) const
{
    const auto it = m_entries.find(className);
    return it == m_entries.end() ? nullptr : &it->second;
}

const BlockDialogEntry* BlockDialogRegistry::Find(const CQvObj& obj) const
{
    return Find(obj.GetRuntimeClass()->m_lpszClassName);
}

} // namespace dcs::diagram
