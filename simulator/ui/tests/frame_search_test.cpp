// The search boxes of the main frame through their widgets: what each box finds on Enter, their
// messages and questions, the history of ten texts, and F3 / Shift+F3 with their scrolling.
#include "simulator/frame/frame_commands.h"
#include "simulator/ui/enter_combo_box.h"
#include "simulator/ui/kr7700_data_base_view.h"
#include "simulator/ui/tests/frame_fixture.h"

#include <QComboBox>
#include <QScrollBar>

namespace dcs::simulator {
namespace {

using testing::FrameFixture;

// The small project with "FW_FLOW" also an AO point, descriptions on its AI points, and 60 further
// AI points "P0".."P59" described "点0".."点59", so that the DCS list scrolls.
void searchProject(PointDatabase& db)
{
    // The tag repeats one that an AI point already has, so a search for "FW_FLOW" has two
    // candidates and the Type column tells which was taken.
    auto ao = std::make_shared<CDataAO>();
    ao->m_pointNumber = 51;
    ao->m_station = 1;
    ao->m_tag = "FW_FLOW";
    db.listDataAO.AddTail(ao);
    int i = 0;
    // This runs before the P points are added, so it touches only the small project's own AI
    // points. The first gets "给水流量" and the rest "出口温度", which keeps "温度" from matching the first
    // row.
    for (const auto& ai : db.listDataAI)
        ai->m_description = i++ == 0 ? "给水流量" : "出口温度";
    // Numbers run from 100 to 159. "点3" is also part of "点30" to "点39", while "点40" fits one point
    // only; the scrolling test relies on both.
    for (int n = 0; n < 60; ++n) {
        auto p = std::make_shared<CDataAI>();
        p->m_pointNumber = 100 + n;
        p->m_station = 1;
        p->m_tag = "P" + std::to_string(n);
        p->m_description = "点" + std::to_string(n);
        db.listDataAI.AddTail(p);
    }
}

// Each test starts with three relations and the read-only state. The helpers drive the real
// widgets with key events, and the results are read back from the list cursors and the recorded
// log.
class FrameSearchTest : public FrameFixture {
protected:
    void SetUp() override
    {
        start(searchProject);
        link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
        link(40, 'd', "PUMP_RUN", 1, 'D', "PUMP_RUN");
        // A second relation for the DCS point FW_FLOW gives a search by DCS name two matches, rows
        // 0 and 2, with PUMP_RUN between them for F3 to step over.
        link(10, 'a', "FW_FLOW", 2, 'A', "T_OUT");
        session->SetEditState(EditState::ReadOnly);
        QApplication::processEvents();
    }
    CEnterComboBox* box(int id) { return frame->searchBox(id); }
    void enter(int id, const QString& text)
    {
        // The text is set in one go, so Return is the only key the box receives.
        box(id)->setEditText(text);
        QTest::keyClick(box(id), Qt::Key_Return);
    }
    void f3(int id, const QString& text, bool shift = false)
    {
        box(id)->setEditText(text);
        QTest::keyClick(box(id), Qt::Key_F3, shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
    std::optional<int> selected(const ListCursor& cursor) { return cursor.selectedRow(); }
    NexloEditing& editing() { return session->editing(); }
    // The empty case is handled first because back() on an empty vector is undefined.
    std::string lastMessage()
    {
        const auto texts = log.texts();
        return texts.empty() ? std::string() : texts.back();
    }
};

TEST_F(FrameSearchTest, EnterInEachBoxShowsWhatItsRulesFind)
{
    struct Case {
        int box;
        const char* typed;
        // A function rather than a value, because the selected row has to be read after the search
        // has run.
        std::function<std::string()> shown; // a text of the selected row
        const char* expected;
    };
    // Without a selection the result is "-", so a failed search shows up as a plain text mismatch
    // instead of dereferencing an empty optional.
    const auto simRow = [this] {
        const auto r = selected(editing().simulatorPoints().cursor());
        return r ? editing().simulatorPoints().text(*r, 0) : std::string("-");
    };
    // Returns a reader for one column. The inner lambda copies the column number, since the
    // parameter is gone by the time the reader is called.
    const auto dcsRow = [this](int column) {
        return [this, column] {
            const auto r = selected(editing().dcsPoints().cursor());
            return r ? editing().dcsPoints().text(*r, column) : std::string("-");
        };
    };
    const auto relationRow = [this](int column) {
        return [this, column] {
            const auto r = selected(editing().relations().cursor());
            return r ? editing().relations().text(*r, column) : std::string("-");
        };
    };
    const Case cases[] = {
        {cmd::kFindSimulatorPoint, "fw_flow", simRow, "FW_FLOW"},       // turned to upper case
        {cmd::kFindSimulatorPoint, "pump_cmd", simRow, "PUMP_CMD"},     // the digital table after the analog
        {cmd::kFindDcsPoint, "FW_FLOW", dcsRow(DcsPointList::Type), "AO"}, // AO before AI
        {cmd::kFindDcsPoint, "PUMP_RUN", dcsRow(DcsPointList::Type), "DI"},
        {cmd::kFindDescription, "温度", dcsRow(DcsPointList::Tag), "T1"},  // the first containing it
        {cmd::kFindSimulatorRelation, "t_out", relationRow(RelationList::SimName), "T_OUT"},
        {cmd::kFindDcsRelation, "PUMP_RUN", relationRow(RelationList::DcsName), "PUMP_RUN"},
    };
    for (const Case& c : cases) {
        // Clearing per case ties the check for an empty log to this search alone.
        log.clear();
        enter(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.shown(), c.expected) << c.box << " " << c.typed;
        EXPECT_TRUE(log.texts().empty()) << c.box << " " << c.typed << ": " << lastMessage();
    }
}

TEST_F(FrameSearchTest, SimulatorNameShownWhenTheListHidesItsKind)
{
    // T_OUT is an analog point, so this filter takes it out of the list before the search.
    trigger(cmd::kDigitalOnly);
    enter(cmd::kFindSimulatorPoint, "t_out");
    EXPECT_TRUE(frame->Action(cmd::kAllPoints)->isChecked()) << "the list shows all points again";
    const auto r = editing().simulatorPoints().cursor().selectedRow();
    ASSERT_TRUE(r);
    EXPECT_EQ(editing().simulatorPoints().text(*r, 0), "T_OUT");
}

// The expected list holds questions and messages in the order they appear. A relation box asks
// only when the point itself is unknown: "NOPE" brings the question, and answering No ends there,
// while T1 exists without a relation and goes straight to the "not found" message.
TEST_F(FrameSearchTest, MessagesAndQuestionsOfTheBoxes)
{
    struct Case {
        int box;
        const char* typed;
        Answer answer;
        std::vector<std::string> messages;
    };
    const std::string askDcs = SearchBar::kAskDcsRelations;
    const std::string askSim = SearchBar::kAskSimulatorRelations;
    const Case cases[] = {
        {cmd::kFindDescription, "", Answer::Yes, {"请输入要查找的关键词!"}},
        {cmd::kFindDcsPoint, "", Answer::Yes, {"请输入要查找的点名!"}},
        {cmd::kFindSimulatorPoint, "", Answer::Yes, {"请输入要查找的点名!"}},
        {cmd::kFindDcsRelation, "", Answer::Yes, {"请输入要查找的点名!"}},
        {cmd::kFindDescription, "无此词", Answer::Yes, {"找不到描述中含有该关键词的点!"}},
        {cmd::kFindDcsPoint, "fw_flow", Answer::Yes, {"数据库中没有该点!"}}, // case-sensitive
        {cmd::kFindSimulatorPoint, "NOPE", Answer::Yes, {"找不到该点!"}},
        {cmd::kFindDcsRelation, "NOPE", Answer::No, {askDcs}},
        {cmd::kFindDcsRelation, "NOPE", Answer::Yes, {askDcs, "找不到包含该DCS点的连接关系项!"}},
        {cmd::kFindDcsRelation, "T1", Answer::Yes, {"找不到包含该DCS点的连接关系项!"}},
        {cmd::kFindSimulatorRelation, "nope", Answer::No, {askSim}},
        {cmd::kFindSimulatorRelation, "spare", Answer::Yes, {"找不到包含该仿真机点的连接关系项!"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // The answer must be set before Enter, because the question is asked and answered while
        // the key click is being handled.
        log.setDefaultAnswer(c.answer);
        editing().relations().cursor().deselectRow(0);
        enter(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(log.texts(), c.messages) << c.box << " '" << c.typed << "'";
    }
}

TEST_F(FrameSearchTest, HistoryKeepsTenTextsNewestFirst)
{
    CEnterComboBox* b = box(cmd::kFindDcsPoint);
    // Eleven different texts, P0 to P10, go into ten places: P10 ends at index 0, P1 at index 9,
    // and P0 drops out.
    for (int i = 0; i < 11; ++i)
        enter(cmd::kFindDcsPoint, QString("P%1").arg(i));
    ASSERT_EQ(b->count(), 10);
    EXPECT_EQ(b->itemText(0), "P10");
    EXPECT_EQ(b->itemText(9), "P1") << "the eleventh text pushed the oldest out";
    // P5 already stands at index 5 and must stay there, neither moving to the top nor being added
    // twice.
    enter(cmd::kFindDcsPoint, "P5");
    ASSERT_EQ(b->count(), 10);
    EXPECT_EQ(b->itemText(0), "P10") << "a repeated text leaves the history as it was";
    EXPECT_EQ(b->itemText(5), "P5");
    EXPECT_EQ(b->currentText(), "P5") << "the typed text stays in the box";
    // The history takes the text as it was searched for, after the change to upper case.
    enter(cmd::kFindSimulatorPoint, "fw_flow");
    EXPECT_EQ(box(cmd::kFindSimulatorPoint)->itemText(0), "FW_FLOW");
}

TEST_F(FrameSearchTest, F3FindsNextAndPreviousFromTheSelection)
{
    ListCursor& relations = editing().relations().cursor();
    // Rows: 0 FW_FLOW/FW_FLOW, 1 PUMP_RUN/PUMP_RUN, 2 T_OUT/FW_FLOW.
    ASSERT_EQ(editing().relations().text(0, RelationList::DcsName), "FW_FLOW");
    // value_or(0) keeps the call valid when nothing is selected; deselecting row 0 then changes
    // nothing.
    relations.deselectRow(relations.selectedRow().value_or(0));
    log.clear();
    f3(cmd::kFindDcsRelation, "FW_FLOW");
    EXPECT_EQ(relations.selectedRow(), 0) << "with no selection row 0 is examined";
    f3(cmd::kFindDcsRelation, "FW_FLOW");
    EXPECT_EQ(relations.selectedRow(), 2);
    // No match lies below row 2. The search does not wrap round to row 0: the selection stays and
    // the one message of these three presses is logged.
    f3(cmd::kFindDcsRelation, "FW_FLOW");
    EXPECT_EQ(relations.selectedRow(), 2);
    EXPECT_EQ(log.texts(), std::vector<std::string>{SearchBar::kNoDescription});
    f3(cmd::kFindDcsRelation, "FW_FLOW", true);
    EXPECT_EQ(relations.selectedRow(), 0);

    relations.deselectRow(0);
    // Going up from row 2, T_OUT and PUMP_RUN do not match, so the search ends at row 0.
    f3(cmd::kFindSimulatorRelation, "FW_FLOW", true);
    EXPECT_EQ(relations.selectedRow(), 0) << "Shift+F3 with no selection starts at the last row";
    f3(cmd::kFindSimulatorRelation, "fw_flow");
    EXPECT_EQ(relations.selectedRow(), 0) << "F3 compares the text exactly";

    log.clear();
    relations.deselectRow(0);
    f3(cmd::kFindDcsPoint, "FW_FLOW");
    f3(cmd::kFindSimulatorPoint, "FW_FLOW");
    f3(cmd::kFindDcsRelation, "");
    EXPECT_FALSE(relations.selectedRow()) << "F3 outside the three boxes, or with no text, does nothing";
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(FrameSearchTest, AFoundRowIsScrolledToTheTopOnlyWhenItIsNotFullyVisible)
{
    frame->resize(1000, 500);
    // The new size has to reach the list before its scroll range and visible rows are read.
    QApplication::processEvents();
    CKr7700DataBaseView* view = frame->views().dcs;
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0) << "the list scrolls";
    view->verticalScrollBar()->setValue(0);
    DcsPointList& dcs = editing().dcsPoints();
    // Gives the first row with the tag, or -1 if there is none.
    const auto rowOf = [&dcs](const std::string& tag) {
        for (int r = 0; r < dcs.size(); ++r)
            if (dcs.text(r, DcsPointList::Tag) == tag)
                return r;
        return -1;
    };
    dcs.cursor().deselectRow(dcs.cursor().selectedRow().value_or(0));
    const int visible = rowOf("T1");
    // The row at the lowest pixel may be cut off, so T1 has to lie strictly above it to count as
    // fully visible.
    ASSERT_LT(visible, view->rowAt(view->viewport()->height() - 1)) << "T1 is fully visible";
    f3(cmd::kFindDescription, QString::fromUtf8("温度"));
    EXPECT_EQ(dcs.cursor().selectedRow(), visible);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "a fully visible row is not scrolled";

    // P40 has enough rows after it to reach the top; a row on the last page could not, as the
    // scroll bar would stop first.
    f3(cmd::kFindDescription, QString::fromUtf8("点40"));
    EXPECT_EQ(dcs.cursor().selectedRow(), rowOf("P40"));
    EXPECT_EQ(view->rowAt(0), rowOf("P40")) << "a hidden row becomes the top row";

    // P3 now lies above the visible part. Enter searches from the first row, not from the selected
    // P40, below which no description contains "点3".
    enter(cmd::kFindDescription, QString::fromUtf8("点3"));
    EXPECT_EQ(dcs.cursor().selectedRow(), rowOf("P3"));
    EXPECT_EQ(view->rowAt(0), rowOf("P3")) << "Enter follows the same rule";
}

} // namespace
} // namespace dcs::simulator
