// The dialogs of the terminals and connectors, registered by their blocks' class names (the page
// connectors' dialogs send nothing online).
#pragma once

namespace dcs::diagram {

class BlockDialogRegistry;

void RegisterIoBlockDialogs(BlockDialogRegistry& registry);

} // namespace dcs::diagram
