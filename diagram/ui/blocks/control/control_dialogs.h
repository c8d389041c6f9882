// The dialogs of the operator control blocks, registered by their blocks' class names.
#pragma once

namespace dcs::diagram {

class BlockDialogRegistry;

void RegisterControlBlockDialogs(BlockDialogRegistry& registry);

} // namespace dcs::diagram
