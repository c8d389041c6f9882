// CGroup: picture objects held as one (type code 24). The group draws, moves and resizes its
// members together: each member's rectangle is kept as fractions of the group's rectangle and
// re-placed from them, so resizing the group resizes every member. The group can blink or hide by
// a point. It owns its members (at most 100 in the editor). Its record comes in the editor's form
// and in the operator stations' form, which adds a state table that recolours the members; both
// are read. A group is written in the form it was read (one made in the editor in the
// editor's); the stations' class writes theirs.
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/object_list.h"
#include "graphics/model/property_pages.h"
#include "graphics/model/state_table.h"

#include <vector>

namespace dcs::graphics {

// A member's rectangle as fractions of the group's width and height from its left and top edges.
struct MemberRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const MemberRect&, const MemberRect&) = default;
};

// The messages of a group copy that holds a curve.
inline constexpr const char* kCopyRefusedTrendCurve = "包含实时曲线，不能粘贴";
inline constexpr const char* kCopyRefusedXYCurve = "包含XY曲线，不能复制";

class CGroup : public CDraw {
    DCS_DECLARE_SERIAL(CGroup)
public:
    // The entries of the editor's member table.
    static constexpr int kMaxMembers = 100;

    CGroup();

    // The group command: takes the objects (deselected) as members on the group rectangle, with
    // each entry from the member's position (0 along an axis without extent); sets the type code,
    // the captions "组", position and the picture's background colour. False (nothing taken) for
    // more than kMaxMembers objects.
    bool TakeMembers(DrawObjectList objects, const CRect& rect, Color pictureBackColour);
    // Sets every member's position from its entry and lets it take the rectangle over.
    void PlaceMembers();

    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override;
    CPoint GetHandle(int n) override;
    CRect GetHandleRect(int n) override;
    int HitTestHandle(int x, int y) override;
    void MoveHandleTo(int n, int x, int y) override;
    bool HitTest(int x, int y) override;
    void Flip(int kind) override;
    void MoveTo(int x, int y) override;
    CRect BeginMove(int x, int y) override;
    void DrawHandleDrag(DrawContext& dc, int x, int y, int n) override;
    void DrawTracker(DrawContext& dc, const CRect& r) override;
    void MoveBy(int dx, int dy) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;
    void UpdateFromRect() override;
    // Copies the whole group with every member (groups in groups likewise); a trend or XY
    // curve anywhere among the members refuses the whole copy with PasteRefused before anything
    // changes.
    void CopyFrom(const CDraw& other) override;
    // The most members a record may hold (loading refuses more): the editor's table size here; a
    // reader whose table grows with its members allows more.
    virtual int LargestMemberCount() const;

    CRect groupRect;
    int memberCount = 0;
    DrawObjectList members;
    std::vector<MemberRect> memberRects; // one entry per member
    int linkKind = 0; // 0 analog, 1 digital, 3 packed point
    int hideOn = 0;
    int hideCondition = 0;
    double hideThreshold = 1.0;
    int hideState = 0;
    int blinkCondition = 0;
    double blinkThreshold = 1.0;
    int blinkState = 0;
    // The stations' form: the state table (off in a record of the editor's form) and its marker.
    StateTable stateTable;
    RecordMarkers markers;
    // The property sheet, kept with the group (not stored).
    DynamicSheet sheet;
};

// The message that refuses copying a group holding `object` (searched through nested groups);
// null when it can be copied.
const char* GroupCopyRefusal(const CDraw& object);

} // namespace dcs::graphics
