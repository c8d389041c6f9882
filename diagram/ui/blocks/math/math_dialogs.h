// The dialogs of the math and nonlinear blocks, registered by their blocks' class names.
#pragma once

namespace dcs::diagram {

class BlockDialogRegistry;

void RegisterMathBlockDialogs(BlockDialogRegistry& registry);

} // namespace dcs::diagram
