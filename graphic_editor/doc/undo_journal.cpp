// The undo journal.
#include "graphic_editor/doc/undo_journal.h"

#include <algorithm>
#include <unordered_set>

namespace dcs::graphics {

namespace {

void RemoveObjects(DrawObjectList& objects, const std::vector<UndoRecord>& records)
{
    std::unordered_set<const CDraw*> gone;
    for (const UndoRecord& r : records)
        gone.insert(r.object.get());
    std::erase_if(objects, [&](const std::shared_ptr<CDraw>& o) { return gone.count(o.get()) != 0; });
}

// Appends every record's object, or none when one of them is in the picture already (or twice in
// the step).
bool AppendObjects(DrawObjectList& objects, const std::vector<UndoRecord>& records)
{
    std::unordered_set<const CDraw*> present;
    present.reserve(objects.size() + records.size());
    for (const auto& o : objects)
        present.insert(o.get());
    for (const UndoRecord& r : records)
        if (!r.object || !present.insert(r.object.get()).second)
            return false;
    for (const UndoRecord& r : records)
        objects.push_back(r.object);
    return true;
}

// A move or reshape step keeps the rectangles the objects have now in place of those it hands
// out, so that stepping the other way puts them back.
void KeepCurrentRects(UndoStep& step)
{
    if (step.kind != undo_kind::kMoved && step.kind != undo_kind::kReshaped)
        return;
    for (UndoRecord& r : step.records)
        if (r.object)
            r.rect = r.object->position;
}

} // namespace

void UndoJournal::Record(int kind, std::vector<UndoRecord> records)
{
    m_redoDepth = 0;
    m_steps.resize(static_cast<std::size_t>(m_stepCount));
    m_steps.push_back(UndoStep{kind, std::move(records)});
    ++m_stepCount;
}

UndoJournal::Result UndoJournal::Undo(DrawObjectList& objects)
{
    if (m_stepCount <= 0)
        return Result::Nothing;
    UndoStep& step = m_steps[static_cast<std::size_t>(m_stepCount - 1)];
    if (step.kind == undo_kind::kRemoved) {
        if (!AppendObjects(objects, step.records))
            return Result::Duplicate;
    } else if (step.kind == undo_kind::kAdded) {
        RemoveObjects(objects, step.records);
    }
    m_records = step.records;
    KeepCurrentRects(step);
    --m_stepCount;
    ++m_redoDepth;
    return Result::Done;
}

UndoJournal::Result UndoJournal::Redo(DrawObjectList& objects)
{
    if (m_redoDepth <= 0 || m_stepCount >= static_cast<int>(m_steps.size()))
        return Result::Nothing;
    UndoStep& step = m_steps[static_cast<std::size_t>(m_stepCount)];
    if (step.kind == undo_kind::kAdded) {
        if (!AppendObjects(objects, step.records))
            return Result::Duplicate;
    } else if (step.kind == undo_kind::kRemoved) {
        RemoveObjects(objects, step.records);
    }
    m_records = step.records;
    KeepCurrentRects(step);
    ++m_stepCount;
    --m_redoDepth;
    return Result::Done;
}

} // namespace dcs::graphics
