// The classes Graphic reads and writes in pictures, by stored name: the drawing model's classes and,
// as they come, the editor's dynamic objects.
#pragma once

#include "platform/archive/archive.h"

namespace dcs::graphics {

const ClassRegistry& PictureClassRegistry();

} // namespace dcs::graphics
