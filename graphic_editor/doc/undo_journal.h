// The picture document's undo journal: steps of records, each record an object of the picture (held
// by identity), its rectangle before the change and its type code. Kinds: 0 objects were added
// (undo removes them, redo appends them again), 1 objects were removed (undo appends them, redo
// removes them), 2 objects were moved and 3 one object was reshaped (both hand their records to
// the view, which puts the objects at the records' rectangles; the step then keeps the rectangles
// the objects had, so that stepping the other way restores them). Recording a step discards what could be redone. The journal lives in memory: it
// grows as needed and is valid for the document's life.
#pragma once

#include "graphics/model/object_list.h"

#include <memory>
#include <vector>

namespace dcs::graphics {

namespace undo_kind {
inline constexpr int kAdded = 0;
inline constexpr int kRemoved = 1;
inline constexpr int kMoved = 2;
inline constexpr int kReshaped = 3;
} // namespace undo_kind

struct UndoRecord {
    std::shared_ptr<CDraw> object;
    CRect rect;
    int typeCode = 0;
    friend bool operator==(const UndoRecord&, const UndoRecord&) = default;
};

struct UndoStep {
    int kind = 0;
    std::vector<UndoRecord> records;
};

class UndoJournal {
public:
    // Appends a step at the current position, dropping the steps beyond it.
    void Record(int kind, std::vector<UndoRecord> records);

    // What stepping back or forward did.
    enum class Result {
        Nothing,   // no step to take
        Done,      // the step was applied; Records() holds its records
        Duplicate, // an object to be appended is already in the picture: nothing changed
    };
    // Steps back over the last step, applying it to `objects`.
    Result Undo(DrawObjectList& objects);
    // Steps forward over the next step.
    Result Redo(DrawObjectList& objects);

    // The records of the last step taken by Undo or Redo.
    const std::vector<UndoRecord>& Records() const { return m_records; }
    // Steps that can be undone (the index of the next step) and redone.
    int StepCount() const { return m_stepCount; }
    int RedoDepth() const { return m_redoDepth; }
    const std::vector<UndoStep>& Steps() const { return m_steps; }

private:
    std::vector<UndoStep> m_steps;
    int m_stepCount = 0;
    int m_redoDepth = 0;
    std::vector<UndoRecord> m_records;
};

} // namespace dcs::graphics
