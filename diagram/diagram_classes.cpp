/*
 * Turns the class list into registry entries and new objects; a shape number is first translated
 * to a class name through the block kind table.
 */
#include "diagram/diagram_classes.h"

#include "diagram/block_kinds.h"
#include "diagram/qv_obj.h"

namespace dcs::diagram {

void registerDiagramClasses(ClassRegistry& registry)
{
    for (const DiagramClass& c : DiagramClasses())
        registry.add(c.cls);
}

std::shared_ptr<CQvObj> CreateObjectOfClass(std::string_view className, const CRect& rect,
                                            std::span<const DiagramClass> more)
{
    // The built-in list is searched first, so an entry in `more` cannot replace a class of the
    // same name.
    for (auto list : {DiagramClasses(), more})
        for (const DiagramClass& c : list)
            if (className == c.cls->m_lpszClassName)
                return std::shared_ptr<CQvObj>(c.createFromRect(rect));
    return nullptr;
}

std::shared_ptr<CQvObj> CreateBlock(int shape, const CRect& rect, std::span<const DiagramClass> more)
{
    const BlockKind* kind = KindByShape(shape);
    return kind ? CreateObjectOfClass(kind->className, rect, more) : nullptr;
}

} // namespace dcs::diagram
