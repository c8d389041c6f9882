// The picture object classes by stored name: the drawing model's classes for the object archive,
// and creation by class name. The operator stations add their own classes to a registry made
// here (a class added under a name already present replaces it).
#pragma once

#include "graphics/model/draw_object.h"

#include <memory>
#include <span>
#include <string_view>

namespace dcs::graphics {

// CDraw and every class of the drawing model.
std::span<const CRuntimeClass* const> GraphicClasses();

// Registers every class of GraphicClasses by its stored name.
void registerGraphicClasses(ClassRegistry& registry);
// A registry of the drawing model's classes alone.
const ClassRegistry& graphicClassRegistry();

// A new object of the named class built by its creation function; null when the registry does not
// hold the name or the class is no picture object.
std::unique_ptr<CDraw> CreateGraphicObject(std::string_view className,
                                           const ClassRegistry& registry = graphicClassRegistry());

} // namespace dcs::graphics
