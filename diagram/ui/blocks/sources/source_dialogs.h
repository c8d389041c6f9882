// The dialogs of the source and time blocks, registered by their blocks' class names. (The text
// object's dialog is not a block dialog: EditTextObject in text_dlg.h runs it.)
#pragma once

namespace dcs::diagram {

class BlockDialogRegistry;

void RegisterSourceBlockDialogs(BlockDialogRegistry& registry);

} // namespace dcs::diagram
