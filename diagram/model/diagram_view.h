// What diagram objects need of the view that shows them: the mapping between logical and device
// units, repainting, and the display switches. The window layer's view implements it.
#pragma once

#include "platform/draw/geometry.h"

namespace dcs::diagram {

class CQvObj;

class IDiagramView {
public:
    virtual ~IDiagramView() = default;

    // Default mapping: one logical unit per pixel, device y growing downward.
    virtual CPoint LogicalToDevice(CPoint p) const { return {p.x, -p.y}; }
    virtual CPoint DeviceToLogical(CPoint p) const { return {p.x, -p.y}; }

    // Repaints the given logical rectangle (or the object's place) on the next paint.
    virtual void InvalidateObject(const CQvObj&) {}
    // The document is about to destroy an object, or replaces all of them (null): a view lets go
    // of what it refers to.
    virtual void ObjectsRemoved(const CQvObj* /*obj*/) {}

    virtual int CurrentPage() const { return 1; }
    virtual bool IsSelected(const CQvObj*) const { return false; }
    // Online debugging shows output values and colours lines.
    virtual bool IsOnline() const { return false; }
    // "显示模块号": the computation sequence number above blocks.
    virtual bool ShowBlockNumbers() const { return true; }
    // "显示或隐藏IO点名": the tags of the bound points in the terminals.
    virtual bool ShowPointNames() const { return false; }
};

} // namespace dcs::diagram
