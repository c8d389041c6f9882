// SelectionEditor: the editing view's core for existing objects, without widgets. The select
// tool's presses, drags and releases pick objects (the topmost first), move the current object or
// the selection, reshape by a handle and select an area; keys move and delete; a double click
// opens the properties. The editing commands act on the selection: delete and take back, the
// clipboard, alignment, equal spacing and size, stacking order, group and ungroup, turning and
// mirroring, undo and redo. What it needs of the window beyond GraphicEditor (the property
// dialogs, the turn-angle dialog, the application's clipboard) it asks through virtual operations.
#pragma once

#include "graphic_editor/doc/arrange.h"
#include "graphic_editor/doc/graphic_editor.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace dcs::graphics {

// The editing commands.
namespace cmd {
inline constexpr int kDelete = 32837;
inline constexpr int kUndelete = 32863;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kAlignLeft = 32775;
inline constexpr int kAlignRight = 32829;
inline constexpr int kAlignTop = 32777;
inline constexpr int kAlignBottom = 32778;
inline constexpr int kAlignHorizontalCentre = 32780;
inline constexpr int kAlignVerticalCentre = 32779;
inline constexpr int kSpaceHorizontally = 32832;
inline constexpr int kSpaceVertically = 32833;
inline constexpr int kSameWidth = 32889;
inline constexpr int kSameHeight = 32890;
inline constexpr int kSameSize = 32891;
inline constexpr int kBringToFront = 32849;
inline constexpr int kSendToBack = 32850;
inline constexpr int kGroup = 32852;
inline constexpr int kUngroup = 32853;
inline constexpr int kTurn = 32781;
inline constexpr int kMirrorLeftRight = 32904;
inline constexpr int kMirrorUpDown = 32902;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kSelectAll = 32771;
} // namespace cmd

// The turn-angle dialog's choices.
enum class TurnAngle { None = -1, Deg90 = 0, Deg180 = 1, Deg270 = 2 };

// Keys the view hands over.
enum class EditKey { Left, Right, Up, Down, Delete, Other };

class SelectionEditor : public GraphicEditor {
public:
    explicit SelectionEditor(CGraphicDoc& doc);

    // Whether the command is one of these and may run now; carries it out.
    static bool IsEditingCommand(int id);
    bool EditingCommandEnabled(int id) const;
    void OnEditingCommand(int id);

    void OnKeyDown(EditKey key);

    // Lets go of the chosen objects that are no longer in the picture: the current object and the
    // selection drop exactly those, the objects still in the picture stay chosen.
    void LetGoOfRemovedObjects();

    // The commands by name.
    void OnDelete();
    void OnUndelete();
    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnAlign(Align how);
    void OnSpacing(Spacing how);
    void OnEqualSize(EqualSize how);
    void OnStackingOrder(bool toFront);
    void OnGroup();
    void OnUngroup();
    void OnTurn();
    // 2 upside down, 3 left to right.
    void OnMirror(int kind);
    void OnUndo();
    void OnRedo();
    void OnSelectAll();

    // What the view draws over the picture while a selection drag runs: the area's dotted
    // rectangle, the moving selection rectangle, or the object's tracker or handle feedback.
    struct SelectionFeedback {
        enum class Kind { None, Area, GroupMove, ObjectMove, HandleDrag };
        Kind kind = Kind::None;
        CRect rect;   // area or moving rectangle (normalized), or the object's drag rectangle
        CPoint point; // the handle drag's pointer
        int handle = 0;
    };
    SelectionFeedback CurrentSelectionFeedback() const;

    // --- the view's selection state (names as the view has them) -----------------------------
    static constexpr int kDragHandle = 0;
    static constexpr int kDragObject = 1;
    static constexpr int kDragSelection = 2;
    static constexpr int kDragNone = 3;
    std::vector<std::shared_ptr<CDraw>> m_selection;
    CRect m_selectionRect{1600, 1200, 0, 0};
    int m_dragMode = kDragNone;
    int m_handle = 0;
    CPoint m_lastPoint;
    CPoint m_pressPoint;
    CRect m_dragStartRect;
    CRect m_groupDragRect; // left, top, right, bottom of the moving selection rectangle
    CPoint m_groupGrab;
    CPoint m_areaStart;
    CPoint m_areaEnd;
    DrawObjectList m_deleted;

    // At most this many objects for alignment, spacing and size.
    static constexpr std::size_t kMaxArranged = 20;

protected:
    // --- what the core asks of the view ---------------------------------------------------
    // The object's property dialog or sheet; true after OK.
    virtual bool EditObjectProperties(CDraw& object) = 0;
    // The turn-angle dialog.
    virtual TurnAngle RunTurnDialog() = 0;
    // The application's clipboard, shared by every picture.
    virtual DrawObjectList& Clipboard() = 0;
    // Objects left the picture through this editor: the picture's other editors (windows) let go
    // of them.
    virtual void OtherEditorsLetGo() {}
    // Objects left the picture: this editor and the picture's others let go of them.
    void ObjectsLeftPicture();

    void StartAreaSelection(CPoint p) override;
    void SelectToolDown(CPoint p, bool shiftOnly) override;
    void SelectToolMove(CPoint p, bool leftDown) override;
    void SelectToolUp(CPoint p, bool shiftOnly) override;
    void SelectToolDoubleClick(CPoint p) override;

private:
    std::shared_ptr<CDraw> HitObject(CPoint p) const;
    // The button under `hit` at `p` when `hit` is a pointer lying wholly on it (a faceplate's
    // arrow, part of the button's face); null otherwise.
    std::shared_ptr<CDraw> ButtonUnderArrow(const std::shared_ptr<CDraw>& hit, CPoint p) const;
    std::shared_ptr<CDraw> SharedOf(const CDraw* object) const;
    bool InSelection(const CDraw* object) const;
    void RecomputeSelectionRect();
    void ClearSelectedFlags();
    void Record(int kind, const std::vector<std::shared_ptr<CDraw>>& objects);
    void InvalidateGrown(const CDraw& object, int by);
    // Where the object is painted: the rectangle it gives as its own (BeginMove at 0, 0, which
    // also brings its position level with it) and its position rectangle, grown as
    // InvalidateObject grows them.
    std::array<CRect, 2> PaintedAreas(CDraw& object);
    // Undo (back) or redo, putting the step's objects at its rectangles.
    void StepJournal(bool back);
    // The arranged objects, or nothing when there are too many (or too few).
    std::optional<std::vector<CRect>> ArrangedRects(std::size_t least) const;

    // The current object before the last press of the select tool (a double click's first press
    // makes the object under it current).
    const CDraw* m_currentBeforePress = nullptr;
};

} // namespace dcs::graphics
