// Grabbing a window with its title bar.
#include "tools/render_windows/render.h"

#include "platform/ui/window_picture.h"

namespace dcs::render {

QImage framed(QWidget& window) { return ui::windowPicture(window); }

} // namespace dcs::render
