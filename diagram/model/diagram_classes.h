// The classes that a diagram file may hold: the model's own (CQvObj, CQvRect, CQvLine) and the
// block classes added by the block families, and creation of objects by class name or by shape.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/geometry.h"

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

// Adds classes to the set that documents load with (a class already there is passed over).
// Called at start-up, before documents are loaded: RegisterBlockClasses adds every block family.
void AddDiagramClasses(std::span<const DiagramClass> classes);

// Every class of the set: CQvObj, CQvRect, CQvLine, then the classes added, in the order added.
std::span<const DiagramClass> DiagramClasses();
// The same as an archive registry (what CDovoDoc::Classes gives).
const ClassRegistry& DiagramClassRegistry();

// Registers every class of the set by its stored name.
void registerDiagramClasses(ClassRegistry& registry);

// A new object of the named class built with its constructor from a rectangle; null when the
// class is neither in the set nor among `more`.
std::shared_ptr<CQvObj> CreateObjectOfClass(std::string_view className, const CRect& rect,
                                            std::span<const DiagramClass> more = {});
// A new block of the kind of a drawing-tool shape (block kind table), built on the rectangle;
// null when the shape has no kind or its class is among neither the set nor `more`.
std::shared_ptr<CQvObj> CreateBlock(int shape, const CRect& rect, std::span<const DiagramClass> more = {});

} // namespace dcs::diagram
