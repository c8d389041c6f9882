// The diagram view on the real window, driven by scripted mouse and keys: placing blocks, drawing,
// merging and moving lines, read-only mode, the jump to a connector's partner, the page dialogs,
// the clipboard and printing to PDF.
#include "diagram/model/diagram_classes.h"
#include "diagram/model/drawing_tools.h"
#include "diagram/model/page_list.h"
#include "diagram/model/qv_line.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/hext_list_box.h"
#include "diagram/ui/jump_dialogs.h"
#include "diagram/ui/page_dialogs.h"
#include "diagram/ui/palette_tool_bar.h"
#include "diagram/ui/zoom_combo_box.h"
#include "platform/ui/testing/keyboard.h"
#include "view_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

// The AI terminal (30 x 30): a click at (101, 57) becomes (100, 56), the bottom-right corner
// (100, -56) and the rectangle (70, -26)-(100, -56) rounded to (70, -25)-(100, -55).
TEST_F(ViewFixture, BlockToolPlacesOnTheGridAndReturnsToSelection)
{
    CQvObj* ai = place(32884, QPoint(101, 57));
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->m_typeCode, 20);
    EXPECT_EQ(ai->m_rect, (CRect{70, -25, 100, -55}));
    EXPECT_EQ(ai->m_page, 1);
    EXPECT_EQ(ai->m_blockNumber, 1);
    EXPECT_EQ(ai->rectCount, 1);
    EXPECT_EQ(g_currentShape, 0) << "the tool returns to the selection";
    EXPECT_EQ(view().m_selection, std::vector<CQvObj*>{ai});
    EXPECT_EQ(doc().m_changed, 1);

    // The palette button is pressed while its kind is chosen; a second choice releases it.
    frame().Palette(32771)->buttonAction(32885)->trigger();
    EXPECT_EQ(g_currentShape, 25);
    EXPECT_TRUE(frame().Palette(32771)->buttonAction(32885)->isChecked());
    frame().Palette(32771)->buttonAction(32885)->trigger();
    EXPECT_EQ(g_currentShape, 0);
    EXPECT_FALSE(frame().Palette(32771)->buttonAction(32885)->isChecked());
}

// The AI output pin lies at (100, -40): its window is 92 < x < 100. The AO terminal placed at
// (301, 57) has its input pin base at (270, -40) and attaches at (265, -40).
TEST_F(ViewFixture, LineFromOutputToInputAttachesAndMovingTheBlockCarriesIt)
{
    CQvObj* ai = place(32884, QPoint(101, 57));
    CQvObj* ao = place(32885, QPoint(301, 57));
    ASSERT_EQ(ao->m_rect, (CRect{270, -25, 300, -55}));
    drag(QPoint(97, 40), QPoint(268, 40));
    ASSERT_EQ(lines().size(), 1u);
    CQvLine* line = lines()[0];
    EXPECT_EQ(line->m_fromBlock, ai->rectCount);
    EXPECT_EQ(line->m_fromPin, 1);
    EXPECT_EQ(line->m_toBlock, ao->rectCount);
    EXPECT_EQ(line->m_toPin, 1);
    EXPECT_EQ(ao->m_inputLines[0], line->m_lineNumber) << "the input holds the line";
    EXPECT_EQ(line->m_points[0], (CPoint{100, -40}));
    EXPECT_EQ(line->m_points[static_cast<std::size_t>(line->m_pointCount - 1)], (CPoint{265, -40}));
    EXPECT_EQ(g_currentShape, 0);

    // Moving the AO terminal by (50, -30) carries the line's end to its new input.
    drag(QPoint(290, 30), QPoint(340, 60));
    EXPECT_EQ(ao->m_rect, (CRect{320, -55, 350, -85}));
    ASSERT_EQ(ao->m_inputLines[0], line->m_lineNumber);
    EXPECT_EQ(line->m_points[static_cast<std::size_t>(line->m_pointCount - 1)], (CPoint{315, -70}));
    EXPECT_EQ(line->m_points[0], (CPoint{100, -40})) << "the other end stays";
    for (int i = 1; i < line->m_pointCount; ++i) {
        const CPoint a = line->m_points[static_cast<std::size_t>(i - 1)], b = line->m_points[static_cast<std::size_t>(i)];
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << "segment " << i << " stays horizontal or vertical";
    }
}

TEST_F(ViewFixture, LinesDrawnTowardsEachOtherMergeIntoTheSmallerNumber)
{
    CQvObj* ai = place(32884, QPoint(101, 57));
    CQvObj* ao = place(32885, QPoint(301, 57));
    // From the output (100, -40) into free space: line 1, its end at (180, -40).
    drag(QPoint(97, 40), QPoint(180, 40));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]->m_toBlock, 0);
    // From the input (265, -40) towards it: line 2, its end at (185, -40), within 9 of line 1's.
    doc().SetChanged(0);
    drag(QPoint(273, 40), QPoint(184, 40));
    EXPECT_EQ(doc().m_changed, 1) << "merged";
    ASSERT_EQ(lines().size(), 1u);
    CQvLine* kept = lines()[0];
    EXPECT_EQ(kept->m_lineNumber, 1);
    EXPECT_EQ(kept->m_fromBlock, ai->rectCount);
    EXPECT_EQ(kept->m_toBlock, ao->rectCount);
    EXPECT_EQ(kept->m_toPin, 1);
    EXPECT_EQ(ao->m_inputLines[0], 1) << "the input refers to the kept line";
    EXPECT_EQ(kept->m_points[static_cast<std::size_t>(kept->m_pointCount - 1)], (CPoint{265, -40}));
}

TEST_F(ViewFixture, AnalogLineNearADigitalInputStaysFree)
{
    place(32884, QPoint(101, 57));
    CQvObj* dout = place(32887, QPoint(301, 57)); // digital output terminal: one digital input
    drag(QPoint(97, 40), QPoint(268, 40));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]->m_toBlock, 0);
    EXPECT_EQ(dout->m_inputLines[0], 0);
}

// A press on a block readies a drag (the ends of the block's lines doubled) and a release without a
// move takes that back: nothing changed, so the diagram stays unmodified and the save
// button dark. A click on a block with a line, or its dialog opened by a double click and
// cancelled, used to light it; so did a click on a pin, or on a line's free end or corner. A click
// on a junction left doubled points in the lines that meet there.
TEST_F(ViewFixture, ClicksAndACancelledBlockDialogLeaveTheDiagramUnmodified)
{
    CQvObj* ai = place(32884, QPoint(101, 57));
    ASSERT_NE(ai, nullptr);
    place(32885, QPoint(301, 57));
    drag(QPoint(97, 40), QPoint(268, 40));
    ASSERT_EQ(lines().size(), 1u);
    const auto pointsOf = [](const CQvLine& l) {
        return std::vector<CPoint>(l.m_points.begin(), l.m_points.begin() + l.m_pointCount);
    };
    const std::vector<CPoint> points = pointsOf(*lines()[0]);
    doc().SetChanged(0); // as after saving
    const auto unmodified = [&](const char* what) {
        frame().UpdateCommandUI();
        EXPECT_EQ(doc().m_changed, 0) << what;
        EXPECT_FALSE(frame().Action(cmd::kSave)->isEnabled()) << what;
        EXPECT_EQ(ai->m_rect, (CRect{70, -25, 100, -55})) << what;
        ASSERT_EQ(lines().size(), 1u) << what;
        EXPECT_EQ(pointsOf(*lines()[0]), points) << what;
    };
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 30));
    unmodified("a click on the block");
    ModalScript script;
    script.then([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    QTest::mouseDClick(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 30));
    EXPECT_TRUE(script.done()) << "the block's dialog opened";
    unmodified("the block's dialog cancelled");

    // A click on the block's output pin starts no line and leaves the end of the block's line single
    // (the press doubled it for a drag of the block, and nothing took that back).
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(97, 40));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(pointsOf(*lines()[0]), points);
    unmodified("a click on the block's output pin (the line it began goes at the release)");
    drag(QPoint(97, 40), QPoint(200, 120));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(doc().m_changed, 1) << "a line drawn out of the pin";

    // Clicks without a drag on that line's free end (the line selected or not), on its corners and on
    // junctions: the points the press readied for a drag, in the clicked line and in the lines that
    // meet at a junction, go again at the release, and nothing changed. A junction where two lines
    // meet: a branch off the free line at (200, -100); where three meet: two branches off the first
    // line at (240, -40). A line of page 2 has a junction at the same place, out of reach.
    CQvLine* free = lines()[1];
    const std::vector<CPoint> freePoints = pointsOf(*free);
    ASSERT_GE(freePoints.size(), 3u) << "a corner between the pin and the free end";
    const auto device = [&](CPoint logical) {
        const CPoint d = view().LogicalToDevice(logical);
        return QPoint(d.x, d.y);
    };
    const auto branch = [&](CPoint at, CPoint to) {
        QTest::mousePress(&view(), Qt::RightButton, Qt::NoModifier, device(at));
        QTest::mouseMove(&view(), device({(at.x + to.x) / 2, (at.y + to.y) / 2}));
        QTest::mouseMove(&view(), device(to));
        QTest::mouseRelease(&view(), Qt::RightButton, Qt::NoModifier, device(to));
        return lines().back();
    };
    const CPoint two{200, -100}, three{240, -40};
    CQvLine* main = lines()[0];
    CQvLine* twoBranch = branch(two, {330, -100});
    CQvLine* threeBranch = branch(three, {240, -160});
    CQvLine* threeBranch2 = branch(three, {240, 0});
    ASSERT_EQ(lines().size(), 5u) << "three branches drawn";
    const auto junctionAt = [](const CQvLine& l, CPoint p) {
        for (int i = 0; i < l.m_pointCount; ++i)
            if (l.Point(i) == p && l.IsJunction(i))
                return true;
        return false;
    };
    for (const CQvLine* l : {free, twoBranch})
        ASSERT_TRUE(junctionAt(*l, two)) << l->m_lineNumber;
    for (const CQvLine* l : {main, threeBranch, threeBranch2})
        ASSERT_TRUE(junctionAt(*l, three)) << l->m_lineNumber;
    auto away = std::make_shared<CQvLine>(CRect{240, -80, 300, -40});
    away->m_page = 2;
    away->m_lineNumber = 99;
    for (const CPoint p : {CPoint{240, -80}, three, CPoint{300, -40}})
        away->AppendPoint(p, nullptr);
    away->SetJunction(1, true);
    doc().AddObject(away);
    // Every line's points with their junction marks, and its pins.
    const auto drawing = [&] {
        std::ostringstream out;
        for (const CQvLine* l : lines()) {
            out << l->m_lineNumber << " (" << l->m_fromBlock << "." << l->m_fromPin << " to " << l->m_toBlock << "."
                << l->m_toPin << "):";
            for (int i = 0; i < l->m_pointCount; ++i)
                out << " " << l->Point(i).x << "," << l->Point(i).y << (l->IsJunction(i) ? "J" : "");
            out << "\n";
        }
        return out.str();
    };
    const struct {
        const char* what;
        CPoint at;
        CQvLine* selected;
        std::vector<CPoint> via; // where a drag goes before it comes back; a click when empty
        Qt::MouseButton button = Qt::LeftButton;
    } clicks[] = {
        {"a click on the free end", freePoints.back(), nullptr, {}},
        {"a click on the selected line's free end", freePoints.back(), free, {}},
        {"a click on the selected line's corner", freePoints[freePoints.size() - 2], free, {}},
        {"a click on the line between its points",
         {(freePoints[1].x + freePoints[2].x) / 2, (freePoints[1].y + freePoints[2].y) / 2}, nullptr, {}},
        {"a click on the selected line's junction of two lines", two, free, {}},
        {"a click on the selected branch's junction of two lines", two, twoBranch, {}},
        {"a click on a junction of two lines", two, nullptr, {}},
        {"a click on the selected line's junction of three lines", three, main, {}},
        {"a click on the selected branch's junction of three lines", three, threeBranch, {}},
        {"a click on a junction of three lines", three, nullptr, {}},
        {"a junction dragged away and back", three, main, {{260, -60}, {220, -40}}},
        {"a branch's junction dragged away and back", two, twoBranch, {{200, -80}, {230, -130}}},
        // The right button starts a branch. Without a drag the branch goes again, and so do the point
        // it put into the line and the junction marks its removal took from every line that has a
        // point at one of its junctions (it used to, on every page).
        {"a right-button click on a line", {250, -40}, nullptr, {}, Qt::RightButton},
        {"a right-button click on a branch", {240, -100}, nullptr, {}, Qt::RightButton},
        {"a right-button click on a junction of three lines", three, nullptr, {}, Qt::RightButton},
        {"a right-button drag that comes back", {250, -40}, nullptr, {{250, -70}}, Qt::RightButton},
    };
    for (const auto& c : clicks) {
        doc().SetChanged(0);
        const std::string before = drawing();
        view().Select(c.selected, false);
        if (c.via.empty()) {
            QTest::mouseClick(&view(), c.button, Qt::NoModifier, device(c.at));
        } else {
            QTest::mousePress(&view(), c.button, Qt::NoModifier, device(c.at));
            for (const CPoint p : c.via)
                QTest::mouseMove(&view(), device(p));
            QTest::mouseMove(&view(), device(c.at));
            QTest::mouseRelease(&view(), c.button, Qt::NoModifier, device(c.at));
        }
        frame().UpdateCommandUI();
        EXPECT_EQ(doc().m_changed, 0) << c.what;
        EXPECT_FALSE(frame().Action(cmd::kSave)->isEnabled()) << c.what;
        EXPECT_EQ(drawing(), before) << c.what;
    }

    // A real drag of a junction carries every line of the page that meets there and marks the
    // diagram modified.
    doc().SetChanged(0);
    view().Select(main, false);
    drag(device(three), device({250, -50}));
    frame().UpdateCommandUI();
    EXPECT_EQ(doc().m_changed, 1);
    EXPECT_TRUE(frame().Action(cmd::kSave)->isEnabled());
    for (const CQvLine* l : {main, threeBranch, threeBranch2})
        EXPECT_TRUE(junctionAt(*l, {250, -50}) && !junctionAt(*l, three)) << l->m_lineNumber << "\n" << drawing();
    EXPECT_EQ(pointsOf(*away), (std::vector<CPoint>{{240, -80}, three, {300, -40}})) << "the line of page 2 stays";
}

TEST_F(ViewFixture, ReadOnlyIgnoresMouseAndKeys)
{
    g_readOnly = 1;
    view().OnCommand(32884);
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(101, 57));
    EXPECT_TRUE(doc().Objects().empty());
    g_readOnly = 0;
    CQvObj* ai = place(32884, QPoint(101, 57));
    g_readOnly = 1;
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(doc().Objects().size(), 1u) << "Delete does nothing";
    view().SelectAll();
    EXPECT_EQ(view().m_selection, std::vector<CQvObj*>{ai});
    g_readOnly = 0;
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_TRUE(doc().Objects().empty());
}

TEST_F(ViewFixture, RightClickOpensTheContextMenuOverBlocksAndEmptySpaceOnly)
{
    place(32884, QPoint(101, 57));
    place(32885, QPoint(301, 57));
    drag(QPoint(97, 40), QPoint(268, 40));
    QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, QPoint(180, 40));
    EXPECT_FALSE(view().ContextMenu() && view().ContextMenu()->isVisible()) << "no menu over a line";
    QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, QPoint(500, 300));
    ASSERT_TRUE(view().ContextMenu());
    const auto actions = view().ContextMenu()->actions();
    ASSERT_EQ(actions.size(), 21);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("剪切(&T)\tCtrl+X"));
    EXPECT_EQ(actions[6]->text(), QString::fromUtf8("跳到引用(&J)\tCtrl+J"));
    EXPECT_FALSE(actions[20]->isEnabled()) << "添加到某变速组... has no command";
    view().ContextMenu()->close();
}

TEST_F(ViewFixture, CopyAndPasteGoThroughTheClipboardUnderTheDiagramType)
{
    CQvObj* ai = place(32884, QPoint(101, 57));
    view().Select(ai);
    frame().Action(57634)->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(DiagramClipboardMime()));
    EXPECT_TRUE(frame().Action(57637)->isEnabled());
    frame().Action(57637)->trigger();
    ASSERT_EQ(doc().Objects().size(), 2u);
    const CQvObj* copy = doc().Objects()[1].get();
    EXPECT_EQ(copy->m_rect, (CRect{90, -45, 120, -75}));
    EXPECT_EQ(copy->rectCount, 2);
    EXPECT_EQ(copy->m_blockNumber, 2);
    EXPECT_EQ(view().m_selection.size(), 1u);

    // Damaged bytes under the type: a message, nothing pasted.
    auto* bad = new QMimeData;
    bad->setData(DiagramClipboardMime(), QByteArray("\x05\x00\xff\xff", 4));
    QApplication::clipboard()->setMimeData(bad);
    frame().Action(57637)->trigger();
    EXPECT_EQ(doc().Objects().size(), 2u);
    ASSERT_FALSE(log.shown.empty());
    EXPECT_NE(log.shown.back().text.find("剪贴板"), std::string::npos);
}

// Page 1 holds an input connector naming block 3 of page 7, an output connector there.
TEST_F(ViewFixture, CtrlJJumpsFromAnInputConnectorToItsPartner)
{
    doc().m_pageTitles[0] = FormatPageEntry(1, "");
    doc().m_pageTitles[1] = FormatPageEntry(7, "七号页");
    view().OnInitialUpdate();
    auto make = [&](int shape, int page, int number) {
        auto b = CreateBlock(shape, CRect{100, -100, 130, -130});
        b->m_page = page;
        b->m_blockNumber = number;
        b->rectCount = *doc().AllocateSequenceNumber();
        CQvObj* raw = b.get();
        doc().AddObject(b);
        return raw;
    };
    make(24, 7, 1);
    make(24, 7, 2);
    CQvObj* out = make(36, 7, 3);
    CQvObj* in = make(35, 1, 1);
    in->m_partnerRef[1] = 7;
    in->m_partnerRef[2] = 3;
    view().Select(in);
    frame().UpdateCommandUI();
    QTest::keyClick(&frame(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(view().m_currentPage, 7);
    EXPECT_EQ(view().m_currentPageTitle, "七号页");
    EXPECT_EQ(view().m_selection, std::vector<CQvObj*>{out});
    EXPECT_EQ(doc().m_currentPage, 7);

    // Back from the output: one input names it, so no dialog.
    QTest::keyClick(&frame(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(view().m_currentPage, 1);
    EXPECT_EQ(view().m_selection, std::vector<CQvObj*>{in});

    // An unlinked input: its message, nothing changes.
    in->m_partnerRef[1] = in->m_partnerRef[2] = 0;
    QTest::keyClick(&frame(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(view().m_currentPage, 1);
    ASSERT_FALSE(log.shown.empty());
    EXPECT_EQ(log.shown.back().text, "该模拟量输入端没有与任何模拟量输出端连接！");
}

TEST_F(ViewFixture, JumpTargetDialogListsInDocumentOrderAndOkWithoutChoiceIsCancel)
{
    doc().m_pageTitles[0] = FormatPageEntry(1, "");
    view().OnInitialUpdate();
    auto make = [&](int shape, int page, int number) {
        auto b = CreateBlock(shape, CRect{100, -100, 130, -130});
        b->m_page = page;
        b->m_blockNumber = number;
        b->rectCount = *doc().AllocateSequenceNumber();
        CQvObj* raw = b.get();
        doc().AddObject(b);
        return raw;
    };
    CQvObj* out = make(36, 1, 1);
    for (int page : {9, 2}) {
        CQvObj* in = make(35, page, 4);
        in->m_partnerRef[1] = 1;
        in->m_partnerRef[2] = 1;
    }
    view().Select(out);
    ModalScript script;
    QStringList lines;
    script.then([&](QWidget* w) {
        auto* list = child<QListWidget>(w, "list1195");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        static_cast<QDialog*>(w)->accept(); // OK without a chosen line
    });
    script.then([&](QWidget* w) {
        auto* list = child<QListWidget>(w, "list1195");
        list->setCurrentRow(1);
        emit list->itemDoubleClicked(list->item(1));
    });
    view().OnCommand(32890);
    EXPECT_EQ(lines, (QStringList{"Page  9            Block  4", "Page  2            Block  4"}));
    EXPECT_EQ(view().m_currentPage, 1) << "OK without a choice changes nothing";
    view().OnCommand(32890);
    EXPECT_EQ(view().m_currentPage, 2);
    EXPECT_TRUE(script.done());
}

TEST_F(ViewFixture, NewPageDialogRefusesBadNumbersAndAddsThePage)
{
    ModalScript script;
    script.then([&](QWidget* w) {
        auto* page = child<QLineEdit>(w, "edit1192");
        EXPECT_EQ(page->text(), "2") << "the highest page + 1";
        page->setText("501");
        static_cast<QDialog*>(w)->accept();
        EXPECT_EQ(page->text(), "2") << "the number shown before comes back";
        page->setText("1");
        static_cast<QDialog*>(w)->accept();
        page->setText("12");
        child<QLineEdit>(w, "edit1071")->setText("十二");
        static_cast<QDialog*>(w)->accept();
    });
    view().OnCommand(32913);
    ASSERT_TRUE(script.done());
    ASSERT_GE(log.shown.size(), 2u);
    EXPECT_EQ(log.shown[0].text, "请输入一个1到500之间的整数！");
    EXPECT_EQ(log.shown[0].caption, "页号错误");
    EXPECT_EQ(log.shown[1].text, "已经存在该页，请重新输入页号！");
    EXPECT_EQ(doc().m_pageTitles[1], FormatPageEntry(12, "十二"));
    EXPECT_EQ(view().m_currentPage, 12);
}

TEST_F(ViewFixture, PagePropertiesLimitTheirFields)
{
    ModalScript script;
    script.then([&](QWidget* w) {
        EXPECT_EQ(child<QLineEdit>(w, "edit1071")->maxLength(), 24);
        child<QLineEdit>(w, "edit1076")->setText(QString(41, QChar('x')));
        static_cast<QDialog*>(w)->accept();
        EXPECT_TRUE(w->isVisible()) << "41 characters are refused";
        child<QLineEdit>(w, "edit1076")->setText("设计院");
        child<QLineEdit>(w, "edit1071")->setText("主汽温度");
        static_cast<QDialog*>(w)->accept();
    });
    view().OnCommand(32914);
    ASSERT_TRUE(script.done());
    EXPECT_EQ(doc().TitleBlockText(1, 0), "设计院");
    EXPECT_EQ(view().m_currentPageTitle, "主汽温度");
    EXPECT_EQ(doc().m_pageTitles[0], FormatPageEntry(1, "主汽温度"));
}

// Typed into a page dialog's field and refused, the text stays, selected, with the keyboard back in
// the field, so that what is typed next replaces it (it used to be appended: "abc2"). A page
// number beyond 500 is refused with the number shown before back, selected the same way.
TEST_F(ViewFixture, PageDialogRefusalsGiveTheFieldBackSelected)
{
    const struct {
        const char* what;
        int command;
        const char* field;
        QString typed;
        std::string message;
        QString selected;
    } rows[] = {
        {"new page: a number beyond 500", cmd::kNewPage, "edit1192", "501", "请输入一个1到500之间的整数！", "2"},
        {"new page: no number", cmd::kNewPage, "edit1192", "abc", "请输入一个整数。", "abc"},
        {"page properties: period", cmd::kPageProperties, "edit1070", "abc", "请输入一个整数。", "abc"},
        {"page properties: sheet", cmd::kPageProperties, "edit1072", "x1", "请输入一个整数。", "x1"},
        {"page properties: design unit", cmd::kPageProperties, "edit1076", QString(41, 'x'), "请输入不超过 40 个字符。",
         QString(41, 'x')},
        {"page properties: checker", cmd::kPageProperties, "edit1074", QString(21, 'x'), "请输入不超过 20 个字符。",
         QString(21, 'x')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        log.shown.clear();
        ModalScript script;
        script.then([&](QWidget* w) {
            auto* dialog = static_cast<QDialog*>(w);
            auto* field = child<QLineEdit>(w, row.field);
            ASSERT_TRUE(field);
            ASSERT_TRUE(ui::testing::waitForKeyboard(*w));
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            ASSERT_TRUE(ui::testing::typeAtKeyboard(row.typed + "\r"));
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_EQ(log.shown.size(), 1u);
            EXPECT_EQ(log.shown[0].text, row.message);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->selectedText().toStdString(), row.selected.toStdString());
            ASSERT_TRUE(ui::testing::typeAtKeyboard("2"));
            EXPECT_EQ(field->text().toStdString(), "2");
            dialog->reject();
        });
        view().OnCommand(row.command);
        EXPECT_TRUE(script.done());
    }
}

TEST_F(ViewFixture, PageListPostsThePickedPage)
{
    doc().m_pageTitles[1] = FormatPageEntry(4, "四");
    view().OnInitialUpdate();
    view().OnCommand(32867);
    CPageListDlg* list = view().PageList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->List()->count(), 2);
    EXPECT_EQ(list->List()->currentRow(), 0);
    list->List()->setCurrentRow(1);
    EXPECT_EQ(view().m_currentPage, 4);
    EXPECT_EQ(list->List()->currentRow(), 1) << "the list keeps the selection";
    view().OnCommand(32867);
    EXPECT_FALSE(list->isVisible());
}

// The page list highlights the page shown after every move of the view (a find, a check of the
// compiler, a jump), and a click on any entry shows its page.
TEST_F(ViewFixture, PageListFollowsTheViewAndAnyClickShowsItsPage)
{
    doc().m_pageTitles[0] = FormatPageEntry(1, "");
    doc().m_pageTitles[1] = FormatPageEntry(4, "四");
    view().OnInitialUpdate();
    CQvObj* first = place(32884, QPoint(101, 57));
    ASSERT_TRUE(first);
    auto output = CreateBlock(36, CRect{100, -100, 130, -130}); // a page connector output on page 4
    output->m_page = 4;
    output->m_blockNumber = 1;
    output->rectCount = *doc().AllocateSequenceNumber();
    doc().AddObject(output);
    auto input = CreateBlock(35, CRect{200, -100, 230, -130}); // its input on page 1
    input->m_page = 1;
    input->m_blockNumber = 2;
    input->rectCount = *doc().AllocateSequenceNumber();
    input->m_partnerRef[1] = 4;
    input->m_partnerRef[2] = 1;
    doc().AddObject(input);

    view().OnCommand(32867);
    CHExtListBox* list = view().PageList()->List();
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(list->currentRow(), 0);
    const auto click = [&](int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    // The page shown is stored: a move to another page marks the document modified.
    doc().SetChanged(0);
    view().OnFindTarget(4, 1);
    EXPECT_EQ(view().m_currentPage, 4);
    EXPECT_EQ(list->currentRow(), 1) << "after a find";
    EXPECT_EQ(doc().m_changed, 1) << "after a find";
    view().BringIntoView(*first, 1, "");
    EXPECT_EQ(view().m_currentPage, 1);
    EXPECT_EQ(list->currentRow(), 0) << "after a check of the compiler";
    view().Select(input.get());
    doc().SetChanged(0);
    view().OnJumpFollowingPage();
    EXPECT_EQ(view().m_currentPage, 4);
    EXPECT_EQ(list->currentRow(), 1) << "after a jump";
    EXPECT_EQ(doc().m_changed, 1) << "after a jump";

    doc().SetChanged(0);
    click(0);
    EXPECT_EQ(view().m_currentPage, 1);
    EXPECT_EQ(doc().m_changed, 1) << "after a pick in the page list";
    doc().SetChanged(0);
    click(0);
    EXPECT_EQ(view().m_currentPage, 1) << "the page shown stays";
    EXPECT_EQ(doc().m_changed, 0) << "the page shown picked again";
    click(1);
    EXPECT_EQ(view().m_currentPage, 4);
    view().BringIntoView(*first, 1, "");
    click(1);
    EXPECT_EQ(view().m_currentPage, 4) << "the entry highlighted before the compiler's check";
}

TEST_F(ViewFixture, ZoomOfZeroIsRefusedAndKeepsThePreviousZoom)
{
    CZoomComboBox* box = frame().ZoomBox();
    box->setFocus();
    box->lineEdit()->setText("0");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(view().m_zoom, 1.0);
    ASSERT_FALSE(log.shown.empty());
    EXPECT_EQ(log.shown.back().text, "输入显示比例有误!");
    EXPECT_EQ(log.shown.back().caption, "错误");
    EXPECT_EQ(box->currentText(), "100%");
    box->setFocus();
    box->lineEdit()->setText("150");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(view().m_zoom, 1.5);
    EXPECT_EQ(view().size(), QSize(1536, 1152)) << "the scroll range grows with the zoom";
}

TEST_F(ViewFixture, PrintingThreePagesGivesAThreePagePdf)
{
    for (int i = 0; i < 3; ++i)
        doc().m_pageTitles[static_cast<std::size_t>(i)] = FormatPageEntry(i + 1, "");
    view().OnInitialUpdate();
    const auto pdf = project.home() / "print.pdf";
    ASSERT_TRUE(view().PrintToPdf(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(view().m_currentPage, 1) << "the view shows the page it showed before";
}

} // namespace
