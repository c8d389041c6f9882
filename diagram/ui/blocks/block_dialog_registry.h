// Which dialog edits which block class. The block classes live in the core libraries without
// windows, so the dialogs register here by the block's run-time class name (the name stored in
// the diagram file). Each family registers its dialogs in one function (RegisterAnalogBlockDialogs,
// RegisterIoBlockDialogs, ...); BlockDialogs() holds every family's.
#pragma once

#include "diagram/ui/blocks/block_dialog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace dcs::diagram {

using BlockDialogFactory =
    std::function<std::unique_ptr<CBlockDlg>(CQvRect& block, const BlockDialogContext& context, QWidget* parent)>;

struct BlockDialogEntry {
    BlockDialogFactory make;
    // Whether "确定" online sends the block's parameters to the controller (the page connectors
    // exist in the editor only and send nothing).
    bool sendsOnline = true;
};

class BlockDialogRegistry {
public:
    void Add(std::string className, BlockDialogFactory make, bool sendsOnline = true);
    // `Dialog` is built from (Block&, const BlockDialogContext&, QWidget* parent).
    template <class Block, class Dialog>
    void Add(bool sendsOnline = true)
    {
        Add(Block::classCRuntime.m_lpszClassName,
            [](CQvRect& block, const BlockDialogContext& context, QWidget* parent) -> std::unique_ptr<CBlockDlg> {
                return std::make_unique<Dialog>(static_cast<Block&>(block), context, parent);
            },
            sendsOnline);
    }

    // The entry of the object's class; null when it has no dialog.
    const BlockDialogEntry* Find(const CQvObj& obj) const;
    const BlockDialogEntry* Find(std::string_view className) const;
    std::size_t Size() const { return m_entries.size(); }

private:
    std::map<std::string, BlockDialogEntry, std::less<>> m_entries;
};

// The dialogs of every block family.
const BlockDialogRegistry& BlockDialogs();

} // namespace dcs::diagram
