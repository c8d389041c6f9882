// The link operation of the relation list in the new and modify states with its bookkeeping, the
// conflict and direction rules, deleting with its messages, leaving the new state, an invalid
// relation changed in the modify state, a DCS point numbered 0, and the rules of in-place editing.
#include "simulator/editing/testing/editing_fixture.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

using testing::SmallProject;

// Drives the relation list of the small project by picks, then compares the row texts, the
// relation records, the marks of the DCS points and the counts and item data of the simulator
// points. The edit state decides what a pick does: in the new state picks on the two sides build a
// relation, in the modify state a pick changes the selected one. Booking waits until both sides
// are there and fit, and then the document and the point lists have to change together. Each test
// gets a project of its own, but inside a test the order of picks matters, since later picks build
// on earlier bookings.
class LinkPoint : public ::testing::Test {
protected:
    RelationList& relations() { return p.editing.relations(); }
    std::vector<std::string> row(int r)
    {
        std::vector<std::string> texts;
        for (int c = 0; c < RelationList::kColumns; ++c)
            texts.push_back(relations().text(r, c));
        return texts;
    }
    // Returns 0 when no row has the name. Simulator points start at index 1, so a found row does
    // not give 0: T_OUT is 2 without a mark and 200000002 while it feeds an input.
    std::int32_t simItem(const std::string& name)
    {
        auto& sim = p.editing.simulatorPoints();
        for (int r = 0; r < sim.size(); ++r)
            if (sim.row(r).name == name)
                return sim.row(r).itemData;
        return 0;
    }
    bool dcsMark(char kind, std::int32_t number)
    {
        auto& dcs = p.editing.dcsPoints();
        const int r = dcs.rowOf(dcsKindCode(kind), number);
        // A point that has no row reads as unmarked, so a false result does not prove that the
        // point is in the list.
        return r >= 0 && dcs.row(r).mark;
    }
    void modifyRow(int r)
    {
        p.editing.setEditState(EditState::Modify);
        // The selected row tells the next pick which relation to change.
        relations().headlessCursor().selectRow(r, Scroll::WholeRows);
    }
    // Takes the position in the list, not the point number: 0 is FW_FLOW, 1 is T1 and 2 is P_DRUM.
    NexloAI& ai(std::size_t i) { return *p.doc.m_listAI.GetAt(i); }
    NexloAO& valve() { return *p.doc.m_listAO.GetAt(0); }

    SmallProject p;
};

TEST_F(LinkPoint, NewStateDcsThenSimulatorPointMakesOneBookedRow)
{
    p.link("T1", "T_OUT");
    ASSERT_EQ(relations().size(), 1);
    EXPECT_EQ(row(0), (std::vector<std::string>{"T_OUT", "PVA", "--->", "T1", "AI", "0"}));
    ASSERT_EQ(p.doc.m_listRelation.GetCount(), 1u);
    const CRelationshipItem& r = *p.doc.m_listRelation.GetAt(0);
    EXPECT_EQ(r.m_nDcsNumber, 11);
    EXPECT_EQ(r.m_nSimIndex, 2);
    EXPECT_EQ(r.m_bValid, 1);
    // One finished link is booked in four places: the flag of the DCS point, the mark of its row,
    // the output count of simulator index 2 and the item data of that simulator row.
    EXPECT_EQ(ai(1).bHasInput, 1);
    EXPECT_TRUE(dcsMark('a', 11));
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[2], 1);
    EXPECT_EQ(simItem("T_OUT"), 200000002);
    EXPECT_TRUE(p.doc.IsModified());
    // With both sides in place the picks are forgotten, so VALVE below opens row 1 instead of
    // changing row 0.
    EXPECT_EQ(relations().m_bSimPicked, 0);
    EXPECT_EQ(relations().m_bDcsPicked, 0);
    EXPECT_TRUE(p.log.texts().empty());

    // The next pick starts a new relation.
    p.pickDcs("VALVE");
    EXPECT_EQ(relations().size(), 2);
    // The arrow comes from the DCS kind alone, so it is already there before a simulator point is
    // picked.
    EXPECT_EQ(row(1), (std::vector<std::string>{"", "", "<---", "VALVE", "AO", "0"}));
}

TEST_F(LinkPoint, TwoDcsPicksReplaceTheDcsSideAndBookNothing)
{
    p.editing.setEditState(EditState::New);
    p.pickDcs("T1");
    // The relation has no simulator side yet, so this pick overwrites T1 in the same row. Neither
    // point is marked, because a half-built relation is not booked.
    p.pickDcs("PUMP_RUN");
    ASSERT_EQ(relations().size(), 1);
    EXPECT_EQ(row(0), (std::vector<std::string>{"", "", "--->", "PUMP_RUN", "DI", "0"}));
    EXPECT_EQ(ai(1).bHasInput, 0);
    EXPECT_EQ(p.doc.m_listDI.GetAt(0)->bHasInput, 0);
    EXPECT_FALSE(dcsMark('d', 40));

    // Two simulator picks likewise replace the simulator side; the first one books.
    p.pickSimulator("FAN_RUN");
    EXPECT_EQ(p.doc.m_listDI.GetAt(0)->bHasInput, 1);
    // The names need not match: PUMP_RUN is linked to digital point 3, FAN_RUN.
    EXPECT_EQ(p.doc.m_simDigitalOutputCount[3], 1);
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 1u);
}

TEST_F(LinkPoint, ModifyStateKeepsTheDirection)
{
    p.link("T1", "T_OUT");
    p.log.clear();
    modifyRow(0);
    // T1 is an input and VALVE an output, so this pick would turn the arrow round. It is refused
    // before anything is released: the row, T1's flag and VALVE's count stay as they were.
    p.pickDcs("VALVE");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"错误:不能更改数据传送方向!"});
    EXPECT_EQ(row(0), (std::vector<std::string>{"T_OUT", "PVA", "--->", "T1", "AI", "0"}));
    EXPECT_EQ(valve().nOutputLinks, 0);
    EXPECT_EQ(ai(1).bHasInput, 1);
}

TEST_F(LinkPoint, ModifyStateReplacingTheDcsInputMovesItsMark)
{
    p.link("T1", "T_OUT");
    modifyRow(0);
    // P_DRUM is an input like T1, so the direction holds. The flag and the mark move from point 11
    // to point 12, while the count of T_OUT stays at 1, neither lost nor doubled.
    p.pickDcs("P_DRUM");
    EXPECT_EQ(row(0), (std::vector<std::string>{"T_OUT", "PVA", "--->", "P_DRUM", "AI", "0"}));
    EXPECT_EQ(ai(1).bHasInput, 0);
    EXPECT_FALSE(dcsMark('a', 11));
    EXPECT_EQ(ai(2).bHasInput, 1);
    EXPECT_TRUE(dcsMark('a', 12));
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[2], 1);
    EXPECT_EQ(simItem("T_OUT"), 200000002);

    // Replacing the simulator point moves its count and its mark.
    p.pickSimulator("DRUM_P");
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[2], 0);
    EXPECT_EQ(simItem("T_OUT"), 2);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[7], 1);
    EXPECT_EQ(simItem("DRUM_P"), 200000007);
    EXPECT_EQ(ai(2).bHasInput, 1);
}

TEST_F(LinkPoint, ASimulatorPointCannotBothFeedInputsAndTakeAnOutput)
{
    p.link("T1", "T_OUT"); // T_OUT feeds an input
    p.log.clear();

    // Simulator point second: the simulator side is cleared and nothing is booked until a point
    // that fits is picked.
    p.pickDcs("VALVE");
    // T_OUT already feeds T1, so it may not also take the output VALVE.
    p.pickSimulator("T_OUT");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"仿真机的点不能同时对应DCS的输入和输出数据点!"});
    const CRelationshipItem& r = *p.doc.m_listRelation.GetAt(1);
    // Index -1 with type 0 is the empty simulator side. The DCS side stays, so the relation is
    // half built again and VALVE_POS below completes this same record; the count of relations
    // stays at 2.
    EXPECT_EQ(r.m_nSimIndex, -1);
    EXPECT_EQ(r.m_cSimType, 0);
    EXPECT_EQ(row(1), (std::vector<std::string>{"", "", "<---", "VALVE", "AO", "0"}));
    EXPECT_EQ(valve().nOutputLinks, 0);
    EXPECT_EQ(p.doc.m_simAnalogHasInput[2], 0);
    p.pickSimulator("VALVE_POS");
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 2u);
    EXPECT_EQ(valve().nOutputLinks, 1);
    EXPECT_EQ(p.doc.m_simAnalogHasInput[3], 1);
    EXPECT_EQ(simItem("VALVE_POS"), 100000003);

    // Simulator point first.
    p.log.clear();
    p.pickSimulator("T_OUT");
    // The conflict shows up only with this second pick, yet it is again the simulator side that
    // gives way and the DCS point that stays.
    p.pickDcs("DAMPER");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"仿真机的点不能同时对应DCS的输入和输出数据点!"});
    EXPECT_EQ(row(2), (std::vector<std::string>{"", "", "<---", "DAMPER", "AO", "0"}));
    EXPECT_EQ(p.doc.m_listAO.GetAt(1)->nOutputLinks, 0);
    p.pickSimulator("SPARE");
    EXPECT_EQ(p.doc.m_listAO.GetAt(1)->nOutputLinks, 1);
    EXPECT_EQ(p.doc.m_simAnalogHasInput[4], 1);
    // The refused attempts left T_OUT with the one link it had from the start.
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[2], 1);
}

TEST_F(LinkPoint, AnOutputFeedsAnyNumberOfSimulatorPoints)
{
    p.link("VALVE", "VALVE_POS");
    p.link("VALVE", "SPARE");
    p.link("VALVE", "DRUM_P");
    // Links that read an output are counted, and bHasOutput stays set as long as there is one. An
    // input has only a flag, since a single relation may write it.
    EXPECT_EQ(valve().nOutputLinks, 3);
    EXPECT_EQ(valve().bHasOutput, 1);
    EXPECT_TRUE(dcsMark('A', 50));
    EXPECT_EQ(relations().size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(relations().text(r, RelationList::Direction), "<---");
}

TEST_F(LinkPoint, DeletingTheLastRelationThatReadsAnOutputClearsItsMark)
{
    p.link("VALVE", "VALVE_POS");
    p.link("VALVE", "SPARE");
    modifyRow(0);
    // The second relation moves up to row 0 afterwards, which is why the next deletion names row 0
    // again.
    ASSERT_TRUE(relations().DeleteRelation(0));
    // One reader is left, so the count falls from 2 to 1 and the mark has to stay. VALVE_POS is
    // free at once, because its only link is gone.
    EXPECT_EQ(valve().nOutputLinks, 1);
    EXPECT_EQ(valve().bHasOutput, 1);
    EXPECT_TRUE(dcsMark('A', 50));
    EXPECT_EQ(p.doc.m_simAnalogHasInput[3], 0);
    EXPECT_EQ(simItem("VALVE_POS"), 3);

    ASSERT_TRUE(relations().DeleteRelation(0));
    EXPECT_EQ(valve().nOutputLinks, 0);
    EXPECT_EQ(valve().bHasOutput, 0);
    EXPECT_FALSE(dcsMark('A', 50));
    EXPECT_EQ(relations().size(), 0);
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 0u);
    EXPECT_TRUE(p.log.texts().empty());

    // Only in the modify state.
    p.link("T1", "T_OUT");
    // Outside the modify state DeleteRelation returns false and touches nothing, so the row is
    // still there at the end.
    p.editing.setEditState(EditState::New);
    EXPECT_FALSE(relations().DeleteRelation(0));
    p.editing.setEditState(EditState::ReadOnly);
    EXPECT_FALSE(relations().DeleteRelation(0));
    EXPECT_EQ(relations().size(), 1);
}

TEST_F(LinkPoint, DeletingAValidRelationWhosePointLostItsMarkReportsIt)
{
    struct Case {
        const char* tag;
        const char* simulator;
        const char* message;
    };
    // One case for each DCS kind, as the message names the record and the field that were found
    // cleared.
    const Case cases[] = {
        {"T1", "T_OUT", "pDataAI->bHasInput = FALSE"},
        {"PUMP_RUN", "PUMP_RUN", "pDataDI->bHasInput = FALSE"},
        {"RT20", "T_OUT", "pDataRT->bHasInput = FALSE"},
        {"TC30", "T_OUT", "pDataTC->bHasInput = FALSE"},
        {"VALVE", "VALVE_POS", "pDataAO->bHasOutput = FALSE"},
        {"PUMP_CMD", "PUMP_CMD", "pDataDO->bHasOutput = FALSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SmallProject q;
        q.link(c.tag, c.simulator);
        const CRelationshipItem& r = *q.doc.m_listRelation.GetAt(0);
        const char kind = r.m_cDcsKind;
        const std::int32_t number = r.m_nDcsNumber;
        // The flag is cleared behind the relation's back, so the deletion meets a valid relation
        // whose point is not marked. One of the two lookups finds the point: findInput for the
        // four input kinds, findOutput for AO and DO.
        if (InputLinkMark* in = q.doc.findInput(kind, number))
            in->bHasInput = 0;
        OutputLinkMarks* out = q.doc.findOutput(kind, number);
        if (out)
            out->bHasOutput = 0;
        q.editing.setEditState(EditState::Modify);
        ASSERT_TRUE(q.editing.relations().DeleteRelation(0));
        EXPECT_EQ(q.log.texts(), std::vector<std::string>{c.message});
        if (out) {
            // The link count goes down only together with a set flag, so it stays at 1 when the
            // flag was already 0.
            EXPECT_EQ(out->nOutputLinks, 1) << "left unchanged";
        }
        // A missing mark costs a message, not the deletion. The sum below covers the simulator
        // points of all the cases: analog 3 and 2, digital 1 and 2.
        EXPECT_EQ(q.doc.m_listRelation.GetCount(), 0u);
        // The simulator side is released all the same.
        EXPECT_EQ(q.doc.m_simAnalogHasInput[3] + q.doc.m_simAnalogOutputCount[2] + q.doc.m_simDigitalOutputCount[1] +
                      q.doc.m_simDigitalHasInput[2],
                  0);
    }
}

TEST_F(LinkPoint, LeavingTheNewStateDropsAHalfBuiltRelation)
{
    p.link("T1", "T_OUT");
    // The first relation is finished, so this pick opens a second row that has only its DCS side.
    p.pickDcs("P_DRUM");
    ASSERT_EQ(relations().size(), 2);
    // Cleared here so that the flag below can come only from dropping the half-built relation.
    p.doc.SetModifiedFlag(false);
    p.editing.setEditState(EditState::ReadOnly);
    EXPECT_EQ(relations().size(), 1);
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 1u);
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_EQ(ai(2).bHasInput, 0);

    // Back in the new state nothing of it is left over: the next two picks make one relation.
    p.editing.setEditState(EditState::New);
    // The simulator point comes first this time. A leftover of the dropped relation would show as
    // a wrong relation count or a missing booking.
    p.pickSimulator("DRUM_P");
    p.pickDcs("P_DRUM");
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 2u);
    EXPECT_EQ(ai(2).bHasInput, 1);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[7], 1);

    // Nothing is dropped when both sides are picked or the state stays.
    p.editing.setEditState(EditState::Modify);
    EXPECT_EQ(relations().size(), 2);
}

TEST_F(LinkPoint, AnInvalidRelationChangedInTheModifyStateTakesPartWhenItsPairingFits)
{
    p.link("T1", "T_OUT");
    const auto invalid = [this](const char* tag, char kind, std::int32_t number) {
        // The record goes straight into the document, marked invalid and without any booking, so
        // its pairing with SPARE has no count behind it.
        auto r = testing::relation(tag, kind, number, "SPARE", kSimAnalog, 4, false);
        p.doc.m_listRelation.AddTail(r);
        return r;
    };
    const auto taken = invalid("T1", 'a', 11); // T1 is written by the first relation
    const auto free = invalid("P_DRUM", 'a', 12);
    // The rows follow the records: 0 is the booked relation, 1 is taken and 2 is free.
    p.editing.relations().OnUpdate();

    // T1 still taken: nothing is booked, the relation stays invalid.
    modifyRow(1);
    p.pickSimulator("DRUM_P");
    // The new simulator point is stored even though the relation stays invalid. The flag of T1
    // belongs to the first relation and must not be touched.
    EXPECT_EQ(taken->m_nSimIndex, 7);
    EXPECT_EQ(taken->m_bValid, 0);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[7], 0);
    EXPECT_EQ(p.doc.m_listAI.GetAt(1)->bHasInput, 1);

    // P_DRUM free and DRUM_P fits: valid and booked.
    modifyRow(2);
    p.pickSimulator("DRUM_P");
    // DRUM_P still has no count, since row 1 was not booked, and P_DRUM has no writer. Both sides
    // are free, so the change makes the relation valid and books it.
    EXPECT_EQ(free->m_bValid, 1);
    EXPECT_EQ(ai(2).bHasInput, 1);
    EXPECT_TRUE(dcsMark('a', 12));
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[7], 1);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[4], 0) << "the old pairing was never booked";
    // Position 10 is colour number 11, the one for an analog simulator point with an AI, so the
    // row has left the invalid colour.
    EXPECT_EQ(p.editing.relations().colours(2, false).fill, p.doc.m_colors[10]);
}

TEST_F(LinkPoint, APointNumberedZeroCanBeLinked)
{
    testing::addPoint(p.doc.m_listAI, 0, 3, "AI_ZERO");
    // The lists were filled when the project was built; without this call the pick would not find
    // AI_ZERO.
    p.editing.OnUpdate();
    p.link("AI_ZERO", "DRUM_P");
    ASSERT_EQ(p.doc.m_listRelation.GetCount(), 1u);
    // The new point was added at the end of the AI list, after the three of the project, so its
    // position is 3 while its number is 0.
    EXPECT_EQ(p.doc.m_listAI.GetAt(3)->bHasInput, 1);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[7], 1);
    // Number 0 is a real point number and must not be read as an empty DCS side; otherwise the
    // pick of T1 below would overwrite this relation.
    EXPECT_FALSE(isUnfinished(*p.doc.m_listRelation.GetAt(0)));

    // The finished relation is not taken again by the next pick.
    p.pickDcs("T1");
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 2u);
    EXPECT_EQ(p.doc.m_listRelation.GetAt(0)->m_nDcsNumber, 0);
}

TEST_F(LinkPoint, RelationsWhoseSimulatorPointIsNotDefinedKeepANameRowAfterTheFilledRows)
{
    const auto add = [this](const char* sim, char type, std::int32_t index, const char* dcs, std::int32_t number) {
        p.doc.m_listRelation.AddTail(testing::relation(dcs, 'a', number, sim, type, index));
    };
    add("GONE1", 'A', 5, "FW_FLOW", 10); // index 5 is not defined
    add("T_OUT", 'A', 2, "T1", 11);
    add("GONE2", 'D', 9, "P_DRUM", 12); // beyond the digital table
    add("DRUM_P", 'A', 7, "P_DRUM", 12);
    add("ZERO", 'A', 0, "P_DRUM", 12);  // index 0 is not a point
    // The records were added without picks, so the rows appear only after this update.
    relations().OnUpdate();
    ASSERT_EQ(relations().size(), 5);
    EXPECT_EQ(row(0), (std::vector<std::string>{"T_OUT", "PVA", "--->", "T1", "AI", "0"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"DRUM_P", "PVA", "--->", "P_DRUM", "AI", "0"}));
    // The name rows come in the reverse order of their records: GONE1, GONE2 and ZERO were added,
    // and ZERO, GONE2 and GONE1 are shown. The filled rows keep the record order.
    EXPECT_EQ(row(2), (std::vector<std::string>{"ZERO", "", "", "", "", ""}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"GONE2", "", "", "", "", ""}));
    EXPECT_EQ(row(4), (std::vector<std::string>{"GONE1", "", "", "", "", ""}));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(relations().colours(r, false).drawn, r < 2) << r;
}

TEST_F(LinkPoint, RowsWhoseRelationsAnotherCommandDeletedHoldNothing)
{
    p.link("T1", "T_OUT");
    p.link("VALVE", "VALVE_POS");
    // Kept only as an address to look up. The record may be gone after RemoveAll, so it must not
    // be read through this pointer.
    const CRelationshipItem* first = p.doc.m_listRelation.GetAt(0);
    p.doc.m_listRelation.RemoveAll(); // as an import or a merge does before the views are filled again
    // The rows stay until the next OnUpdate, but nothing stands behind them. Texts, colours,
    // lookup, deletion and picks all have to cope with that.
    ASSERT_EQ(relations().size(), 2);
    EXPECT_EQ(row(0), (std::vector<std::string>{"", "", "", "", "", ""}));
    EXPECT_FALSE(relations().colours(0, false).drawn);
    EXPECT_FALSE(relations().relationAt(1));
    EXPECT_EQ(relations().rowOf(first), -1);
    modifyRow(0);
    EXPECT_FALSE(relations().DeleteRelation(0));
    // In the modify state a pick changes the selected relation. This row has none, and the pick
    // must not create one.
    p.pickDcs("P_DRUM");
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 0u);
    relations().OnUpdate();
    EXPECT_EQ(relations().size(), 0);
}

TEST_F(LinkPoint, InPlaceEditsOpenOnTheCellsThatTheStateAllows)
{
    using Cell = RelationList::EditCell;
    RelationList& list = relations();
    p.editing.setEditState(EditState::New);
    EXPECT_FALSE(list.editCellForClick(std::nullopt, true, 0, {})) << "an empty list";
    p.link("T1", "T_OUT");
    p.pickDcs("P_DRUM"); // the last row has a DCS name only

    // In the new state a cell opens only in the last row while a name is missing, or in the row
    // just below it. The third member of the result is true for that new row, as in row 2 below.
    EXPECT_EQ(list.editCellForClick(1, false, 0, {}), (Cell{1, 0, false}));
    EXPECT_EQ(list.editCellForClick(1, false, 3, {}), (Cell{1, 3, false}));
    EXPECT_FALSE(list.editCellForClick(1, false, 2, {})) << "columns 0 and 3 only";
    EXPECT_FALSE(list.editCellForClick(0, false, 0, {})) << "only the last row";
    EXPECT_EQ(list.editCellForClick(std::nullopt, true, 3, {}), (Cell{2, 3, true}));
    EXPECT_FALSE(list.editCellForClick(std::nullopt, false, 3, {})) << "further below";
    EXPECT_FALSE(list.editCellForClick(1, false, 0, Cell{1, 0, false})) << "being edited";
    // Completes the last row, so there is no name left to type there.
    p.pickSimulator("DRUM_P");
    EXPECT_FALSE(list.editCellForClick(1, false, 0, {})) << "both names";

    p.editing.setEditState(EditState::Modify);
    // In the modify state a finished relation opens too, in a row other than the last, but no new
    // row can be started.
    EXPECT_EQ(list.editCellForClick(0, false, 3, {}), (Cell{0, 3, false}));
    EXPECT_FALSE(list.editCellForClick(std::nullopt, true, 3, {}));
    p.editing.setEditState(EditState::ReadOnly);
    EXPECT_FALSE(list.editCellForClick(0, false, 0, {}));

    // The typed name is looked up in column 0 of the simulator list (column 0 edited) or the
    // DCS list (any other column).
    using Target = RelationList::EditTarget;
    // The result names the list, true for the simulator's, and the row in it. SPARE has index 4
    // but row 3, since index 0 has no row; PUMP_RUN is at row 3 because three AI points come
    // before it.
    EXPECT_EQ(list.editTarget(0, "SPARE"), (Target{true, 3}));
    EXPECT_EQ(list.editTarget(3, "PUMP_RUN"), (Target{false, 3}));
    EXPECT_FALSE(list.editTarget(3, "SPARE"));
    EXPECT_FALSE(list.editTarget(0, ""));
}

} // namespace
} // namespace dcs::simulator
