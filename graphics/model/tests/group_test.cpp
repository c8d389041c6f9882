// The group: its record with its members, member placement on resizing and turning, nesting, and
// copying every kind of member through its own class.
#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/text_object.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Header;

// Checks a group against hand-built archive bytes and through its editing calls. groupBytes
// assembles a complete stored group with hollowRect and Header supplying its member records; the
// record tests load such bytes, compare fields and store them back, or expect an ArchiveError. The
// other tests fill a group with TakeMembers, mostly from rectAt outlines, and then resize, turn,
// move, draw or copy it. What they follow is groupRect together with memberRects, which holds the
// place of each member as fractions of that rectangle and matches members by index.
Fixture hollowRect(int left)
{
    Fixture r;
    r.i({left, 0, left + 40, 100, 1, 0xFF, 0, 0});
    return r;
}

// A group of two outline rectangles of one class: the second member refers to the class by index.
// In the stations' form (`tableBase` not negative) the marker precedes the member count and a
// state table (fields from `tableBase` up, defaults for 0) the member list.
Bytes groupBytes(int memberCount, int listCount, bool backReference = false, int tableBase = -1)
{
    Header h;
    Fixture f;
    f.cls("CGroup");
    h.write(f);
    // The size has to agree with the member records: outlines 40 wide at 0 and 160 in a width of
    // 200 give the fractions 0 to 0.2 and 0.8 to 1.
    f.i({0, 0, 200, 100});
    if (tableBase >= 0)
        f.i({kNewestStateTableMarker});
    f.i({memberCount});
    // An entry is stored as right, bottom, left, top, while MemberRect lists left, top, right,
    // bottom. For k = 1 the bytes hold 1.0, 1.0, 0.8, 0.0 and load as {0.8, 0, 1, 1}.
    for (int k = 0; k < memberCount; ++k)
        f.f(k == 0 ? 0.2f : 1.0f).f(1.0f).f(k == 0 ? 0.0f : 0.8f).f(0.0f);
    f.i({321, 322, 323, 324}).d(16.5).i({325, 326}).d(17.5);
    if (tableBase >= 0)
        test::writeStateTable(f, test::stateTableOf(tableBase), true);
    // The list has its own count, apart from memberCount, so a case can store -1 members with an
    // empty list.
    f.count(listCount);
    for (int k = 0; k < listCount; ++k) {
        // Classes and objects share one numbering from 1 in the order they are written: CGroup 1,
        // the group 2, CHollowRect 3, the first member 4. Writing anything new before them shifts
        // the numbers used here.
        if (backReference && k == 1) {
            f.objectRef(4); // the member read just before
            continue;
        }
        if (k == 0)
            f.cls("CHollowRect"); // class index 3, the member object index 4
        else
            f.classRef(3);
        Header m;
        m.index = 200 + k;
        m.write(f);
        f.append(hollowRect(160 * k).b);
    }
    return f.b;
}

TEST(PictureGroupRecord, MembersAndEntriesLoadAndStoreByteExact)
{
    const Bytes bytes = groupBytes(2, 2);
    auto g = test::loadObject<CGroup>(bytes);
    ASSERT_TRUE(g);
    Header().expect(*g);
    EXPECT_EQ(g->groupRect, (CRect{0, 0, 200, 100}));
    EXPECT_EQ(g->memberCount, 2);
    EXPECT_EQ(g->memberRects[0], (MemberRect{0.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_EQ(g->memberRects[1], (MemberRect{0.8f, 0.0f, 1.0f, 1.0f}));
    // The link fields all hold different values, so two of them exchanged while loading would be
    // noticed.
    EXPECT_EQ(g->linkKind, 321);
    EXPECT_EQ(g->hideState, 322);
    EXPECT_EQ(g->hideOn, 323);
    EXPECT_EQ(g->hideCondition, 324);
    EXPECT_EQ(g->hideThreshold, 16.5);
    EXPECT_EQ(g->blinkCondition, 325);
    EXPECT_EQ(g->blinkState, 326);
    EXPECT_EQ(g->blinkThreshold, 17.5);
    ASSERT_EQ(g->members.size(), 2u);
    EXPECT_EQ(g->members[1]->index, 201);
    // The second member was written with a class reference only, so this cast shows that index 3
    // was resolved to CHollowRect.
    EXPECT_NE(dynamic_cast<CHollowRect*>(g->members[1].get()), nullptr);
    // The editor's record has no state table, and the editor stores it as it was.
    EXPECT_EQ(g->stateTable, StateTable{});
    EXPECT_EQ(g->markers, RecordMarkers{});
    EXPECT_EQ(test::storeObject(*g), bytes);
    // 60 + 16n bytes between the header and the member list.
    const std::size_t recordStart = 2 + 2 + 2 + 6 + Header().size();
    // The 60 bytes are the rectangle 16, the member count 4, four ints 16, a double 8, two ints 8
    // and a double 8; each entry adds four floats.
    const std::size_t listStart = recordStart + 60 + 16 * 2;
    // The list count is a 16-bit number with its low byte first, so two members read as 2, 0.
    EXPECT_EQ(bytes[listStart], 2);
    EXPECT_EQ(bytes[listStart + 1], 0);
}

TEST(PictureGroupRecord, StationRecordWithItsStateTableStoresByteExact)
{
    const Bytes bytes = groupBytes(2, 2, false, 0x900);
    auto g = test::loadObject<CGroup>(bytes);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->memberCount, 2);
    EXPECT_EQ(g->memberRects[1], (MemberRect{0.8f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(g->blinkThreshold, 17.5);
    EXPECT_EQ(g->stateTable, test::stateTableOf(0x900));
    ASSERT_EQ(g->members.size(), 2u);
    EXPECT_EQ(test::storeObject(*g), bytes);
}

TEST(PictureGroupRecord, NegativeCountsAndDamagedListsAreRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
        ArchiveError::Kind kind;
    };
    Bytes nullMember = groupBytes(1, 1);
    // Replace the member (from its class tag on) by a null object.
    const std::size_t listStart = 2 + 2 + 2 + 6 + Header().size() + 60 + 16;
    // The cut keeps the 16-bit list count of 1. The two zero bytes added next stand where the
    // class tag was and read as a null object.
    nullMember.resize(listStart + 2);
    nullMember.push_back(0);
    nullMember.push_back(0);
    // The repeated member names an object that does exist in the archive, so it is refused for
    // being a second use, with BadReference instead of BadValue.
    const Case cases[] = {
        {"member count -1", groupBytes(-1, 0), ArchiveError::Kind::BadValue},
        {"null member", nullMember, ArchiveError::Kind::BadValue},
        {"one member twice", groupBytes(2, 2, true), ArchiveError::Kind::BadReference},
    };
    for (const Case& c : cases) {
        auto error = test::loadError(c.bytes);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->kind(), c.kind) << c.what;
    }
}

std::shared_ptr<CDraw> rectAt(int left, int top, int right, int bottom)
{
    return std::make_shared<CHollowRect>(CRect{left, top, right, bottom}, 0, 1);
}

TEST(PictureGroupRecord, AHundredMembersLoadAndMoreAreRefusedNamingTheCount)
{
    auto full = test::loadObject<CGroup>(groupBytes(100, 100));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->memberRects.size(), 100u);
    EXPECT_EQ(full->members.size(), 100u);

    // The member table has 100 entries: a larger count is refused in either form, whatever the
    // bytes hold after it.
    Bytes lying = groupBytes(0, 0);
    // The count follows the 12 bytes of the class tag, the header and the 16 bytes of the
    // rectangle.
    const std::size_t countAt = 2 + 2 + 2 + 6 + Header().size() + 16;
    // With the low byte first, FF FF FF 7F is 2147483647. The 7F keeps the number positive, so it
    // meets the upper limit and not the check for negative counts.
    lying[countAt] = lying[countAt + 1] = lying[countAt + 2] = 0xFF;
    lying[countAt + 3] = 0x7F;
    const struct {
        const char* what;
        Bytes bytes;
        const char* detail;
    } cases[] = {
        {"101 members", groupBytes(101, 101), "member count 101 outside 0 to 100"},
        {"101 members after the marker", groupBytes(101, 101, false, 0), "member count 101 outside 0 to 100"},
        {"a count beyond the bytes", lying, "member count 2147483647 outside 0 to 100"},
    };
    for (const auto& c : cases) {
        const auto error = test::loadError(c.bytes);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->kind(), ArchiveError::Kind::BadValue) << c.what;
        EXPECT_EQ(error->detail(), c.detail) << c.what;
    }
}

TEST(PictureGroup, TheGroupCommandTakesAtMostAHundredObjects)
{
    // The outlines are 2 wide and stand side by side, so together they fill the group from 0 to
    // 200 and the last one covers 198 to 200.
    DrawObjectList members;
    for (int k = 0; k < 100; ++k)
        members.push_back(rectAt(2 * k, 0, 2 * k + 2, 10));
    CGroup g;
    ASSERT_TRUE(g.TakeMembers(members, {0, 0, 200, 10}, 0));
    EXPECT_EQ(g.memberCount, 100);
    EXPECT_EQ(g.memberRects[99], (MemberRect{198.0f / 200.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(test::loadObject<CGroup>(test::storeObject(g))->members.size(), 100u);

    // One object too many refuses the whole call: the group stays empty instead of keeping the
    // first hundred.
    members.push_back(rectAt(200, 0, 202, 10));
    CGroup over;
    EXPECT_FALSE(over.TakeMembers(members, {0, 0, 202, 10}, 0));
    EXPECT_TRUE(over.members.empty());
    EXPECT_EQ(over.memberCount, 0);
}

TEST(PictureGroup, DraggingTheRightHandleToDoubleTheWidthDoublesEveryMember)
{
    CGroup g;
    ASSERT_TRUE(g.TakeMembers({rectAt(0, 0, 40, 50), rectAt(60, 10, 100, 50)}, {0, 0, 100, 50}, 0));
    EXPECT_EQ(g.typeCode, 24);
    EXPECT_EQ(g.caption, "组");
    // Handle 2 moves the right edge only; the y of 0 is ignored and the bottom stays at 50. The
    // second member spans 0.6 to 1 of the width, which becomes 120 to 200.
    g.MoveHandleTo(2, 200, 0);
    EXPECT_EQ(g.groupRect, (CRect{0, 0, 200, 50}));
    EXPECT_EQ(g.position, g.groupRect);
    EXPECT_EQ(g.members[0]->position, (CRect{0, 0, 80, 50}));
    EXPECT_EQ(g.members[1]->position, (CRect{120, 10, 200, 50}));
    // The members took their rectangles over.
    EXPECT_EQ(static_cast<CHollowRect&>(*g.members[1]).shapeRect, (CRect{120, 10, 200, 50}));
}

TEST(PictureGroup, ResizingAnOuterGroupReplacesTheInnerGroupWhichReplacesItsMembersWhenDrawn)
{
    auto inner = std::make_shared<CGroup>();
    ASSERT_TRUE(inner->TakeMembers({rectAt(0, 0, 50, 50), rectAt(50, 0, 100, 50)}, {0, 0, 100, 50}, 0));
    CGroup outer;
    ASSERT_TRUE(outer.TakeMembers({inner, rectAt(100, 0, 200, 50)}, {0, 0, 200, 50}, 0));
    // Handle 3 moves the right and bottom edges together, so the outer group doubles both ways.
    // The inner group takes its new rectangle at once, but its own members wait for the next Draw.
    outer.MoveHandleTo(3, 400, 100);
    EXPECT_EQ(inner->groupRect, (CRect{0, 0, 200, 100}));
    EXPECT_EQ(inner->members[1]->position, (CRect{50, 0, 100, 50})); // not yet
    RecordingContext dc;
    // Drawing places the inner members from their fractions: 0.5 to 1 of the new width 200 gives
    // 100 to 200, at the full height of 100.
    outer.Draw(dc);
    EXPECT_EQ(inner->members[1]->position, (CRect{100, 0, 200, 100}));
    EXPECT_TRUE(dc.has("rect 100,0 200,100"));
    EXPECT_TRUE(dc.has("rect 200,0 400,100"));
}

TEST(PictureGroup, TurningSwapsWidthAndHeightAndTurningTwiceRestoresTheEntries)
{
    CGroup g;
    // Sides of 100 and 70 give fractions such as 20/70 that a float cannot hold exactly, so any
    // arithmetic on the entries could show up in the comparison after two turns.
    ASSERT_TRUE(g.TakeMembers({rectAt(10, 20, 47, 33), rectAt(71, 5, 90, 61)}, {0, 0, 100, 70}, 0));
    const auto entries = g.memberRects;
    g.Flip(1);
    // The centre (50, 35) stays fixed while the sides change places: 50 - 35 = 15 and 50 + 35 = 85
    // across, 35 - 50 = -15 and 35 + 50 = 85 down.
    EXPECT_EQ(g.groupRect, (CRect{15, -15, 85, 85}));
    // A turn exchanges the axes of an entry: its left takes the former top and its bottom the
    // former right.
    EXPECT_EQ(g.memberRects[0].left, entries[0].top);
    EXPECT_EQ(g.memberRects[0].bottom, entries[0].right);
    g.Flip(1);
    EXPECT_EQ(g.memberRects, entries);
    EXPECT_EQ(g.groupRect, (CRect{0, 0, 100, 70}));
}

TEST(PictureGroup, MovesCarryTheMembers)
{
    CGroup g;
    ASSERT_TRUE(g.TakeMembers({rectAt(10, 10, 20, 20)}, {10, 10, 50, 40}, 0));
    // Moves are measured from this grab point: going from (15, 15) to (115, 25) shifts the group
    // and its member by 100 and 10.
    g.BeginMove(15, 15);
    g.MoveTo(115, 25);
    EXPECT_EQ(g.groupRect, (CRect{110, 20, 150, 50}));
    EXPECT_EQ(g.members[0]->position, (CRect{110, 20, 120, 30}));
    // The paste offset is 30 in both directions.
    g.OffsetForPaste();
    EXPECT_EQ(g.groupRect, (CRect{140, 50, 180, 80}));
}

TEST(PictureGroupCopy, EveryKindOfMemberIsCopiedThroughItsOwnClass)
{
    auto line = std::make_shared<CLine>(0, 0, 100, 0, 0xFF, 2);
    line->dashed = 1;
    auto outline = std::make_shared<CHolEllipse>(CRect{0, 0, 30, 30}, 0x00FF00, 3);
    auto filled = std::make_shared<CSolEllipse>(CRect{0, 0, 30, 30}, 1, 2, 1);
    filled->fillRangeOn = 1;
    auto text = std::make_shared<CText>();
    text->text = "abc";
    auto nested = std::make_shared<CGroup>();
    ASSERT_TRUE(nested->TakeMembers({std::make_shared<CHollowRect>(CRect{0, 0, 5, 5}, 0, 1)}, {0, 0, 5, 5}, 0));
    auto plain = std::make_shared<CDraw>();
    plain->typeCode = 22; // a kind without its own copy: base fields still copied
    CGroup g;
    ASSERT_TRUE(g.TakeMembers({line, outline, filled, text, nested, plain}, {0, 0, 100, 30}, 0));
    // An entry set by hand, so that the last check can tell whether the copy carries the entries
    // over as they stand.
    g.memberRects[5] = {0.5f, 0.5f, 0.75f, 0.75f};

    std::unique_ptr<CDraw> copy = g.Clone();
    auto& c = dynamic_cast<CGroup&>(*copy);
    ASSERT_EQ(c.members.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // Different pointers with equal runtime classes mean a deep copy that has not been cut
        // down to the base class.
        EXPECT_NE(c.members[i], g.members[i]);
        EXPECT_EQ(c.members[i]->GetRuntimeClass(), g.members[i]->GetRuntimeClass());
    }
    EXPECT_EQ(dynamic_cast<CLine&>(*c.members[0]).dashed, 1);
    EXPECT_EQ(dynamic_cast<CHolEllipse&>(*c.members[1]).lineColours[0], 0x00FF00u);
    EXPECT_EQ(dynamic_cast<CSolEllipse&>(*c.members[2]).fillRangeOn, 1);
    EXPECT_EQ(dynamic_cast<CText&>(*c.members[3]).text, "abc");
    EXPECT_EQ(dynamic_cast<CGroup&>(*c.members[4]).members.size(), 1u);
    EXPECT_EQ(c.members[5]->typeCode, 22);
    // Members and entries stay aligned.
    EXPECT_EQ(c.memberCount, 6);
    EXPECT_EQ(c.memberRects[5], (MemberRect{0.5f, 0.5f, 0.75f, 0.75f}));
}

TEST(PictureGroupCopy, ACurveAnywhereRefusesTheWholeCopyWithItsMessage)
{
    struct Case {
        int code;
        bool nested;
        const char* message;
    };
    const Case cases[] = {
        {17, false, "包含实时曲线，不能粘贴"},
        {19, false, "包含XY曲线，不能复制"},
        {17, true, "包含实时曲线，不能粘贴"},
    };
    for (const Case& k : cases) {
        // A plain CDraw with the type code is enough, since the refusal goes by the code and not
        // by the class.
        auto curve = std::make_shared<CDraw>();
        curve->typeCode = k.code;
        std::shared_ptr<CDraw> member = curve;
        if (k.nested) {
            auto inner = std::make_shared<CGroup>();
            ASSERT_TRUE(inner->TakeMembers({curve}, {0, 0, 10, 10}, 0));
            member = inner;
        }
        CGroup source;
        // TakeMembers accepts a curve; only copying refuses it. The harmless outline comes first,
        // so a copy that stopped halfway would leave it in the target.
        ASSERT_TRUE(source.TakeMembers({rectAt(0, 0, 10, 10), member}, {0, 0, 10, 10}, 0));
        CGroup target;
        target.groupRect = {1, 2, 3, 4};
        try {
            target.CopyFrom(source);
            ADD_FAILURE() << k.code;
        } catch (const PasteRefused& e) {
            EXPECT_STREQ(e.what(), k.message);
        }
        // After the exception the target is as it was, with no members and its own rectangle.
        EXPECT_TRUE(target.members.empty());
        EXPECT_EQ(target.groupRect, (CRect{1, 2, 3, 4}));
    }
}

// A pasted group is the same group: its own links, blink and binding come along.
TEST(PictureGroupCopy, CopyTakesLinksBlinkAndBinding)
{
    CGroup g;
    // The last argument of TakeMembers becomes the group's backColour, checked below.
    ASSERT_TRUE(g.TakeMembers({rectAt(0, 0, 10, 10)}, {0, 0, 10, 10}, 0x123456));
    g.blink = 1;
    g.hideOn = 1;
    g.pointName = "DI_7";
    g.selected = 1;
    auto copy = g.Clone();
    auto& c = dynamic_cast<CGroup&>(*copy);
    EXPECT_EQ(c.blink, 1);
    EXPECT_EQ(c.hideOn, 1);
    EXPECT_EQ(c.pointName, "DI_7");
    EXPECT_EQ(c.backColour, 0x123456u);
    EXPECT_EQ(c.selected, 1) << "the paste itself unselects it";
}

TEST(PictureGroup, ReleasingTheGroupReleasesItsMembers)
{
    // A weak pointer watches the member without keeping it alive, so it expires only if the group
    // held the last owning reference.
    std::weak_ptr<CDraw> member;
    {
        CGroup g;
        auto r = rectAt(0, 0, 10, 10);
        member = r;
        ASSERT_TRUE(g.TakeMembers({std::move(r)}, {0, 0, 10, 10}, 0));
    }
    EXPECT_TRUE(member.expired());
}

} // namespace
} // namespace dcs::graphics
