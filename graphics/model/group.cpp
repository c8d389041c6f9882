// CGroup: record, member placement, moves, turning and copy.
#include "graphics/model/group.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"
#include "graphics/model/rect_shape.h"
#include "graphics/model/type_codes.h"

#include <algorithm>
#include <utility>

namespace dcs::graphics {

DCS_IMPLEMENT_SERIAL(CGroup, &CDraw::classCRuntime, 1)

CGroup::CGroup()
{
    station = 1;
    pointNumber = 0;
    pointKind = 0;
    pointName = "AI_001";
}

bool CGroup::TakeMembers(DrawObjectList objects, const CRect& rect, Color pictureBackColour)
{
    if (objects.size() > static_cast<std::size_t>(kMaxMembers))
        return false;
    groupRect = rect;
    position = rect;
    const int w = RectWidth(rect), h = RectHeight(rect);
    memberRects.assign(objects.size(), MemberRect{});
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const CRect& m = objects[i]->position;
        memberRects[i] = {FractionOf(m.left, rect.left, w), FractionOf(m.top, rect.top, h),
                          FractionOf(m.right, rect.left, w), FractionOf(m.bottom, rect.top, h)};
        objects[i]->selected = 0;
    }
    memberCount = static_cast<int>(objects.size());
    members = std::move(objects);
    typeCode = type_code::CGroup;
    caption = caption2 = "组";
    backColour = pictureBackColour;
    return true;
}

void CGroup::PlaceMembers()
{
    const std::size_t n = std::min(members.size(), memberRects.size());
    for (std::size_t i = 0; i < n; ++i) {
        const MemberRect& e = memberRects[i];
        const CPoint topLeft = FractionPoint(groupRect, e.left, e.top);
        const CPoint bottomRight = FractionPoint(groupRect, e.right, e.bottom);
        members[i]->position = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        members[i]->UpdateFromRect();
    }
}

int CGroup::LargestMemberCount() const { return kMaxMembers; }

void CGroup::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, groupRect);
    const std::size_t countAt = ar.offset();
    ExchangeMarkedInt(ar, memberCount, kNewestStateTableMarker, markers.stateTable);
    CheckLoadedCount(ar, memberCount, 0, LargestMemberCount(), "member count",
                     markers.stateTable ? countAt + 4 : countAt);
    if (ar.IsLoading()) {
        ar.CheckCount(static_cast<std::uint64_t>(memberCount), 16);
        memberRects.assign(static_cast<std::size_t>(memberCount), MemberRect{});
    } else if (memberRects.size() < static_cast<std::size_t>(memberCount)) {
        memberRects.resize(static_cast<std::size_t>(memberCount));
    }
    for (int i = 0; i < memberCount; ++i) {
        MemberRect& e = memberRects[static_cast<std::size_t>(i)];
        ExchangeFloat(ar, e.right);
        ExchangeFloat(ar, e.bottom);
        ExchangeFloat(ar, e.left);
        ExchangeFloat(ar, e.top);
    }
    ar.ExchangeAll(linkKind, hideState, hideOn, hideCondition, hideThreshold, blinkCondition, blinkState,
                   blinkThreshold);
    if (markers.stateTable)
        ExchangeStateTable(ar, stateTable, StateTableLayout::Newest);
    ExchangeDrawList(ar, members);
}

void CGroup::OffsetForPaste()
{
    BeginMove(0, 0);
    dragOrigin.x += 30;
    dragOrigin.y += 30;
    position = DraggedRect();
    groupRect = position;
    for (const auto& m : members)
        m->OffsetForPaste();
}

CPoint CGroup::GetHandle(int n) { return CornerOf(groupRect, n); }

CRect CGroup::GetHandleRect(int n) { return CornerHandleSquare(GetHandle(n), n); }

int CGroup::HitTestHandle(int x, int y)
{
    for (int n = 1; n <= 4; ++n)
        if (StrictlyInside(GetHandleRect(n), x, y))
            return n;
    return 0;
}

void CGroup::MoveHandleTo(int n, int x, int y)
{
    PutCorner(groupRect, n, x, y);
    groupRect = NormalizeRect(groupRect);
    position = groupRect;
    PlaceMembers();
}

bool CGroup::HitTest(int x, int y)
{
    return groupRect.left - 5 < x && x < groupRect.right + 5 && groupRect.top - 5 < y && y < groupRect.bottom + 5;
}

void CGroup::Flip(int)
{
    groupRect = QuarterTurn(groupRect);
    position = groupRect;
    for (MemberRect& e : memberRects) {
        std::swap(e.left, e.top);
        std::swap(e.right, e.bottom);
    }
}

void CGroup::MoveTo(int x, int y)
{
    dragOrigin = {x - grabOffset.x, y - grabOffset.y};
    position = DraggedRect();
    groupRect = position;
    for (const auto& m : members)
        m->MoveTo(x, y);
}

CRect CGroup::BeginMove(int x, int y)
{
    StartMove(groupRect, x, y);
    for (const auto& m : members)
        m->BeginMove(x, y);
    return groupRect;
}

void CGroup::DrawHandleDrag(DrawContext& dc, int x, int y, int n)
{
    PutCorner(position, n, x, y);
    DrawDottedRect(dc, position);
}

void CGroup::DrawTracker(DrawContext& dc, const CRect& r) { DrawDottedRect(dc, r); }

void CGroup::MoveBy(int dx, int dy)
{
    dragOrigin.x += dx;
    dragOrigin.y += dy;
    position = DraggedRect();
    groupRect = position;
    for (const auto& m : members)
        m->MoveBy(dx, dy);
}

void CGroup::Draw(DrawContext& dc)
{
    PlaceMembers();
    for (const auto& m : members)
        m->Draw(dc);
    if (selected == 1)
        InvertHandles(dc);
}

void CGroup::UpdateFromRect() { groupRect = position; }

const char* GroupCopyRefusal(const CDraw& object)
{
    if (object.typeCode == type_code::CNewRtCurve)
        return kCopyRefusedTrendCurve;
    if (object.typeCode == type_code::CXYCurve)
        return kCopyRefusedXYCurve;
    if (const auto* group = dynamic_cast<const CGroup*>(&object))
        for (const auto& m : group->members)
            if (const char* refusal = GroupCopyRefusal(*m))
                return refusal;
    return nullptr;
}

void CGroup::CopyFrom(const CDraw& other)
{
    const auto* o = dynamic_cast<const CGroup*>(&other);
    if (!o)
        return;
    for (const auto& m : o->members)
        if (const char* refusal = GroupCopyRefusal(*m))
            throw PasteRefused(refusal);
    // The members come with the group's record, each whole.
    CDraw::CopyFrom(other);
}

} // namespace dcs::graphics
