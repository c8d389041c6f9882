// The dialogs of the logic and dynamic blocks, registered by their blocks' class names.
#pragma once

namespace dcs::diagram {

class BlockDialogRegistry;

void RegisterLogicBlockDialogs(BlockDialogRegistry& registry);

} // namespace dcs::diagram
