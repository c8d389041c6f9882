// The compile command on the real window: its options dialog, the message of a failing check with
// the block brought into view (page shown, block selected, scrolled to), the success message with
// the deferral count, the single-station option, and a read-only instance refused.
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/model/page_list.h"
#include "diagram/ui/compile_option_dlg.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/run_file_commands.h"
#include "diagram/ui/core/station_rules.h"
#include "dovo_fixture.h"
#include "platform/log/box/message_box_log.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

namespace fs = std::filesystem;

// Each test queues its handlers in `script` before compile(), because the command returns only
// when its modal dialogs are closed; script.done() afterwards shows that the queue was used up.
// Texts, captions and icons are read from the real message boxes.
class CompileCommand : public DovoFixture {
protected:
    void SetUp() override
    {
        DovoFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests use doc() and
        // frame() without checking the start again.
        ASSERT_TRUE(start(3, &boxes));
    }
    // The options dialog: checks that it opens on whole compilation, then picks `single` or
    // cancels. The message box that follows is answered with OK, noting whether the wait cursor
    // was still shown.
    void options(bool single, bool cancel = false)
    {
        // The handler runs later, when the dialog is up and options() has returned, so `single`
        // and `cancel` are captured by value.
        script.then([this, single, cancel](QWidget* w) {
            auto* dlg = qobject_cast<CCompileOptionDlg*>(w);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->windowTitle().toStdString(), "编译属性");
            EXPECT_TRUE(dlg->wholeRadio()->isChecked());
            EXPECT_FALSE(dlg->singleStationRadio()->isChecked());
            EXPECT_TRUE(child<QPushButton>(dlg, "helpButton"));
            if (cancel) {
                QTest::mouseClick(child<QPushButton>(dlg, "cancelButton"), Qt::LeftButton);
                return;
            }
            if (single)
                QTest::mouseClick(dlg->singleStationRadio(), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(dlg, "okButton"), Qt::LeftButton);
        });
    }
    void answerOk()
    {
        script.then([this](QWidget* w) {
            // Taken before the click that closes the box; a null override cursor means that no
            // wait cursor is set.
            waitCursorAtMessage.push_back(QApplication::overrideCursor() != nullptr);
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            script.texts.push_back(box->text().toStdString());
            script.captions.push_back(box->windowTitle().toStdString());
            script.icons.push_back(box->icon());
            box->button(QMessageBox::Ok)->click();
        });
    }
    void compile() { frame().Action(32779)->trigger(); }
    bool wroteFiles() const
    {
        // True as soon as one of the three files exists, so a false result shows that none of them
        // was written.
        return fs::exists(project.fbd() / "ps_3.fbd") || fs::exists(project.fbd() / "graph_3.fbd") ||
               fs::exists(project.fbd() / "dovo_3.fbd");
    }
    CDovoView& view() { return *frame().View(); }

    MessageBoxLog boxes;
    ModalScript script;
    std::vector<bool> waitCursorAtMessage;
};

TEST_F(CompileCommand, UnboundTerminalIsToldAndShownOnItsPage)
{
    // Page 2, larger than the window, holds an unbound AI terminal near its far corner; page 1
    // (shown) a bound one, earlier in the document.
    doc().m_pageTitles[1] = FormatPageEntry(2, "给水");
    doc().m_pageWidths[1] = 2400;
    doc().m_pageHeights[1] = 1800;
    DiagramBuilder b(doc());
    b.Place<CIoAi>(1, 100, -100).m_point.number = 1;
    // Y runs negative down the page, so (2200, -1650) lies 200 short of the right edge and 150
    // short of the bottom of the 2400 by 1800 page.
    CIoAi& unbound = b.Place<CIoAi>(2, 2200, -1650);
    view().OnInitialUpdate();
    ASSERT_EQ(view().m_currentPage, 1);

    // Handlers are used in the order queued, and the options dialog comes before the message.
    options(false);
    answerOk();
    compile();
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.texts, std::vector<std::string>{"请将模拟量输入模块连接到数据库点上！"});
    EXPECT_EQ(script.captions[0], "错误");
    EXPECT_EQ(script.icons[0], QMessageBox::Warning);
    EXPECT_EQ(waitCursorAtMessage, std::vector<bool>{false}) << "the arrow cursor is back at the message";
    EXPECT_FALSE(QApplication::overrideCursor());

    EXPECT_EQ(view().m_currentPage, 2);
    EXPECT_EQ(view().m_currentPageTitle, "给水");
    EXPECT_EQ(view().m_selection, std::vector<CQvObj*>{&unbound});
    EXPECT_EQ(view().size(), QSize(2400, 1800)) << "the page's own extent";
    EXPECT_EQ(doc().m_currentPage, 1) << "the document's page stays";
    // Scrolled to: the block lies within the scroll area's viewport.
    auto* area = child<QScrollArea>(&frame(), "viewScroll");
    ASSERT_TRUE(area);
    // The block's rectangle goes from document to view to viewport coordinates. The last step
    // takes in the scroll offset, and contains() fails if even one edge of the block is cut off.
    const DeviceRect r = view().DocToClient(unbound.m_rect);
    const QRect block(view().mapTo(area->viewport(), QPoint(r.left, r.top)),
                      view().mapTo(area->viewport(), QPoint(r.right, r.bottom)));
    EXPECT_TRUE(area->viewport()->rect().contains(block)) << block.x() << "," << block.y();
    EXPECT_FALSE(wroteFiles());
}

TEST_F(CompileCommand, CleanCompileTellsTheDeferralCount)
{
    // AI -> constant -> AO, stored AO, constant, AI: the AO is deferred once.
    DiagramBuilder b(doc());
    CIoAi& ai = b.Place<CIoAi>(1, 100, -100);
    ai.m_point.number = 1;
    CConst& k = b.Place<CConst>(1, 200, -100, 40, 30);
    CIoAo& ao = b.Place<CIoAo>(1, 300, -100);
    ao.m_point.number = 41;
    b.Wire(ai, 1, k, 1);
    b.Wire(k, 1, ao, 1);
    // The blocks were placed as AI, constant, AO. Reversed, the AO comes before the constant that
    // feeds it, which gives the one deferral counted in the message.
    std::reverse(doc().Objects().begin(), doc().Objects().end());
    // Placing the blocks marked the diagram changed; without that, the check for 0 after the
    // compile would not show a save.
    ASSERT_EQ(doc().m_changed, 1);

    options(false);
    answerOk();
    compile();
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.texts, std::vector<std::string>{"经过 1 次努力，编译成功!"});
    EXPECT_EQ(script.captions[0], "恭喜!恭喜!");
    EXPECT_EQ(script.icons[0], QMessageBox::Information);
    EXPECT_EQ(waitCursorAtMessage, std::vector<bool>{false});
    for (const char* file : {"ps_3.fbd", "graph_3.fbd", "dovo_3.fbd"})
        EXPECT_TRUE(fs::exists(project.fbd() / file)) << file;
    EXPECT_EQ(doc().m_changed, 0) << "the diagram was saved with the run file";
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().Action(57603)->isEnabled());
    // Input 1 of the wire is index 0 here, and it holds the rectCount of the constant that feeds
    // it.
    EXPECT_EQ(ao.m_inputSources[0], k.rectCount) << "the resolved inputs stay in the diagram";
}

TEST_F(CompileCommand, OptionsDecideWhetherPeerStationsAreChecked)
{
    // A station input naming station 7, whose diagram does not exist.
    DiagramBuilder b(doc());
    CIoNetAi& in = b.Place<CIoNetAi>(1, 100, -100, 80, 20);
    // Whole compilation looks for the diagram of station 7 and fails; with the single-station
    // option the same input compiles.
    in.m_sourceStation = 7, in.m_partnerPage = 1, in.m_partnerBlock = 1;

    // The case that writes files stands last: nothing removes them between cases, so wroteFiles()
    // would stay true for a case after it.
    const struct {
        const char* name;
        bool cancel, single;
        std::vector<std::string> messages;
        bool written;
    } cases[] = {
        {"cancelled", true, false, {}, false},
        {"whole", false, false, {"不存在该站，请重新设置参数！"}, false},
        {"single station", false, true, {"经过 0 次努力，编译成功!"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.texts.clear();
        options(c.single, c.cancel);
        // A cancelled dialog brings no message; a handler queued for one would stay unused and
        // fail script.done().
        if (!c.messages.empty())
            answerOk();
        compile();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(script.texts, c.messages);
        EXPECT_EQ(wroteFiles(), c.written);
    }
}

TEST_F(CompileCommand, ReadOnlyInstanceDoesNotCompile)
{
    project.writeDiagram(3, "the other instance's");
    const auto before = fs::last_write_time(project.fbd() / "dovo_3.fbd");
    g_readOnly = 1;
    // No options() handler is queued: if the options dialog did open, this handler would get it
    // and fail on the cast to QMessageBox.
    answerOk();
    compile();
    EXPECT_TRUE(script.done()) << "no options dialog";
    EXPECT_EQ(script.texts, std::vector<std::string>{FormatText(kCannotCompileReadOnly, 3)});
    // wroteFiles() can't be used here, since the dovo_3.fbd written above would make it true; that
    // file is checked by its time instead.
    EXPECT_FALSE(fs::exists(project.fbd() / "ps_3.fbd"));
    EXPECT_EQ(fs::last_write_time(project.fbd() / "dovo_3.fbd"), before);
}

} // namespace
