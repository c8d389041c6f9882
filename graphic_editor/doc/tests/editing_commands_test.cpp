// The selection and editing core without widgets: presses, Shift clicks, area selection, arrow
// keys, Delete with one undo step, handle drags with undo and redo, group moves, the clipboard's
// own copies pasted at their offsets, group and ungroup, equal size with undo and redo, turning
// and mirroring, and the modified flag of every command that changes the picture.
#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/selection_editor.h"
#include "graphics/model/group.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/data_object.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace dcs::graphics {
namespace {

// Drives the selection and editing core through mouse, key and command calls, then checks the
// object list, the selection and the undo journal. The editor subclass replaces what would need a
// window: dialogs give preset answers, while messages and repaint areas are collected for the
// tests to read. A scene joins one document to one such editor and puts objects straight into the
// list, so building a picture records no undo step. Most tests select by a click or drag first,
// because the commands act on the current object or the selection. Where the modified flag
// matters, it is cleared just before the command under test.
class TestEditor : public SelectionEditor {
public:
    explicit TestEditor(CGraphicDoc& doc) : SelectionEditor(doc) {}

    std::vector<std::string> messages;
    DrawObjectList clipboard;
    // The answer of the turn dialog; None stands for a dialog closed without a choice.
    TurnAngle turn = TurnAngle::None;
    int propertyEdits = 0;
    PropertyDialogs* dialogs = nullptr; // the objects' own dialogs run on these when set
    std::vector<CRect> invalidated;

    using SelectionEditor::SelectToolDown;

protected:
    void PressSelectButton() override {}
    bool RunCornerDialog(float&) override { return false; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    DrawContext& MeasuringContext() override { return m_dc; }
    void InvalidateLogical(const CRect& r) override { invalidated.push_back(r); }
    void UpdateAllViews() override {}
    CGraphicView* OwnerView() override { return nullptr; }
    bool EditObjectProperties(CDraw& object) override
    {
        // Without dialogs the call is just counted, and the result is true, as if the dialog had
        // been closed with OK.
        return dialogs ? object.EditProperties(*dialogs) : ++propertyEdits > 0;
    }
    TurnAngle RunTurnDialog() override { return turn; }
    // Each editor owns its clipboard list, so nothing copied in one scene reaches another.
    DrawObjectList& Clipboard() override { return clipboard; }

private:
    RecordingContext m_dc;
};

// The document is declared before the editor because members are initialised in that order and the
// editor is constructed from the document.
struct Scene {
    CGraphicDoc doc;
    TestEditor editor{doc};
    // The list and the caller share the object, so a test can still inspect it after a command has
    // taken it out of the list. Later additions lie on top of earlier ones.
    std::shared_ptr<CDraw> add(std::shared_ptr<CDraw> o)
    {
        doc.GetObjectList().push_back(o);
        return o;
    }
    // Objects as the drawing tools make them, with their type codes.
    std::shared_ptr<CDraw> rect(CRect r) { return coded(std::make_shared<CSolidRect>(r, 0, 0xFFFFFF, 1), 2); }
    std::shared_ptr<CDraw> outline(CRect r) { return coded(std::make_shared<CHollowRect>(r, 0, 1), 3); }
    // Sets the code before the object enters the list; objects passed straight to add keep the
    // code their constructor gave them.
    std::shared_ptr<CDraw> coded(std::shared_ptr<CDraw> o, int code)
    {
        o->typeCode = code;
        return add(std::move(o));
    }
    // Press and release at the same point, with the same Shift state for both, so nothing is
    // dragged.
    void click(CPoint p, bool shift = false)
    {
        editor.OnLButtonDown(p, shift);
        editor.OnLButtonUp(p, shift);
    }
    // A single move jumps straight to the end point, so the result must depend on the whole
    // distance and not on intermediate steps. Shift is not held.
    void drag(CPoint from, CPoint to)
    {
        editor.OnLButtonDown(from, false);
        editor.OnMouseMove(to, true);
        editor.OnLButtonUp(to, false);
    }
    std::size_t count() const { return doc.GetObjectList().size(); }
};

TEST(Selection, PressPicksTheTopmostAndShiftToggles)
{
    Scene p;
    const auto a = p.rect({10, 10, 100, 100});
    const auto b = p.rect({50, 50, 150, 150});
    // The point (60, 60) lies in both rectangles; b was added later and therefore wins. The point
    // (20, 20) below lies in a alone.
    p.click({60, 60});
    EXPECT_EQ(p.editor.m_currentObject, b.get());
    EXPECT_EQ(b->selected, 1);
    p.click({20, 20});
    EXPECT_EQ(p.editor.m_currentObject, a.get());
    EXPECT_EQ(b->selected, 0);
    // Shift toggles without changing the current object.
    p.click({140, 140}, true);
    EXPECT_EQ(p.editor.m_selection.size(), 2u);
    // The selection rectangle encloses both objects: left and top come from a, right and bottom
    // from b.
    EXPECT_EQ(p.editor.m_selectionRect, (CRect{10, 10, 150, 150}));
    p.click({140, 140}, true);
    p.click({20, 20}, true);
    EXPECT_TRUE(p.editor.m_selection.empty());
    // An empty selection is an inverted rectangle, with left 1600 beyond right 0, and not one of
    // zeros.
    EXPECT_EQ(p.editor.m_selectionRect, (CRect{1600, 1200, 0, 0}));
}

TEST(Selection, AreaSelectsWhollyInsideThenMovesTogether)
{
    Scene p;
    const auto a = p.rect({10, 10, 40, 40});
    const auto b = p.rect({60, 10, 90, 40});
    const auto cut = p.rect({150, 10, 250, 40});
    // The press hits no object, so the drag spans an area. The third rectangle runs from 150 to
    // 250 and crosses the area's edge at 200, so it is left out.
    p.drag({0, 0}, {200, 50});
    EXPECT_EQ(p.editor.m_tool, tool::kSelect);
    ASSERT_EQ(p.editor.m_selection.size(), 2u);
    EXPECT_EQ(cut->selected, 0);
    // An area selection of several objects makes none of them the current one.
    EXPECT_EQ(p.editor.m_currentObject, nullptr);
    // A thin area selects nothing.
    p.drag({0, 0}, {4, 100});
    // The area is 4 wide. It also drops the two objects selected before, which is why the next
    // drag selects them again.
    EXPECT_TRUE(p.editor.m_selection.empty());
    p.drag({0, 0}, {200, 50});
    p.doc.SetModifiedFlag(false);
    p.drag({20, 20}, {25, 120}); // press inside a: the selection moves by (5, 100)
    EXPECT_EQ(a->position, (CRect{15, 110, 45, 140}));
    EXPECT_EQ(b->position, (CRect{65, 110, 95, 140}));
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_EQ(p.doc.Journal().Steps().back().kind, undo_kind::kMoved);
    // The group move is one step with a record for each object, so both go back together.
    EXPECT_EQ(p.doc.Journal().Steps().back().records.size(), 2u);
}

TEST(Selection, ArrowKeysMoveAndRecord)
{
    Scene p;
    const auto a = p.rect({10, 10, 40, 40});
    p.click({20, 20});
    p.doc.SetModifiedFlag(false);
    p.editor.OnKeyDown(EditKey::Right);
    p.editor.OnKeyDown(EditKey::Down);
    p.editor.OnKeyDown(EditKey::Other);
    EXPECT_EQ(a->position, (CRect{11, 11, 41, 41}));
    // Three key presses leave three steps, one more than the two moves of one unit.
    EXPECT_EQ(p.doc.StepCount(), 3);
    EXPECT_TRUE(p.doc.IsModified());
}

TEST(Selection, DeleteOnAClickedObjectIsOneUndoStep)
{
    Scene p;
    const auto a = p.rect({10, 10, 40, 40});
    p.rect({60, 10, 90, 40});
    p.click({20, 20});
    p.editor.OnKeyDown(EditKey::Delete);
    EXPECT_EQ(p.count(), 1u);
    // The click before the key adds no step of its own.
    EXPECT_EQ(p.doc.StepCount(), 1);
    p.editor.OnUndo();
    EXPECT_EQ(p.count(), 2u);
    EXPECT_TRUE(p.editor.messages.empty());
    // Comparing by address shows that undo brings back the same object and not a copy.
    EXPECT_TRUE(p.doc.ContainsObject(a.get()));
}

TEST(Selection, HandleDragUndoAndRedo)
{
    Scene p;
    const auto a = p.outline({10, 10, 40, 40});
    p.click({20, 20});
    // The handle's place is asked from the object, so the test does not depend on the size of
    // handles; the drag starts at its centre.
    const CRect h = a->GetHandleRect(3); // bottom right
    const CPoint grab{(h.left + h.right) / 2, (h.top + h.bottom) / 2};
    // Without this check a press beside the handle could move the object instead, and the failure
    // below would mislead.
    ASSERT_EQ(a->HitTestHandle(grab.x, grab.y), 3);
    p.drag(grab, {80, 90});
    // The corner opposite the dragged handle stays at (10, 10).
    EXPECT_EQ(a->position, (CRect{10, 10, 80, 90}));
    EXPECT_EQ(p.doc.Journal().Steps().back().kind, undo_kind::kReshaped);
    p.editor.OnUndo();
    EXPECT_EQ(a->position, (CRect{10, 10, 40, 40}));
    p.editor.OnRedo();
    EXPECT_EQ(a->position, (CRect{10, 10, 80, 90}));
    // Undoing a second time shows that redo has kept the old shape for another undo.
    p.editor.OnUndo();
    EXPECT_EQ(a->position, (CRect{10, 10, 40, 40}));
}

TEST(Editing, PasteHoldsCopiesAtTheirOffsets)
{
    Scene p;
    const auto filled = p.rect({10, 10, 40, 40});
    const auto outline = p.outline({100, 10, 140, 40});
    p.editor.OnSelectAll();
    p.editor.OnCopy();
    // The source now lies at (510, 510). A paste that looked at it instead of at the copy would
    // land far from the places expected below.
    filled->MoveBy(500, 500); // changed after copying
    p.editor.OnPaste();
    p.editor.OnPaste();
    ASSERT_EQ(p.count(), 6u);
    const auto& list = p.doc.GetObjectList();
    // The filled rectangle is pasted 30 to the right and down, the outline 100. The second paste
    // lands at the same place as the first, so the offsets don't add up.
    EXPECT_EQ(list[2]->position, (CRect{40, 40, 70, 70}));
    EXPECT_EQ(list[3]->position, (CRect{200, 110, 240, 140}));
    EXPECT_EQ(list[4]->position, (CRect{40, 40, 70, 70}));
    // Each paste makes objects of its own, and the clipboard holds neither the source nor the
    // pasted ones.
    EXPECT_NE(list[2].get(), list[4].get());
    EXPECT_NE(p.editor.clipboard[0].get(), filled.get());
    // Only the filled shapes record a step.
    EXPECT_EQ(p.doc.StepCount(), 2);
}

TEST(Editing, GroupAndUngroupMarkTheFractions)
{
    Scene p;
    const auto a = p.rect({10, 40, 30, 60});
    const auto b = p.rect({50, 20, 110, 50});
    p.editor.OnSelectAll();
    p.doc.SetModifiedFlag(false);
    p.editor.OnGroup();
    ASSERT_EQ(p.count(), 1u);
    auto* group = dynamic_cast<CGroup*>(p.doc.GetObjectList()[0].get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->typeCode, type_code::CGroup);
    // The group spans both members, 100 wide and 40 high.
    EXPECT_EQ(group->position, (CRect{10, 20, 110, 60}));
    // Fractions are measured from the group's top left corner. For a, top is (40 - 20) / 40 = 0.5
    // and right is (30 - 10) / 100 = 0.2; for b, left is (50 - 10) / 100 = 0.4 and bottom is (50 -
    // 20) / 40 = 0.75.
    EXPECT_EQ(group->memberRects[0], (MemberRect{0.0f, 0.5f, 0.2f, 1.0f}));
    EXPECT_EQ(group->memberRects[1], (MemberRect{0.4f, 0.0f, 1.0f, 0.75f}));
    EXPECT_TRUE(p.doc.IsModified());

    // A move of the group as current object, then ungroup.
    p.click({15, 25});
    // The point (15, 25) lies in neither member but inside the group's rectangle, which is enough
    // to pick the group.
    ASSERT_EQ(p.editor.m_currentObject, group);
    p.doc.SetModifiedFlag(false);
    p.editor.OnUngroup();
    EXPECT_EQ(p.count(), 2u);
    EXPECT_TRUE(p.doc.IsModified());
    // Ungrouping puts the original object back, in its old order, and not a copy.
    EXPECT_EQ(p.doc.GetObjectList()[0], a);

    // A group without height gives fraction 0.
    Scene flat;
    flat.add(std::make_shared<CHollowRect>(CRect{10, 20, 60, 20}, 0, 1));
    flat.add(std::make_shared<CHollowRect>(CRect{60, 20, 110, 20}, 0, 1));
    flat.editor.OnSelectAll();
    flat.editor.OnGroup();
    auto* g = dynamic_cast<CGroup*>(flat.doc.GetObjectList()[0].get());
    ASSERT_TRUE(g);
    // Both members lie on y = 20, so a division by the height would be one by zero. Across, the
    // second one still covers the right half, from 0.5 to 1.
    EXPECT_EQ(g->memberRects[1], (MemberRect{0.5f, 0.0f, 1.0f, 0.0f}));
}

TEST(Editing, MoreThanAHundredSelectedObjectsMakeNoGroup)
{
    // The group's member table holds 100: a larger selection stays as it is, in the picture.
    for (const int n : {100, 101}) {
        // A new scene for each count keeps the first group out of the second round.
        Scene p;
        for (int k = 0; k < n; ++k)
            p.outline({2 * k, 0, 2 * k + 2, 10});
        p.editor.OnSelectAll();
        p.doc.SetModifiedFlag(false);
        p.editor.OnGroup();
        if (n == 100) {
            ASSERT_EQ(p.count(), 1u);
            // The cast to a reference throws if the object is no group, so the test fails here
            // instead of reading through a null pointer.
            EXPECT_EQ(dynamic_cast<CGroup&>(*p.doc.GetObjectList()[0]).members.size(), 100u);
            continue;
        }
        EXPECT_EQ(p.count(), 101u);
        EXPECT_EQ(p.editor.m_selection.size(), 101u);
        // A refused group must not mark the picture as changed.
        EXPECT_FALSE(p.doc.IsModified());
    }
}

// The objects' dialogs, each closed with OK: the sheets' page 219 moved to `moveTo`, the data
// dialog bound to `tag`. What the editor repaints is collected from the OK on.
struct DialogsOk : PropertyDialogs {
    TestEditor& editor;
    CPoint moveTo;
    std::string tag;
    DialogsOk(TestEditor& e, CPoint to, std::string t) : editor(e), moveTo(to), tag(std::move(t)) {}
    bool ok()
    {
        // Selecting the object may already have repainted its old place. Dropping those areas
        // makes the test see just what follows the dialog.
        editor.invalidated.clear();
        return true;
    }
    bool RunDynamicSheet(DynamicSheet& sheet) override
    {
        // Only the corner is changed; the object has to keep its width and height, so 100 by 60 at
        // (300, 250) ends at (400, 310).
        sheet.basic.left = moveTo.x;
        sheet.basic.top = moveTo.y;
        return ok();
    }
    bool RunAnimationLinkDialog(AnimationLinkData&) override { return ok(); }
    bool RunShapeSheet(ShapeSheet&) override { return ok(); }
    bool RunTextDialog(TextDialogData&) override { return ok(); }
    bool RunDataDialog(DataDialogData& d) override
    {
        d.browse.tag = tag;
        return ok();
    }
};

TEST(Editing, AfterAPropertyDialogTheOldAndTheNewPlaceAreRepainted)
{
    const CRect drawn{40, 40, 140, 100};
    // The array is zeroed, so the first of the three corners is (0, 0) without being set.
    VertexArray triangle{};
    triangle[1] = {1.0f, 0.0f};
    triangle[2] = {0.5f, 1.0f};
    auto grouped = [drawn] {
        auto g = std::make_shared<CGroup>();
        g->TakeMembers({std::make_shared<CSolidRect>(drawn, 0, 0xFFFFFF, 1),
                        std::make_shared<CSolidRect>(CRect{160, 40, 260, 100}, 0, 0xFFFFFF, 1)},
                       {40, 40, 260, 100}, 0xFFFFFF);
        return g;
    };
    auto data = [] {
        return std::make_shared<CData>(40, 40, LogFont{}, "宋体", 0, 0xFFFFFF, "%6.2f");
    };
    const struct {
        const char* what;
        // A function and not an object, so that each case builds its own object when its turn
        // comes.
        std::function<std::shared_ptr<CDraw>()> make;
        int typeCode;
        std::string tag; // the data dialog's
        CRect after;     // empty: wider than before, at the same place
    } cases[] = {
        {"a filled rectangle", [drawn] { return std::make_shared<CSolidRect>(drawn, 0, 0xFFFFFF, 1); },
         type_code::CSolidRect, "", {300, 250, 400, 310}},
        {"a filled ellipse", [drawn] { return std::make_shared<CSolEllipse>(drawn, 0, 0xFFFFFF, 1); },
         type_code::CSolEllipse, "", {300, 250, 400, 310}},
        {"a rounded rectangle", [drawn] { return std::make_shared<CSolRoundRect>(drawn, 0.25f, 0, 0xFFFFFF, 1); },
         type_code::CSolRoundRect, "", {300, 250, 400, 310}},
        {"a filled polygon", [&] { return std::make_shared<CSolPolygon>(drawn, triangle, 3, 0, 0xFFFFFF, 1); },
         type_code::CSolPolygon, "", {300, 250, 400, 310}},
        {"a group", grouped, type_code::CGroup, "", {300, 250, 520, 310}},
        {"a bitmap", [drawn] { return std::make_shared<CMyBitmap>(drawn, "valve.bmp"); }, type_code::CMyBitmap, "",
         drawn},
        {"a data object bound to a longer tag", data, type_code::CData, "LAB10CP001", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene p;
        const auto object = p.coded(c.make(), c.typeCode);
        RecordingContext measuring; // measures as the editor's own measuring context
        // Drawing comes before the place is read, since the extent of a data object depends on
        // measured text.
        object->Draw(measuring);
        // A move begun at (0, 0) is used here to read the rectangle the object occupies.
        const CRect before = object->BeginMove(0, 0);
        DialogsOk dialogs(p.editor, {300, 250}, c.tag);
        p.editor.dialogs = &dialogs;
        const CPoint at{(before.left + before.right) / 2, (before.top + before.bottom) / 2};
        p.click(at);
        // The double click follows a complete click, as it would from a mouse, and leads through
        // EditObjectProperties to the object's own dialog.
        p.editor.OnLButtonDblClk(at);
        EXPECT_TRUE(p.doc.IsModified());
        const CRect after = object->BeginMove(0, 0);
        // The width of the longer tag depends on text measuring, so this case checks that the
        // corner stays and the right edge moves out, with no fixed numbers.
        if (c.after == CRect{}) {
            EXPECT_EQ(TopLeft(after), TopLeft(before));
            EXPECT_GT(after.right, before.right);
        } else {
            EXPECT_EQ(after, c.after);
        }
        // Each place must lie wholly inside one repainted area. One area around both places
        // passes, but several that cover a place just in parts do not.
        for (const CRect& place : {before, after}) {
            const auto& areas = p.editor.invalidated;
            const bool repainted = std::any_of(areas.begin(), areas.end(), [&](const CRect& r) {
                return r.left <= place.left && r.top <= place.top && place.right <= r.right && place.bottom <= r.bottom;
            });
            EXPECT_TRUE(repainted) << place.left << ", " << place.top << " to " << place.right << ", " << place.bottom;
        }
    }
}

TEST(Editing, EqualSizeUndoAndRedo)
{
    Scene p;
    const auto a = p.rect({10, 10, 30, 20});
    const auto ref = p.rect({100, 100, 200, 150});
    p.click({15, 15});
    p.click({150, 120}, true);
    // The object selected last gives the size, so the order of the clicks decides which of the two
    // changes.
    ASSERT_EQ(p.editor.m_selection.back(), ref);
    p.editor.OnEqualSize(EqualSize::Width);
    // The width grows from 20 to the 100 of the reference, from the same left edge; the height
    // stays 10.
    EXPECT_EQ(a->position, (CRect{10, 10, 110, 20}));
    p.editor.OnUndo();
    EXPECT_EQ(a->position, (CRect{10, 10, 30, 20}));
    p.editor.OnRedo();
    EXPECT_EQ(a->position, (CRect{10, 10, 110, 20}));
}

TEST(Editing, TurnAndMirrorMarkModified)
{
    struct Case {
        TurnAngle turn;
        int mirror; // 0: the turn command
        CPoint start, end;
    };
    // A falling line from (10, 10) to (50, 30) turns about its centre (30, 20).
    const Case cases[] = {
        {TurnAngle::Deg90, 0, {40, 0}, {20, 40}},
        {TurnAngle::Deg180, 0, {10, 10}, {50, 30}},
        {TurnAngle::Deg270, 0, {40, 0}, {20, 40}},
        {TurnAngle::None, 2, {50, 10}, {10, 30}},
        {TurnAngle::None, 3, {50, 10}, {10, 30}},
        {TurnAngle::None, 0, {10, 10}, {50, 30}}, // no choice: nothing turns
    };
    for (const Case& c : cases) {
        Scene p;
        const auto line = std::make_shared<CLine>(10, 10, 50, 30, 0, 1);
        p.coded(line, 1);
        // The click is on the line's centre, because a point that is merely inside its bounding
        // rectangle need not hit a line.
        p.click({30, 20});
        ASSERT_EQ(p.editor.m_currentObject, line.get());
        p.doc.SetModifiedFlag(false);
        p.editor.turn = c.turn;
        if (c.mirror)
            p.editor.OnMirror(c.mirror);
        else
            p.editor.OnTurn();
        EXPECT_EQ(line->start, c.start) << static_cast<int>(c.turn) << " " << c.mirror;
        EXPECT_EQ(line->end, c.end) << static_cast<int>(c.turn) << " " << c.mirror;
        // Turning by 180 degrees still counts as a change although both ends keep their
        // coordinates; only the row without a choice leaves the flag clear.
        EXPECT_EQ(p.doc.IsModified(), c.turn != TurnAngle::None || c.mirror != 0);
    }
}

TEST(Editing, StackingOrderAndUndelete)
{
    Scene p;
    const auto a = p.rect({10, 10, 40, 40});
    const auto b = p.rect({60, 10, 90, 40});
    p.click({20, 20});
    p.doc.SetModifiedFlag(false);
    p.editor.OnStackingOrder(true);
    // The end of the list is the top of the picture, so a now lies above b.
    EXPECT_EQ(p.doc.GetObjectList().back(), a);
    EXPECT_TRUE(p.doc.IsModified());
    p.click({70, 20});
    p.editor.OnDelete();
    EXPECT_EQ(p.count(), 1u);
    p.editor.OnUndelete();
    // Before the deletion b was at the bottom, under a. Undelete adds it at the end of the list
    // and does not return it to its old level.
    EXPECT_EQ(p.doc.GetObjectList().back(), b);
    // Puts b among the deleted objects while it is also in the picture, a state the commands above
    // did not leave behind.
    p.editor.m_deleted.push_back(b);
    p.editor.OnUndelete();
    // Comparing the whole list also shows that the first undelete gave no message.
    EXPECT_EQ(p.editor.messages, std::vector<std::string>{kUndeleteDuplicate});
}

} // namespace
} // namespace dcs::graphics
