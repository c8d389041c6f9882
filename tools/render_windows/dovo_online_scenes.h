// Pictures of Dovo's online windows, on the session of the other Dovo pictures.
#pragma once

#include "tools/render_windows/render.h"

#include <functional>

namespace dcs::diagram {
class CDovoApp;
}

namespace dcs::render {

// `app` gives the Dovo started on the sample project's station 1 (null when it did not start).
std::vector<Scene> dovoOnlineScenes(std::function<diagram::CDovoApp*()> app);

} // namespace dcs::render
