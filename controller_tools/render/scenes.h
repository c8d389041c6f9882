// The pictures of the controller management tools' windows.
#pragma once

#include "tools/render_windows/render.h"

#include <vector>

namespace dcs::controller_tools {

std::vector<render::Scene> scenes();

} // namespace dcs::controller_tools
