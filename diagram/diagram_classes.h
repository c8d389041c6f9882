// The closed set of classes that a diagram file may hold, and creation of blocks by shape.
#pragma once

#include "platform/draw/geometry.h"
#include "platform/archive/archive.h"

#include <memory>
#include <span>
#include <string_view>

namespace dcs::diagram {

class CQvObj;

struct DiagramClass {
    const CRuntimeClass* cls;
    CQvObj* (*createFromRect)(const CRect& rect); // the constructor from a rectangle
};

// The entry of one class, built with its constructor from a rectangle.
template <class T>
constexpr DiagramClass DiagramClassEntry()
{
    return {DCS_RUNTIME_CLASS(T), [](const CRect& r) -> CQvObj* { return new T(r); }};
}

// Every diagram object class: CQvObj, CQvRect, CQvLine and every block class of every block
// family (blocks/block_classes.cpp).
std::span<const DiagramClass> DiagramClasses();

// Registers every diagram object class by its stored name.
void registerDiagramClasses(ClassRegistry& registry);

// A new object of the named class built with its constructor from a rectangle; null when the
// class is not known. `more` adds the classes of further block families (e.g. the analog blocks).
std::shared_ptr<CQvObj> CreateObjectOfClass(std::string_view className, const CRect& rect,
                                            std::span<const DiagramClass> more = {});
// A new block of the kind of a drawing-tool shape (block kind table), built on the rectangle;
// null when the shape has no kind or its class is among neither these classes nor `more`.
std::shared_ptr<CQvObj> CreateBlock(int shape, const CRect& rect, std::span<const DiagramClass> more = {});

} // namespace dcs::diagram
