// SelectionEditor: picking, moving, reshaping, area selection, keys and double clicks.
#include "graphic_editor/doc/selection_editor.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"

#include <algorithm>
#include <unordered_set>

namespace dcs::graphics {

namespace {

// Handles above this number (vertices of long polylines) cannot be dragged.
constexpr int kMaxDraggedHandle = 20;
// An area narrower or lower than this selects nothing.
constexpr int kLeastArea = 5;

// Touching edges count as inside. Both rectangles must have left <= right and top <= bottom, or
// the comparison means nothing.
bool Inside(const CRect& r, const CRect& area)
{
    return r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom;
}

} // namespace

SelectionEditor::SelectionEditor(CGraphicDoc& doc) : GraphicEditor(doc) {}

// Walks the list from its end, so where objects overlap the one later in the list is picked.
// Returns null when the point hits nothing.
std::shared_ptr<CDraw> SelectionEditor::HitObject(CPoint p) const
{
    const DrawObjectList& objects = GetDocument().GetObjectList();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->HitTest(p.x, p.y))
            return *it;
    return nullptr;
}

// Finds the button that an arrow lies on, for SelectToolDoubleClick. The button counts only when
// it is the next object hit below the arrow and lies wholly within the arrow's rectangle.
std::shared_ptr<CDraw> SelectionEditor::ButtonUnderArrow(const std::shared_ptr<CDraw>& hit, CPoint p) const
{
    if (!hit || hit->typeCode != type_code::CPointer)
        return nullptr;
    const DrawObjectList& objects = GetDocument().GetObjectList();
    auto it = std::find(objects.rbegin(), objects.rend(), hit);
    if (it == objects.rend())
        return nullptr;
    // Normalized because Inside needs ordered edges, which a position does not promise.
    const CRect arrow = NormalizeRect(hit->position);
    // Starts one place below the arrow. Objects that the point misses are passed over, and the
    // first one hit decides the result.
    for (++it; it != objects.rend(); ++it) {
        if (!(*it)->HitTest(p.x, p.y))
            continue;
        // Only the object right under the pointer counts.
        if ((*it)->typeCode == type_code::CQVButton && Inside(arrow, NormalizeRect((*it)->position)))
            return *it;
        return nullptr;
    }
    return nullptr;
}

// m_currentObject is a plain pointer, while undo records and the selection need the shared one.
// The selection is searched too, because it may still hold an object that is no longer in the
// picture.
std::shared_ptr<CDraw> SelectionEditor::SharedOf(const CDraw* object) const
{
    for (const auto& o : GetDocument().GetObjectList())
        if (o.get() == object)
            return o;
    for (const auto& o : m_selection)
        if (o.get() == object)
            return o;
    return nullptr;
}

bool SelectionEditor::InSelection(const CDraw* object) const
{
    return std::ranges::any_of(m_selection, [&](const auto& o) { return o.get() == object; });
}

// Must run after each change of the selection or of its objects' places, since m_selectionRect is
// a stored copy.
void SelectionEditor::RecomputeSelectionRect()
{
    std::vector<CRect> rects;
    rects.reserve(m_selection.size());
    // BeginMove returns the object's rectangle but also sets the grab point, so this must not run
    // between the grab and the MoveTo of a single object's drag.
    for (const auto& o : m_selection)
        rects.push_back(o->BeginMove(0, 0));
    m_selectionRect = SelectionBounds(rects);
}

// Resets only the marks on the picture's objects. m_currentObject and m_selection stay as they
// are, so the caller must set them to match.
void SelectionEditor::ClearSelectedFlags()
{
    for (const auto& o : GetDocument().GetObjectList())
        if (o->selected) {
            o->selected = 0;
            InvalidateObject(*o);
        }
}

// Takes down each object's rectangle and type code as they are now. For a move or a reshaping it
// must therefore be called before the object changes.
void SelectionEditor::Record(int kind, const std::vector<std::shared_ptr<CDraw>>& objects)
{
    std::vector<UndoRecord> records;
    records.reserve(objects.size());
    for (const auto& o : objects)
        records.push_back(UndoRecord{o, o->BeginMove(0, 0), o->typeCode});
    GetDocument().RecordUndo(kind, std::move(records));
}

void SelectionEditor::InvalidateGrown(const CDraw& object, int by)
{
    InvalidateLogical(InflateRect(object.position, by, by));
}

// The rectangle that BeginMove gives and the one the object itself yields can differ, so both
// areas are returned. They are values and stay valid as the old place after the object has
// changed.
std::array<CRect, 2> SelectionEditor::PaintedAreas(CDraw& object)
{
    const CRect own = object.BeginMove(0, 0);
    return {InvalidRectOf(own, object.typeCode), InvalidRectOf(object)};
}

// Switches the tool for the length of one drag; SelectToolUp picks the objects and goes back to
// the select tool. There is no current object meanwhile, as the result may be several objects.
void SelectionEditor::StartAreaSelection(CPoint p)
{
    m_tool = tool::kAreaSelect;
    m_currentObject = nullptr;
    m_areaStart = p;
    m_areaEnd = p;
    SetCapture();
    FeedbackChanged();
}

// Decides what the press starts. On the current object it drags a handle or the object, on a
// member of the selection it drags the whole selection, on another object it makes that one
// current, and on empty ground it starts an area selection. With Shift it only toggles one object.
// Objects do not move until SelectToolUp.
void SelectionEditor::SelectToolDown(CPoint p, bool shiftOnly)
{
    if (shiftOnly) {
        if (const auto hit = HitObject(p)) {
            if (hit->selected) {
                // The mark and the membership in m_selection change together, because Delete and
                // the repaint read the mark while a group drag reads the list.
                hit->selected = 0;
                std::erase_if(m_selection, [&](const auto& o) { return o == hit; });
            } else {
                hit->selected = 1;
                m_selection.push_back(hit);
            }
            InvalidateObject(*hit);
        }
        RecomputeSelectionRect();
        return;
    }
    // A double click arrives after its first press has already changed the current object;
    // SelectToolDoubleClick needs to know which one was current before.
    m_currentBeforePress = m_currentObject;
    SetCapture();
    m_pressPoint = p;
    m_lastPoint = p;
    const auto hit = HitObject(p);
    bool areaSelect = !hit;
    if (m_currentObject) {
        if (hit && hit.get() == m_currentObject) {
            // 1 to 20 drags that handle and 0 drags the object. Any other value, such as vertex 21
            // of a polyline, starts an area selection.
            m_handle = hit->HitTestHandle(p.x, p.y);
            if (m_handle >= 1 && m_handle <= kMaxDraggedHandle) {
                m_dragMode = kDragHandle;
                m_lastPoint = p;
                // The rectangle before reshaping, kept so that SelectToolUp can repaint the place
                // the object leaves.
                m_dragStartRect = hit->position;
                Record(undo_kind::kReshaped, {hit});
            } else if (m_handle == 0) {
                m_dragMode = kDragObject;
                Record(undo_kind::kMoved, {hit}); // asks the rectangle at (0, 0): before the grab
                // Sets the grab point that MoveTo relies on at release. It must come after Record,
                // whose BeginMove(0, 0) would overwrite it.
                hit->BeginMove(p.x, p.y);
                m_lastPoint = p;
            } else {
                areaSelect = true;
            }
        } else if (hit) {
            // A press on another object only passes the mark to it. No drag starts, so moving that
            // object takes a second press.
            m_currentObject->selected = 0;
            InvalidateObject(*m_currentObject);
            m_currentObject = hit.get();
            hit->selected = 1;
        }
    } else if (hit) {
        if (!m_selection.empty() && InSelection(hit.get())) {
            m_dragMode = kDragSelection;
            RecomputeSelectionRect();
            m_groupDragRect = m_selectionRect;
            // The distance from the selection's corner to the pointer, kept constant so that the
            // corner does not jump to the pointer when the drag starts.
            m_groupGrab = {p.x - m_selectionRect.left, p.y - m_selectionRect.top};
            m_lastPoint = p;
            Record(undo_kind::kMoved, m_selection);
        } else {
            for (const auto& o : m_selection) {
                o->selected = 0;
                InvalidateObject(*o);
            }
            m_selection.clear();
            m_currentObject = hit.get();
            hit->selected = 1;
        }
    }
    if (!hit) {
        ClearSelectedFlags();
        m_currentObject = nullptr;
        m_selection.clear();
    }
    for (const auto& o : GetDocument().GetObjectList())
        if (o->selected)
            InvalidateObject(*o);
    // With a current object the selection is exactly that object, so leftovers of an earlier
    // selection cannot be moved or deleted along with it.
    if (m_currentObject) {
        m_selection.clear();
        if (auto shared = SharedOf(m_currentObject))
            m_selection.push_back(std::move(shared));
    }
    if (areaSelect)
        StartAreaSelection(p);
    FeedbackChanged();
}

// Changes only the drag state from which CurrentSelectionFeedback draws; the objects stay where
// they are. Without the left button, or when no drag is under way, nothing happens.
void SelectionEditor::SelectToolMove(CPoint p, bool leftDown)
{
    if (!leftDown)
        return;
    if (m_tool == tool::kAreaSelect) {
        m_areaEnd = p;
    } else if (m_dragMode == kDragHandle || m_dragMode == kDragObject) {
        m_lastPoint = p;
    } else if (m_dragMode == kDragSelection) {
        const int w = RectWidth(m_groupDragRect), h = RectHeight(m_groupDragRect);
        // The size stays and the corner follows the pointer less the grab distance.
        m_groupDragRect = {p.x - m_groupGrab.x, p.y - m_groupGrab.y, p.x - m_groupGrab.x + w, p.y - m_groupGrab.y + h};
        m_lastPoint = p;
    } else {
        return;
    }
    FeedbackChanged();
}

// Carries out what the press began: picks the objects of the area, reshapes or moves the current
// object, or moves the selection. Each path ends by releasing the capture taken on the press.
void SelectionEditor::SelectToolUp(CPoint p, bool)
{
    if (m_tool == tool::kAreaSelect) {
        m_selection.clear();
        // The drag may have gone in any direction, so the corners are ordered before the size test
        // and Inside.
        CRect area{std::min(m_areaStart.x, p.x), std::min(m_areaStart.y, p.y), std::max(m_areaStart.x, p.x),
                   std::max(m_areaStart.y, p.y)};
        // An area 4 pixels wide selects nothing, however high it is, but still ends the area
        // selection.
        const bool empty = RectWidth(area) < kLeastArea || RectHeight(area) < kLeastArea;
        if (!empty)
            for (const auto& o : GetDocument().GetObjectList())
                if (Inside(o->BeginMove(0, 0), area)) {
                    o->selected = 1;
                    m_selection.push_back(o);
                    InvalidateObject(*o);
                }
        InvalidateLogical(InflateRect(area, 2, 2));
        RecomputeSelectionRect();
        ReleaseCapture();
        ResetToSelectTool();
        return;
    }
    CDraw* current = m_currentObject;
    if (m_dragMode == kDragHandle && current) {
        current->MoveHandleTo(m_handle, p.x, p.y);
        InvalidateLogical(InvalidRectOf(*current));
        // MoveHandleTo has already changed the object, so its old place is known only from
        // m_dragStartRect.
        InvalidateLogical(InflateRect(m_dragStartRect, 10, 10));
        InvalidateObject(*current);
        GetDocument().SetModifiedFlag();
    } else if (m_dragMode == kDragObject && current) {
        // Invalidated before and after MoveTo, since the object knows its old place only until it
        // moves.
        InvalidateObject(*current);
        current->MoveTo(p.x, p.y);
        InvalidateObject(*current);
        GetDocument().SetModifiedFlag();
    } else if (m_dragMode == kDragSelection) {
        InvalidateLogical(InflateRect(m_selectionRect, 10, 10));
        // The shift from the selection's starting place. With left at 100, a press at x 130 gives
        // a grab of 30; a release at 180 gives 180 - 30 - 100 = 50.
        const int dx = p.x - m_groupGrab.x - m_selectionRect.left;
        const int dy = p.y - m_groupGrab.y - m_selectionRect.top;
        for (const auto& o : m_selection) {
            o->MoveBy(dx, dy);
            InvalidateObject(*o);
        }
        RecomputeSelectionRect();
        // A press and release on the spot moves nothing and leaves the document unmodified.
        if (dx != 0 || dy != 0)
            GetDocument().SetModifiedFlag();
    }
    m_dragMode = kDragNone;
    ReleaseCapture();
    FeedbackChanged();
}

// Opens the properties of the object under the point and repaints it when they changed.
void SelectionEditor::SelectToolDoubleClick(CPoint p)
{
    auto hit = HitObject(p);
    // An arrow on a button is part of the button's face: the double click edits the button and
    // makes it current, unless the arrow was current already (selected by a click before).
    if (auto button = ButtonUnderArrow(hit, p); button && m_currentBeforePress != hit.get()) {
        ClearSelectedFlags();
        m_currentObject = button.get();
        button->selected = 1;
        // Mark, current object and selection all pass to the button, and `hit` follows, so the
        // rest of the function edits the button instead of the arrow.
        m_selection = {button};
        hit = std::move(button);
    }
    if (hit) {
        // Taken before the property sheet opens, as the old place cannot be asked for afterwards.
        const auto before = PaintedAreas(*hit);
        const bool changed = EditObjectProperties(*hit);
        if (changed) {
            // Drawn once at once, as the dialogs' OK does: an object that sizes itself by what it
            // shows (a data object by its tag) takes its new rectangle now. Both its old and its new
            // place are repainted: a sheet may have moved it, and the filled shapes leave their
            // position rectangle behind until the next move.
            hit->Draw(MeasuringContext());
            for (const CRect& r : before)
                InvalidateLogical(r);
            for (const CRect& r : PaintedAreas(*hit))
                InvalidateLogical(r);
        }
        if (m_currentObject) {
            InvalidateObject(*m_currentObject);
            GetDocument().SetModifiedFlag();
        } else if (changed) {
            GetDocument().SetModifiedFlag();
        }
        InvalidateObject(*hit);
    } else {
        GetDocument().SetModifiedFlag();
    }
}

// Delete acts on the current object, the marked objects and the selection. The other keys act on
// the current object alone and do nothing for a selection without one.
void SelectionEditor::OnKeyDown(EditKey key)
{
    if (!m_currentObject && m_selection.empty())
        return;
    if (key == EditKey::Delete) {
        // One step for what the key removes, each object once: of the current object, the
        // objects marked selected and the selection, those that left the picture. The delete
        // command removes the marked objects only when there is a current object, and that one
        // only when it is marked (a Shift click unmarks it; another window of the picture marks
        // and unmarks objects too).
        std::vector<std::shared_ptr<CDraw>> removed;
        std::unordered_set<const CDraw*> seen;
        // Skips null, objects no longer in the picture and those already taken, so an object that
        // is current, marked and selected gets one record.
        auto take = [&](const std::shared_ptr<CDraw>& o) {
            if (o && GetDocument().ContainsObject(o.get()) && seen.insert(o.get()).second)
                removed.push_back(o);
        };
        // The candidates are gathered while they are still in the picture; after OnDelete the
        // ContainsObject test would reject them.
        take(SharedOf(m_currentObject));
        for (const auto& o : GetDocument().GetObjectList())
            if (o->selected)
                take(o);
        for (const auto& o : m_selection)
            take(o);
        if (m_currentObject)
            OnDelete();
        // Removes the selected objects that OnDelete left behind; erasing one that is already gone
        // does nothing.
        for (const auto& o : m_selection) {
            std::erase(GetDocument().GetObjectList(), o);
            InvalidateObject(*o);
        }
        m_selection.clear();
        // Only objects that really left get an undo record. A current object unmarked by a Shift
        // click may still be in the picture and is dropped here.
        std::erase_if(removed, [&](const auto& o) { return GetDocument().ContainsObject(o.get()); });
        // The shared pointers in `removed` keep the objects alive, so their rectangles can still
        // be read after the removal.
        if (!removed.empty())
            Record(undo_kind::kRemoved, removed);
        OtherEditorsLetGo();
        GetDocument().SetModifiedFlag();
        UpdateAllViews();
        return;
    }
    if (!m_currentObject)
        return;
    const auto current = SharedOf(m_currentObject);
    if (!current)
        return;
    // Recorded before MoveBy, so the record holds the old rectangle.
    Record(undo_kind::kMoved, {current});
    // Indexed by the key's enumeration value, so the four moving keys must have the values 0 to 3
    // in this order. Each moves the object by one unit.
    static constexpr CPoint kMoves[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    if (key != EditKey::Other) {
        InvalidateObject(*current);
        const CPoint d = kMoves[static_cast<int>(key)];
        current->MoveBy(d.x, d.y);
        InvalidateObject(*current);
    }
    GetDocument().SetModifiedFlag();
}

// Drops what the picture no longer contains. m_currentObject does not own its object, which may
// already be destroyed, so it is only passed to ContainsObject as an address and never
// dereferenced here.
void SelectionEditor::LetGoOfRemovedObjects()
{
    const CGraphicDoc& doc = GetDocument();
    if (m_currentObject && !doc.ContainsObject(m_currentObject))
        m_currentObject = nullptr;
    std::erase_if(m_selection, [&](const auto& o) { return !doc.ContainsObject(o.get()); });
}

// For objects taken out of the picture by other means than this editor's Delete key: this editor
// lets go of them first, then the other editors do.
void SelectionEditor::ObjectsLeftPicture()
{
    LetGoOfRemovedObjects();
    OtherEditorsLetGo();
}

// Rebuilds the selection in the picture's order and marks each object, so that marks and list
// agree.
void SelectionEditor::OnSelectAll()
{
    m_selection.clear();
    for (const auto& o : GetDocument().GetObjectList()) {
        o->selected = 1;
        m_selection.push_back(o);
    }
    UpdateAllViews();
    RecomputeSelectionRect();
    ResetToSelectTool();
}

// Describes the frame to draw for the drag under way and changes nothing. The area tool is tested
// first; outside a drag the result keeps its default values.
SelectionEditor::SelectionFeedback SelectionEditor::CurrentSelectionFeedback() const
{
    SelectionFeedback f;
    if (m_tool == tool::kAreaSelect) {
        f.kind = SelectionFeedback::Kind::Area;
        f.rect = {std::min(m_areaStart.x, m_areaEnd.x), std::min(m_areaStart.y, m_areaEnd.y),
                  std::max(m_areaStart.x, m_areaEnd.x), std::max(m_areaStart.y, m_areaEnd.y)};
    } else if (m_dragMode == kDragSelection) {
        f.kind = SelectionFeedback::Kind::GroupMove;
        f.rect = m_groupDragRect;
    } else if (m_dragMode == kDragObject && m_currentObject) {
        f.kind = SelectionFeedback::Kind::ObjectMove;
        const CRect r = m_currentObject->position;
        // The object keeps its position during the drag, so the frame is that position shifted by
        // the pointer's way. {10, 10, 30, 30} pressed at (15, 15) and dragged to (25, 12) shows
        // {20, 7, 40, 27}.
        const int dx = m_lastPoint.x - m_pressPoint.x, dy = m_lastPoint.y - m_pressPoint.y;
        f.rect = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        f.point = m_lastPoint;
    } else if (m_dragMode == kDragHandle && m_currentObject) {
        f.kind = SelectionFeedback::Kind::HandleDrag;
        // A handle drag has no frame of its own; whoever draws it gets the point and the handle's
        // number, and `rect` stays unset.
        f.point = m_lastPoint;
        f.handle = m_handle;
    }
    return f;
}

} // namespace dcs::graphics
