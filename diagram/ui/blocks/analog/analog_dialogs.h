// The dialogs of the analog processing blocks, registered by their blocks' class names.
#pragma once

namespace dcs::diagram {

class BlockDialogRegistry;

void RegisterAnalogBlockDialogs(BlockDialogRegistry& registry);

} // namespace dcs::diagram
