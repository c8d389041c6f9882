// Nexlo's four views and the point links dialog offscreen through their widgets: the texts they
// show, a relation built by double-clicks and one by typing names into the relation list, deleting
// by double-click, right clicks and the links dialog, the tree's selection, and the row colours
// sampled from the rendered lists.
#include "simulator/editing/testing/editing_fixture.h"
#include "simulator/ui/list_models.h"
#include "simulator/ui/point_links_dlg.h"
#include "simulator/ui/testing/views_window.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

using testing::SmallProject;
using testing::ViewsWindow;

// Reads the display text from the model, so the result does not depend on scrolling or painting.
QString cell(const NexloListView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

// One row as a list of its column texts, to be compared whole with the expected row.
QStringList rowTexts(const NexloListView* list, int row)
{
    QStringList texts;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        texts << cell(list, row, c);
    return texts;
}

// Takes any model, not just those of the four views, so the table of the links dialog can be
// checked with it too.
QStringList headers(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// Looks in column 0 and returns the first match, or -1. In the relation list that column holds the
// simulator point, so a relation is found by its simulator name and not by its DCS tag.
int rowWithText(const NexloListView* list, const QString& text)
{
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (cell(list, r, 0) == text)
            return r;
    return -1;
}

// In viewport coordinates. The row must be scrolled into view for a click there to hit it; this
// function does not scroll.
QPoint centreOf(const NexloListView* list, int row, int column = 0)
{
    return list->visualRect(list->model()->index(row, column)).center();
}

// A user's double-click: press, release, the double-click, release.
void doubleClickAt(QWidget* widget, const QPoint& pos)
{
    // The position counts in the widget's own coordinates, so callers pass a list's viewport
    // together with a point from visualRect.
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Runs the views on a small project without the main frame. Clicks go into the window's lists, and
// the tests then read the effect from the models, from the document in p.doc and from the messages
// in p.log.
class Views : public ::testing::Test {
protected:
    Views() : window(p.editing)
    {
        window.show();
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a window that
        // does not appear is reported and the test still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Finds the row by its name in column 0, scrolls to it and double-clicks the given column. An
    // unknown name fails the ASSERT, which ends this helper but not the calling test.
    void doubleClick(NexloListView* list, const QString& name, int column = 0)
    {
        const int row = rowWithText(list, name);
        ASSERT_GE(row, 0) << name.toStdString();
        list->scrollTo(list->model()->index(row, column));
        doubleClickAt(list->viewport(), centreOf(list, row, column));
    }
    void rightClick(NexloListView* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centreOf(list, row));
    }
    // Empty when no row is selected. An unselected list therefore never equals the -1 that
    // rowWithText returns for an unknown name, and such a mistake cannot pass as a match.
    std::optional<int> selected(const NexloListView* list) { return list->selectedRow(); }
    // Builds a relation the way a user does in the New state: the first double-click picks the DCS
    // point, the second the simulator point that completes it. The state stays New afterwards, and
    // both lists may keep a selection.
    void link(const QString& tag, const QString& simulator)
    {
        p.editing.setEditState(EditState::New);
        doubleClick(window.dcs, tag);
        doubleClick(window.simulator, simulator);
    }
    // The colour of a row a few pixels inside its first cell, where no text is drawn.
    QColor sampled(NexloListView* list, int row)
    {
        // Renders the viewport and reads one pixel. The row has to be visible, and widget
        // coordinates are taken as image pixels, which holds at a device pixel ratio of 1.
        const QImage picture = list->viewport()->grab().toImage();
        const QRect r = list->visualRect(list->model()->index(row, 0));
        return picture.pixelColor(r.left() + 3, r.center().y());
    }

    // Declared before the window, which is constructed from p.editing; members are built in this
    // order and destroyed in reverse, so the window never outlives the project it shows.
    SmallProject p;
    ViewsWindow window;
};

TEST_F(Views, TextsOfTheViewsAndTheLinksDialog)
{
    // Pairs of shown and expected texts. Rows 0 and 6 of the simulator list both have number 1:
    // analog and digital points are numbered separately, so a number identifies a point only
    // together with its type.
    const std::vector<std::pair<QStringList, QStringList>> texts = {
        {headers(window.relation->model()), {"SIM点名", "SIM类型", "方向", "DCS点名", "DCS类型", "当前值"}},
        {headers(window.simulator->model()), {"点名", "类型", "索引号"}},
        {headers(window.dcs->model()), {"名称", "类型", "所在站", "描述"}},
        {{window.tree->tree()->model()->index(0, 0).data().toString(),
          window.tree->tree()->model()->index(1, 0).data().toString()},
         {"按站点分类", "按数据类型分类"}},
        {rowTexts(window.simulator, 0), {"FW_FLOW", "模拟量", "1"}},
        {rowTexts(window.simulator, 6), {"PUMP_RUN", "数值量", "1"}},
        {rowTexts(window.dcs, 7), {"PUMP_CMD", "DO", "3站", "给水泵启动"}},
        {rowTexts(window.dcs, 10), {"DAMPER", "AO", "7站", "挡板指令"}},
    };
    for (const auto& [shown, expected] : texts)
        EXPECT_EQ(shown, expected);

    // VALVE gets two links before the right-click that is to open the dialog.
    link("VALVE", "VALVE_POS");
    link("VALVE", "SPARE");
    rightClick(window.dcs, rowWithText(window.dcs, "VALVE"));
    // The dialog is a child of the list that was clicked, which is how the tests find it. It does
    // not block, so the test can go on and inspect it.
    auto* dlg = window.dcs->findChild<CPointLinksDlg*>();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->windowTitle(), "该点所有输出连接");
    // The same columns as in the relation list, without the last one for the current value.
    EXPECT_EQ(headers(dlg->findChild<QTableView*>("list1033")->model()),
              (QStringList{"SIM点名", "SIM类型", "方向", "DCS点名", "DCS类型"}));
    dlg->close();
}

TEST_F(Views, ARelationBuiltByDoubleClicks)
{
    link("T1", "T_OUT");
    ASSERT_EQ(window.relation->model()->rowCount(), 1);
    // The arrow follows from the kind of the DCS point: T1 is an AI, so the value runs from the
    // simulator to the DCS.
    EXPECT_EQ(rowTexts(window.relation, 0), (QStringList{"T_OUT", "PVA", "--->", "T1", "AI", "0"}));
    // The relation must also be booked at both ends: T1 is entry 1 of the AI list, T_OUT is analog
    // point 2. Deleting the relation later has to undo these bookings.
    EXPECT_EQ(p.doc.m_listAI.GetAt(1)->bHasInput, 1);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[2], 1);
    EXPECT_EQ(window.dcs->model()->index(1, 0).data(MarkRole).toBool(), true);
    // The item value carries the link as well: 2 for the free point, 200000002 while it is linked,
    // and 2 again after the deletion below.
    EXPECT_EQ(window.simulator->model()->index(1, 0).data(ItemDataRole).toInt(), 200000002);
    EXPECT_TRUE(p.log.texts().empty());

    // Read-only: double-clicks pick nothing.
    p.editing.setEditState(EditState::ReadOnly);
    // Both points are still free and fit together, so accepted picks would have made a second
    // relation.
    doubleClick(window.dcs, "P_DRUM");
    doubleClick(window.simulator, "DRUM_P");
    EXPECT_EQ(window.relation->model()->rowCount(), 1);

    // Modify state: a double-click deletes the row's relation and releases its links.
    p.editing.setEditState(EditState::Modify);
    // Aimed at the arrow in column 2, away from the name columns 0 and 3, where a click can open
    // the editor.
    doubleClickAt(window.relation->viewport(), centreOf(window.relation, 0, 2));
    EXPECT_EQ(window.relation->model()->rowCount(), 0);
    EXPECT_EQ(p.doc.m_listAI.GetAt(1)->bHasInput, 0);
    EXPECT_EQ(window.simulator->model()->index(1, 0).data(ItemDataRole).toInt(), 2);
}

TEST_F(Views, ARelationBuiltByTypingNamesIntoTheRelationList)
{
    // Gives the list its row 0, from which the position of the empty slot below is worked out, and
    // leaves the New state on.
    link("T1", "T_OUT");
    // The list has one editor that it shows and hides, so the pointer stays good for all the edits
    // of this test.
    QLineEdit* editor = window.relation->editor();

    // Column 3 of the slot below the last row: the DCS point of a new relation.
    const QRect last = window.relation->visualRect(window.relation->model()->index(0, 3));
    // Row 1 does not exist yet and has no rectangle of its own; the centre of the cell above,
    // moved down by one row height, lies in its slot.
    QTest::mouseClick(window.relation->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, last.height()));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "");
    const int rowHeight = window.relation->rowHeight(0);
    // The editor covers the cell of the slot less one pixel on each side: a cell of 80 by 20 would
    // give an editor of 78 by 18.
    EXPECT_EQ(editor->geometry(),
              QRect(last.left(), last.top() + rowHeight, window.relation->columnWidth(3), rowHeight).adjusted(1, 1, -1, -1));
    QTest::keyClicks(editor, "P_DRUM");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(window.relation->model()->rowCount(), 2);
    // A half-built relation: the simulator side is empty, but the direction is already known
    // because P_DRUM is an AI.
    EXPECT_EQ(rowTexts(window.relation, 1), (QStringList{"", "", "--->", "P_DRUM", "AI", "0"}));
    EXPECT_EQ(selected(window.dcs), rowWithText(window.dcs, "P_DRUM"));
    EXPECT_FALSE(selected(window.relation)) << "the edited row is deselected";

    // A name that is not listed changes nothing, the list's own text included.
    QTest::mouseClick(window.relation->viewport(), Qt::LeftButton, {}, centreOf(window.relation, 1, 0));
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "NO_SUCH_POINT");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(rowTexts(window.relation, 1), (QStringList{"", "", "--->", "P_DRUM", "AI", "0"}));

    // Column 0 of that row: the simulator point, and the relation is booked.
    QTest::mouseClick(window.relation->viewport(), Qt::LeftButton, {}, centreOf(window.relation, 1, 0));
    QTest::keyClicks(editor, "DRUM_P");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(rowTexts(window.relation, 1), (QStringList{"DRUM_P", "PVA", "--->", "P_DRUM", "AI", "0"}));
    // P_DRUM is entry 2 of the AI list and DRUM_P is analog point 7. Typing both names must end in
    // the same bookings as two double-clicks.
    EXPECT_EQ(p.doc.m_listAI.GetAt(2)->bHasInput, 1);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[7], 1);
    EXPECT_EQ(selected(window.simulator), rowWithText(window.simulator, "DRUM_P"));

    // Escape leaves everything as it was; in the read-only state no editor opens.
    p.editing.setEditState(EditState::Modify);
    QTest::mouseClick(window.relation->viewport(), Qt::LeftButton, {}, centreOf(window.relation, 0, 3));
    ASSERT_TRUE(editor->isVisible());
    // On an existing relation the editor opens with the cell's text, whereas in the empty slot it
    // opened blank.
    EXPECT_EQ(editor->text(), "T1");
    QTest::keyClicks(editor, "X");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(cell(window.relation, 0, 3), "T1");
    p.editing.setEditState(EditState::ReadOnly);
    // The same cell as in the Modify state just before, so the state alone decides whether the
    // editor opens.
    QTest::mouseClick(window.relation->viewport(), Qt::LeftButton, {}, centreOf(window.relation, 0, 3));
    EXPECT_FALSE(editor->isVisible());
    // Holds for the whole test: the unknown name above was turned down without a message.
    EXPECT_TRUE(p.log.texts().empty());
}

TEST_F(Views, RightClicksSelectThePartnerRowsOrOpenTheLinksDialog)
{
    // The links of VALVE and T_OUT are interleaved on purpose. The relation rows become 0
    // VALVE_POS, 1 T1, 2 SPARE, 3 P_DRUM, 4 DRUM_P, so a row of the links dialog differs from its
    // row in the relation list, and mixing up the two would show.
    link("VALVE", "VALVE_POS");
    link("T1", "T_OUT");
    link("VALVE", "SPARE");
    link("P_DRUM", "T_OUT");
    link("VALVE", "DRUM_P");
    // The double-clicks in link() can leave rows selected; without clearing them, the checks below
    // could pass on an old selection.
    window.dcs->clearSelection();
    window.simulator->clearSelection();

    rightClick(window.relation, 1);
    EXPECT_EQ(selected(window.dcs), rowWithText(window.dcs, "T1"));
    EXPECT_EQ(selected(window.simulator), rowWithText(window.simulator, "T_OUT"));

    // An AO that feeds three simulator points: the dialog at the click, three rows.
    const int valve = rowWithText(window.dcs, "VALVE");
    // A top-level window's position is in screen coordinates, so the click is converted before it
    // is compared with the dialog's.
    const QPoint click = window.dcs->viewport()->mapToGlobal(centreOf(window.dcs, valve));
    rightClick(window.dcs, valve);
    auto* dlg = window.dcs->findChild<CPointLinksDlg*>();
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    EXPECT_EQ(dlg->pos(), click);
    QTableView* list = dlg->findChild<QTableView*>("list1033");
    ASSERT_EQ(list->model()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(list->model()->index(r, 2).data().toString(), "<---");
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "SPARE");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    // Row 1 of the dialog is the second link of VALVE, which is row 2 of the relation list.
    EXPECT_EQ(selected(window.relation), 2);
    EXPECT_EQ(selected(window.simulator), rowWithText(window.simulator, "SPARE"));
    EXPECT_TRUE(dlg->isVisible()) << "it stays open";
    // Just above the bottom edge of the viewport, below the three rows, where no index lies under
    // the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
    EXPECT_EQ(selected(window.relation), 2) << "a click outside the rows does nothing";
    dlg->close();
    QApplication::processEvents();

    // An analog simulator point that feeds two DCS inputs.
    rightClick(window.simulator, rowWithText(window.simulator, "T_OUT"));
    // This time the dialog hangs on the simulator list. The table has to be fetched again too,
    // since the earlier pointer belongs to the first dialog.
    dlg = window.simulator->findChild<CPointLinksDlg*>();
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    list = dlg->findChild<QTableView*>("list1033");
    ASSERT_EQ(list->model()->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(list->model()->index(r, 1).data().toString(), "PVA");
        EXPECT_EQ(list->model()->index(r, 2).data().toString(), "--->");
    }
    // A double-click in another column works like the single click: row 1 of this dialog is T_OUT
    // feeding P_DRUM, relation row 3.
    doubleClickAt(list->viewport(), list->visualRect(list->model()->index(1, 3)).center());
    EXPECT_EQ(selected(window.relation), 3);
    EXPECT_EQ(selected(window.dcs), rowWithText(window.dcs, "P_DRUM"));
    dlg->close();
    EXPECT_TRUE(p.log.texts().empty());
}

TEST_F(Views, SelectingATreePointSelectsItsDcsRow)
{
    QTreeView* tree = window.tree->tree();
    QAbstractItemModel* model = tree->model();
    const QModelIndex byType = model->index(1, 0);
    const QModelIndex aiKind = model->index(0, 0, byType);
    // Under the second root the levels run kind, station, point; under the first they run station,
    // kind, point.
    const QModelIndex station7 = model->index(1, 0, aiKind);
    EXPECT_EQ(station7.data().toString(), "7站");
    const QModelIndex t1 = model->index(0, 0, station7);
    EXPECT_EQ(t1.data().toString(), "T1");
    // Expanded from the outside in, because an item below a collapsed parent has no rectangle to
    // click.
    tree->expand(byType);
    tree->expand(aiKind);
    tree->expand(station7);

    const auto click = [tree](const QModelIndex& item) {
        tree->scrollTo(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(item).center());
    };

    // A station or a kind item does nothing.
    click(aiKind);
    click(station7);
    EXPECT_FALSE(selected(window.dcs));

    click(t1);
    EXPECT_EQ(selected(window.dcs), rowWithText(window.dcs, "T1"));
    EXPECT_TRUE(p.log.texts().empty());

    // The same point under "按站点分类": station 7, kind AI.
    const QModelIndex byStation = model->index(0, 0);
    const QModelIndex station7First = model->index(1, 0, byStation);
    EXPECT_EQ(station7First.data().toString(), "7站");
    // FAN_RUN lies in the second kind group of station 7; in the document it is entry 1 of the DI
    // list, which is changed below.
    const QModelIndex fanRun = model->index(0, 0, model->index(1, 0, station7First));
    EXPECT_EQ(fanRun.data().toString(), "FAN_RUN");
    // Set through the current index instead of a click: a move by other means than the mouse must
    // select the DCS row as well.
    tree->setCurrentIndex(fanRun);
    EXPECT_EQ(selected(window.dcs), rowWithText(window.dcs, "FAN_RUN"));

    // A point without its row in the DCS list.
    p.doc.m_listDI.GetAt(1)->m_pointNumber = 49;
    // Making the same item current again would report no change, so the current index first moves
    // to the root and then back. The changed number 49 matches no row of the DCS list, which leads
    // to the message.
    tree->setCurrentIndex(byStation);
    tree->setCurrentIndex(fanRun);
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"在列表视里没找到该点"});
}

TEST_F(Views, RowColoursSampledFromTheRenderedLists)
{
    link("T1", "T_OUT");              // AI, analog feeding
    link("PUMP_RUN", "PUMP_RUN");     // DI, digital feeding
    link("VALVE", "VALVE_POS");       // AO, analog written
    link("PUMP_CMD", "PUMP_CMD");     // DO, digital written
    link("RT20", "FAN_RUN");          // RT with a digital point
    // Selected rows are painted darker and the focused one gets a frame, so both the selection and
    // the current index are cleared before the plain colours are sampled.
    window.dcs->clearSelection();
    window.simulator->clearSelection();
    window.relation->clearSelection();
    window.dcs->setCurrentIndex({});
    window.simulator->setCurrentIndex({});
    window.relation->setCurrentIndex({});
    // Colours are numbered from 1 while the array starts at 0: colour(1) is m_colors[0] and
    // colour(16) is m_colors[15].
    const auto colour = [this](int n) { return qColour(p.doc.m_colors[static_cast<std::size_t>(n - 1)]); };
    const QColor white(255, 255, 255);

    struct Case {
        NexloListView* list;
        QString name;
        QColor expected;
    };
    // Points without a link are white. RT20 shares colour 1 with the AI in the DCS list, but its
    // relation has colour 16 of its own; that row is looked up as FAN_RUN, the simulator name in
    // column 0.
    const std::vector<Case> cases = {
        {window.dcs, "T1", colour(1)},       {window.dcs, "FW_FLOW", white},
        {window.dcs, "PUMP_RUN", colour(2)}, {window.dcs, "RT20", colour(1)},
        {window.dcs, "PUMP_CMD", colour(4)}, {window.dcs, "FAN_CMD", white},
        {window.dcs, "VALVE", colour(3)},    {window.simulator, "T_OUT", colour(7)},
        {window.simulator, "PUMP_RUN", colour(8)}, {window.simulator, "VALVE_POS", colour(5)},
        {window.simulator, "PUMP_CMD", colour(6)}, {window.simulator, "SPARE", white},
        {window.relation, "T_OUT", colour(11)},    {window.relation, "PUMP_RUN", colour(12)},
        {window.relation, "VALVE_POS", colour(9)}, {window.relation, "PUMP_CMD", colour(10)},
        {window.relation, "FAN_RUN", colour(16)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sampled(c.list, rowWithText(c.list, c.name)), c.expected) << c.list->objectName().toStdString()
                                                                            << " " << c.name.toStdString();
    EXPECT_LT(rowWithText(window.dcs, "FAN_CMD"), rowWithText(window.dcs, "VALVE")) << "DO rows before AO rows";

    // Selected rows: darkened, or grey without a link; the focused row framed in black.
    const int pumpCmd = rowWithText(window.dcs, "PUMP_CMD");
    window.dcs->selectRow(pumpCmd, Scroll::WholeRows);
    EXPECT_EQ(sampled(window.dcs, pumpCmd), QColor(0, 85, 63));
    const QImage framed = window.dcs->viewport()->grab().toImage();
    // The frame is sampled on the top edge in the middle of column 1, well away from the ends of
    // the row.
    const QRect pumpRect = window.dcs->visualRect(window.dcs->model()->index(pumpCmd, 1));
    EXPECT_EQ(framed.pixelColor(pumpRect.center().x(), pumpRect.top()), QColor(Qt::black));
    const int fwFlow = rowWithText(window.dcs, "FW_FLOW");
    // FW_FLOW has no link and was white above, so its selection shows as plain grey.
    window.dcs->selectRow(fwFlow, Scroll::WholeRows);
    EXPECT_EQ(sampled(window.dcs, fwFlow), QColor(128, 128, 128));

    // An invalid relation.
    p.doc.m_listRelation.GetAt(0)->m_bValid = 0;
    // The flag was written straight into the document, which tells no model, so the repaint is
    // requested by hand. The row showed colour 11 before; being invalid takes precedence over the
    // colour of its kind.
    window.relation->viewport()->update();
    EXPECT_EQ(sampled(window.relation, 0), QColor(200, 200, 200));
}

} // namespace
} // namespace dcs::simulator
