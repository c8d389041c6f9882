// SelectionEditor: the editing commands on the selection and the current object.
#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/selection_editor.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"

#include <algorithm>
#include <array>
#include <functional>

namespace dcs::graphics {

namespace {

// Paste: the outline shapes are appended without an undo step; the kinds of the second list with
// their owner view and a step; every other kind (curves, alarm windows, pop-ups) is left out.
enum class PasteRule { Outline, Recorded, Skipped };
// The codes are listed one by one, so a new kind is skipped by paste until it is added to a list.
// Codes 17 and 21, for example, fall to the default.
PasteRule PasteRuleOf(int code)
{
    switch (code) {
    case 3: case 5: case 7: case 9: case 11: return PasteRule::Outline;
    case 1: case 2: case 4: case 6: case 8: case 10: case 12: case 13: case 14: case 15: case 16:
    case 20: case 24: case 25: case 26: case 27: case 28: return PasteRule::Recorded;
    default: return PasteRule::Skipped;
    }
}

// Ties a command to the state of the editor that enables it. The table of these rules also decides
// what counts as an editing command.
struct CommandRule {
    int id;
    enum class When { Always, Deleted, Selection, SeveralSelected, ThreeSelected, Current, Group, Clipboard, Undo, Redo } when;
};

// A new command needs a row here and a case in OnEditingCommand. With the row alone it would be
// enabled and do nothing; with the case alone, IsEditingCommand would not know it.
constexpr CommandRule kRules[] = {
    {cmd::kDelete, CommandRule::When::Always},
    {cmd::kUndelete, CommandRule::When::Deleted},
    {cmd::kCopy, CommandRule::When::Selection},
    {cmd::kCut, CommandRule::When::Selection},
    {cmd::kPaste, CommandRule::When::Clipboard},
    {cmd::kAlignLeft, CommandRule::When::SeveralSelected},
    {cmd::kAlignRight, CommandRule::When::SeveralSelected},
    {cmd::kAlignTop, CommandRule::When::SeveralSelected},
    {cmd::kAlignBottom, CommandRule::When::SeveralSelected},
    {cmd::kAlignHorizontalCentre, CommandRule::When::SeveralSelected},
    {cmd::kAlignVerticalCentre, CommandRule::When::SeveralSelected},
    {cmd::kSpaceHorizontally, CommandRule::When::ThreeSelected},
    {cmd::kSpaceVertically, CommandRule::When::ThreeSelected},
    {cmd::kSameWidth, CommandRule::When::SeveralSelected},
    {cmd::kSameHeight, CommandRule::When::SeveralSelected},
    {cmd::kSameSize, CommandRule::When::SeveralSelected},
    {cmd::kBringToFront, CommandRule::When::Current},
    {cmd::kSendToBack, CommandRule::When::Current},
    {cmd::kGroup, CommandRule::When::Selection},
    {cmd::kUngroup, CommandRule::When::Group},
    {cmd::kTurn, CommandRule::When::Selection},
    {cmd::kMirrorLeftRight, CommandRule::When::Selection},
    {cmd::kMirrorUpDown, CommandRule::When::Selection},
    {cmd::kUndo, CommandRule::When::Undo},
    {cmd::kRedo, CommandRule::When::Redo},
    {cmd::kSelectAll, CommandRule::When::Always},
};

const CommandRule* RuleOf(int id)
{
    // The search compares the id member through the projection, and the end of the array is turned
    // into null for an unknown id.
    const auto* it = std::ranges::find(kRules, id, &CommandRule::id);
    return it == std::end(kRules) ? nullptr : it;
}

// The document's messages go to the view's message boxes.
class MessageLog : public Log {
public:
    // The callback must not be empty, because Show calls it without a test and an empty
    // std::function throws.
    explicit MessageLog(std::function<void(const std::string&)> show) : m_show(std::move(show)) {}
    // Only the text is passed on; whatever else the message holds is dropped.
    void Show(const Message& message) override { m_show(message.text); }

private:
    std::function<void(const std::string&)> m_show;
};

} // namespace

bool SelectionEditor::IsEditingCommand(int id) { return RuleOf(id) != nullptr; }

bool SelectionEditor::EditingCommandEnabled(int id) const
{
    const CommandRule* rule = RuleOf(id);
    // A command without a rule is reported as disabled.
    if (!rule)
        return false;
    using W = CommandRule::When;
    switch (rule->when) {
    case W::Always: return true;
    case W::Deleted: return !m_deleted.empty();
    case W::Selection: return !m_selection.empty();
    case W::SeveralSelected: return m_selection.size() > 1;
    // At least three objects, the same minimum that OnSpacing asks of ArrangedRects.
    case W::ThreeSelected: return m_selection.size() > 2;
    case W::Current: return m_currentObject != nullptr;
    case W::Group: return m_currentObject && m_currentObject->typeCode == type_code::CGroup;
    // The cast lets this const method reach the clipboard; only its emptiness is read here.
    case W::Clipboard: return !const_cast<SelectionEditor*>(this)->Clipboard().empty();
    case W::Undo: return GetDocument().StepCount() > 0;
    case W::Redo: return GetDocument().RedoDepth() > 0;
    }
    return false;
}

// Does not ask EditingCommandEnabled, so the handlers test their own preconditions, such as an
// empty selection or no current object. Unknown ids are ignored.
void SelectionEditor::OnEditingCommand(int id)
{
    switch (id) {
    case cmd::kDelete: OnDelete(); break;
    case cmd::kUndelete: OnUndelete(); break;
    case cmd::kCopy: OnCopy(); break;
    case cmd::kCut: OnCut(); break;
    case cmd::kPaste: OnPaste(); break;
    case cmd::kAlignLeft: OnAlign(Align::Left); break;
    case cmd::kAlignRight: OnAlign(Align::Right); break;
    case cmd::kAlignTop: OnAlign(Align::Top); break;
    case cmd::kAlignBottom: OnAlign(Align::Bottom); break;
    case cmd::kAlignHorizontalCentre: OnAlign(Align::HorizontalCentre); break;
    case cmd::kAlignVerticalCentre: OnAlign(Align::VerticalCentre); break;
    case cmd::kSpaceHorizontally: OnSpacing(Spacing::Horizontal); break;
    case cmd::kSpaceVertically: OnSpacing(Spacing::Vertical); break;
    case cmd::kSameWidth: OnEqualSize(EqualSize::Width); break;
    case cmd::kSameHeight: OnEqualSize(EqualSize::Height); break;
    case cmd::kSameSize: OnEqualSize(EqualSize::Both); break;
    case cmd::kBringToFront: OnStackingOrder(true); break;
    case cmd::kSendToBack: OnStackingOrder(false); break;
    case cmd::kGroup: OnGroup(); break;
    case cmd::kUngroup: OnUngroup(); break;
    case cmd::kTurn: OnTurn(); break;
    // The number goes straight to Flip: 3 and 2 are the mirrorings, while OnTurn uses 0 and 1 for
    // turns.
    case cmd::kMirrorLeftRight: OnMirror(3); break;
    case cmd::kMirrorUpDown: OnMirror(2); break;
    case cmd::kUndo: OnUndo(); break;
    case cmd::kRedo: OnRedo(); break;
    case cmd::kSelectAll: OnSelectAll(); break;
    default: break;
    }
}

// Goes by the selected flag of the picture's objects, not by m_selection. Removed objects move to
// m_deleted, from where OnUndelete brings them back, and no undo step is recorded here.
void SelectionEditor::OnDelete()
{
    DrawObjectList& objects = GetDocument().GetObjectList();
    for (const auto& o : objects)
        if (o->selected) {
            // The shared pointer kept here holds the object alive after it is erased from the
            // picture's list.
            m_deleted.push_back(o);
            CRect r = o->position;
            // A bar needs wider margins than the usual 5 units: one at {100, 100, 120, 200}
            // repaints {80, 80, 135, 210}.
            r = o->typeCode == type_code::CBar ? CRect{r.left - 20, r.top - 20, r.right + 15, r.bottom + 10}
                                               : InflateRect(r, 5, 5);
            InvalidateLogical(r);
        }
    // Erased in a second pass, since removing entries inside the loop above would invalidate its
    // iterators.
    std::erase_if(objects, [](const auto& o) { return o->selected != 0; });
    // A plain pointer, which would otherwise go on naming an object that has left the picture.
    m_currentObject = nullptr;
    // This window keeps its selection (the Delete key removes it next); the others let go.
    OtherEditorsLetGo();
    GetDocument().SetModifiedFlag();
}

void SelectionEditor::OnUndelete()
{
    if (m_deleted.empty())
        return;
    // A copy of the shared pointer, so the object does not depend on the entry that pop_back
    // removes. The last one deleted comes back first.
    const auto object = m_deleted.back();
    // Guards against the same object standing in the list twice. On refusal the entry stays in
    // m_deleted.
    if (GetDocument().ContainsObject(object.get())) {
        ShowMessage(kUndeleteDuplicate);
        return;
    }
    // The object returns at the end of the list, which is the front of the stacking order, and not
    // at its former place.
    GetDocument().GetObjectList().push_back(object);
    m_deleted.pop_back();
    InvalidateObject(*object);
    GetDocument().SetModifiedFlag();
}

void SelectionEditor::OnCopy()
{
    // The clipboard owns copies: what happens to the picture's objects later does not change them.
    DrawObjectList copies;
    copies.reserve(m_selection.size());
    // Copies are gathered in a local list, so the copy is all or nothing: if the third of five
    // objects throws PasteRefused, the two finished copies are freed and the clipboard keeps its
    // old contents.
    try {
        for (const auto& o : m_selection)
            copies.push_back(std::shared_ptr<CDraw>(o->Clone()));
    } catch (const PasteRefused& e) {
        ShowMessage(e.what());
        ResetToSelectTool();
        return;
    }
    Clipboard() = std::move(copies);
    ResetToSelectTool();
}

void SelectionEditor::OnCut()
{
    OnCopy();
    if (m_selection.empty())
        return;
    // Recorded while m_selection is still filled; it is emptied below.
    Record(undo_kind::kRemoved, m_selection);
    for (const auto& o : m_selection) {
        // m_selection still holds the object, so erasing it from the picture does not destroy it
        // and the next two lines can use it.
        std::erase(GetDocument().GetObjectList(), o);
        // OnDelete removes whatever has this flag set, so an object that undo brings back must not
        // still carry it.
        o->selected = 0;
        InvalidateObject(*o);
    }
    m_selection.clear();
    // Called only after the objects are gone from the list, so that no window keeps them chosen.
    ObjectsLeftPicture();
    GetDocument().SetModifiedFlag();
    ResetToSelectTool();
}

void SelectionEditor::OnPaste()
{
    DrawObjectList& objects = GetDocument().GetObjectList();
    for (const auto& source : Clipboard()) {
        const PasteRule rule = PasteRuleOf(source->typeCode);
        if (rule == PasteRule::Skipped)
            continue;
        std::shared_ptr<CDraw> copy;
        try {
            // The clipboard's object is cloned again rather than inserted, so it can be pasted
            // repeatedly and the pasted objects stay independent of one another.
            copy = std::shared_ptr<CDraw>(source->Clone());
        } catch (const PasteRefused& e) {
            ShowMessage(e.what());
            // A refusal drops only this object and the rest are still pasted, unlike OnCopy, which
            // gives up as a whole.
            continue;
        }
        // The shift is applied to the copy, so the clipboard's object stays where it was.
        copy->OffsetForPaste();
        copy->selected = 0;
        if (rule == PasteRule::Recorded)
            copy->view = OwnerView();
        // The copy is the copied object at another place, numbered as an object the picture takes.
        copy->index = static_cast<int>(objects.size());
        objects.push_back(copy);
        // Called once per copy, so pasting three lines hands the journal three separate entries.
        // Outline shapes get none.
        if (rule == PasteRule::Recorded)
            GetDocument().RecordUndo(undo_kind::kAdded, {UndoRecord{copy, copy->position, copy->typeCode}});
        InvalidateObject(*copy);
    }
    GetDocument().SetModifiedFlag();
    ResetToSelectTool();
}

// Gives the selection's rectangles in the order of m_selection, so entry k belongs to object k.
// Nothing is returned when the count lies outside least to kMaxArranged, both ends allowed, and
// callers then leave the objects unchanged.
std::optional<std::vector<CRect>> SelectionEditor::ArrangedRects(std::size_t least) const
{
    if (m_selection.size() < least || m_selection.size() > kMaxArranged)
        return std::nullopt;
    std::vector<CRect> rects;
    // Taken from BeginMove with a zero point; OnAlign and OnSpacing call MoveBy on the same
    // objects afterwards.
    for (const auto& o : m_selection)
        rects.push_back(o->BeginMove(0, 0));
    return rects;
}

void SelectionEditor::OnAlign(Align how)
{
    const auto rects = ArrangedRects(1);
    if (rects) {
        // Recorded before the first MoveBy, while the objects still stand at their old places.
        Record(undo_kind::kMoved, m_selection);
        // The last object of the selection is the one the others are aligned to.
        const CRect reference = rects->back();
        const bool edge = how != Align::HorizontalCentre && how != Align::VerticalCentre;
        for (std::size_t k = 0; k < m_selection.size(); ++k) {
            // Computed from the rectangles taken before any move, so the result does not depend on
            // the order of the loop.
            const CPoint d = AlignOffset(how, (*rects)[k], reference);
            // The old place is repainted before the move and the new one after it. Without this
            // line the former image could stay on the screen. Edge alignment uses a margin of 20,
            // centring 10.
            InvalidateGrown(*m_selection[k], edge ? 20 : 10);
            m_selection[k]->MoveBy(d.x, d.y);
            InvalidateObject(*m_selection[k]);
        }
        RecomputeSelectionRect();
        GetDocument().SetModifiedFlag();
    }
    ResetToSelectTool();
}

void SelectionEditor::OnSpacing(Spacing how)
{
    // Two objects have a single gap and nothing to even out, so three are the least.
    const auto rects = ArrangedRects(3);
    if (rects) {
        Record(undo_kind::kMoved, m_selection);
        // All offsets are worked out before the first object moves, one for each rectangle and in
        // the same order, so index k fits both lists.
        const std::vector<CPoint> moves = SpacingOffsets(how, *rects);
        for (std::size_t k = 0; k < m_selection.size(); ++k) {
            InvalidateGrown(*m_selection[k], 10);
            m_selection[k]->MoveBy(moves[k].x, moves[k].y);
            InvalidateObject(*m_selection[k]);
        }
        RecomputeSelectionRect();
        GetDocument().SetModifiedFlag();
    }
    ResetToSelectTool();
}

void SelectionEditor::OnEqualSize(EqualSize how)
{
    const auto rects = ArrangedRects(1);
    if (rects) {
        Record(undo_kind::kReshaped, m_selection);
        // A copy of the last object's rectangle, so it stays fixed while the loop assigns new
        // positions. Sizes come from position, not from the rectangles ArrangedRects returned.
        const CRect reference = m_selection.back()->position;
        for (const auto& o : m_selection) {
            InvalidateGrown(*o, 10);
            o->position = EqualSizeRect(how, o->position, reference);
            // Must follow the assignment of position, as in StepJournal, so that what the object
            // derives from its rectangle agrees with it.
            o->UpdateFromRect();
            InvalidateObject(*o);
        }
        RecomputeSelectionRect();
        GetDocument().SetModifiedFlag();
    }
    ResetToSelectTool();
}

void SelectionEditor::OnStackingOrder(bool toFront)
{
    // The shared pointer keeps the object alive between the erase and the insertion below. The
    // test that follows keeps an object that is not in the picture from being added to it.
    const auto current = SharedOf(m_currentObject);
    if (!current || !GetDocument().ContainsObject(current.get()))
        return;
    DrawObjectList& objects = GetDocument().GetObjectList();
    std::erase(objects, current);
    // The end of the list is the front. With A, B, C and B current, bringing to front gives A, C,
    // B and sending to back gives B, A, C.
    if (toFront)
        objects.push_back(current);
    else
        objects.insert(objects.begin(), current);
    InvalidateObject(*current);
    GetDocument().SetModifiedFlag();
    ResetToSelectTool();
}

void SelectionEditor::OnGroup()
{
    if (m_selection.empty())
        return;
    // A group holds as many members as its table has entries: a larger selection is left as it is.
    if (m_selection.size() > static_cast<std::size_t>(CGroup::kMaxMembers)) {
        ShowMessage(kGroupTooLarge);
        return;
    }
    // Must run while the selection is still filled, because TakeMembers below is given
    // m_selectionRect as the group's rectangle.
    RecomputeSelectionRect();
    auto group = std::make_shared<CGroup>();
    DrawObjectList members;
    members.reserve(m_selection.size());
    for (const auto& o : m_selection) {
        o->selected = 0;
        InvalidateObject(*o);
        // Members keep the order of m_selection, not that of the picture's list. This list also
        // keeps them alive once the picture and the selection let go of them.
        members.push_back(o);
        std::erase(GetDocument().GetObjectList(), o);
    }
    m_selection.clear();
    ObjectsLeftPicture();
    group->TakeMembers(std::move(members), m_selectionRect, m_backColor);
    group->view = OwnerView();
    DrawObjectList& objects = GetDocument().GetObjectList();
    // Counted after the members have left: with 3 of 10 objects grouped, the group gets index 7.
    group->index = static_cast<int>(objects.size());
    if (GetDocument().ContainsObject(group.get())) {
        ShowMessage(kGroupDuplicate);
        return;
    }
    objects.push_back(group);
    // It may point to a member, which now belongs to the group and no longer to the picture's
    // list.
    m_currentObject = nullptr;
    GetDocument().SetModifiedFlag();
    InvalidateObject(*group);
    ResetToSelectTool();
}

void SelectionEditor::OnUngroup()
{
    // The cast gives null both for no current object and for one that is not a group.
    auto* group = dynamic_cast<CGroup*>(m_currentObject);
    // Shared ownership keeps the group alive to the end of the method, since it is still read
    // after being erased from the list.
    const auto shared = SharedOf(group);
    if (!group || !shared)
        return;
    DrawObjectList& objects = GetDocument().GetObjectList();
    // All members are checked before the first is inserted; otherwise a duplicate found at the
    // third would leave two already in the picture.
    for (const auto& m : group->members)
        if (GetDocument().ContainsObject(m.get())) {
            ShowMessage(kUngroupDuplicate);
            return;
        }
    for (const auto& m : group->members) {
        // Members take the view of the group as it is now. They go to the end of the list, so they
        // stand in front of the other objects.
        m->view = group->view;
        objects.push_back(m);
    }
    std::erase(objects, shared);
    std::erase(m_selection, shared);
    m_currentObject = nullptr;
    OtherEditorsLetGo();
    InvalidateGrown(*group, 10);
    GetDocument().SetModifiedFlag();
    ResetToSelectTool();
}

void SelectionEditor::OnTurn()
{
    if (!m_currentObject)
        return;
    // Asked before anything is changed, so choosing no angle leaves the picture and its modified
    // flag alone.
    const TurnAngle angle = RunTurnDialog();
    if (angle == TurnAngle::None)
        return;
    // Kept by value because Flip may change the object's rectangle, and the old area has to be
    // repainted as well.
    const CRect before = m_currentObject->position;
    switch (angle) {
    case TurnAngle::Deg90: m_currentObject->Flip(1); break;
    // Half a turn is made of two quarter turns; 270 degrees takes one Flip(0) instead of three
    // times Flip(1).
    case TurnAngle::Deg180:
        m_currentObject->Flip(1);
        m_currentObject->Flip(1);
        break;
    case TurnAngle::Deg270: m_currentObject->Flip(0); break;
    case TurnAngle::None: break;
    }
    InvalidateLogical(InflateRect(before, 5, 5));
    InvalidateObject(*m_currentObject);
    GetDocument().SetModifiedFlag();
    ResetToSelectTool();
}

// Takes the Flip code, 3 for left-right and 2 for up-down. Only the current object is mirrored.
void SelectionEditor::OnMirror(int kind)
{
    if (!m_currentObject)
        return;
    const CRect before = m_currentObject->position;
    m_currentObject->Flip(kind);
    InvalidateLogical(InflateRect(before, 5, 5));
    InvalidateObject(*m_currentObject);
    GetDocument().SetModifiedFlag();
    ResetToSelectTool();
}

void SelectionEditor::OnUndo() { StepJournal(true); }

void SelectionEditor::OnRedo() { StepJournal(false); }

// Shared by undo and redo. The document steps its journal first, then the rectangles of its
// current records are put back into the objects here. When the document reports no step, only the
// tool is reset.
void SelectionEditor::StepJournal(bool back)
{
    // Lives only for this call, so the captured this stays valid as long as the log is used.
    MessageLog log([this](const std::string& text) { ShowMessage(text); });
    CGraphicDoc& doc = GetDocument();
    if (back ? doc.Undo(log) : doc.Redo(log)) {
        for (const UndoRecord& r : doc.UndoRecords()) {
            // Repaints the place the object has now, before its rectangle is replaced; the second
            // call covers the restored place.
            InvalidateObject(*r.object);
            r.object->position = r.rect;
            r.object->UpdateFromRect();
            InvalidateObject(*r.object);
        }
        // Objects the step took out of the picture are no longer chosen, in any window.
        ObjectsLeftPicture();
        doc.SetModifiedFlag();
        // Comes last, when rectangles and selections already agree with the new state.
        UpdateAllViews();
    }
    ResetToSelectTool();
}

} // namespace dcs::graphics
