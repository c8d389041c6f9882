// The editor's picture classes.
#include "graphic_editor/doc/picture_classes.h"

#include "graphics/model/graphic_classes.h"

namespace dcs::graphics {

// Fills one registry with the drawing model's classes on the first call and returns that same
// instance afterwards.
const ClassRegistry& PictureClassRegistry()
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        registerGraphicClasses(r);
        return r;
    }();
    return registry;
}

} // namespace dcs::graphics
