// The set of diagram classes and creation of objects by class name or by shape.
#include "diagram/model/diagram_classes.h"

#include "diagram/model/block_kinds.h"
#include "diagram/model/qv_line.h"
#include "diagram/model/qv_rect.h"

#include <algorithm>
#include <vector>

namespace dcs::diagram {

namespace {

// The list and the registry are filled together in Add, so a class that can be created by name
// here is also known to an archive that reads objects with this registry.
struct ClassSet {
    std::vector<DiagramClass> list;
    ClassRegistry registry;

    ClassSet()
    {
        const DiagramClass own[] = {DiagramClassEntry<CQvObj>(), DiagramClassEntry<CQvRect>(),
                                    DiagramClassEntry<CQvLine>()};
        Add(own);
    }
    void Add(std::span<const DiagramClass> classes)
    {
        for (const DiagramClass& c : classes) {
            // Classes are compared by their CRuntimeClass pointer, not by name. The first entry
            // stays, so adding a block family twice changes nothing.
            if (std::any_of(list.begin(), list.end(), [&](const DiagramClass& e) { return e.cls == c.cls; }))
                continue;
            list.push_back(c);
            registry.add(c.cls);
        }
    }
};

ClassSet& classSet()
{
    // Built on the first call with the model's own classes already in it, so AddDiagramClasses
    // needs no earlier set-up.
    static ClassSet set;
    return set;
}

} // namespace

void AddDiagramClasses(std::span<const DiagramClass> classes) { classSet().Add(classes); }

// The span looks into the vector, which may move when classes are added: fetch it again after
// AddDiagramClasses.
std::span<const DiagramClass> DiagramClasses() { return classSet().list; }

const ClassRegistry& DiagramClassRegistry() { return classSet().registry; }

void registerDiagramClasses(ClassRegistry& registry)
{
    for (const DiagramClass& c : DiagramClasses())
        registry.add(c.cls);
}

std::shared_ptr<CQvObj> CreateObjectOfClass(std::string_view className, const CRect& rect,
                                            std::span<const DiagramClass> more)
{
    // The set is searched before `more`, so its entry wins when both hold the name.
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
