// The main frame as it starts: every menu, tool bar and palette with its texts, found in the
// rendered window; the palette switches, the zoom box, the accelerators, help, the project name
// and the page frame.
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/palette_tool_bar.h"
#include "diagram/ui/project_name_dlg.h"
#include "diagram/ui/zoom_combo_box.h"
#include "dovo_fixture.h"
#include "platform/ui/programs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <fstream>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

// Compares the widgets of a running Dovo with the tables that describe them, then drives the
// commands and checks what they change. Each test calls start(3) first, because frame()
// dereferences a frame that exists only once the start-up has made it. Menus, tool bar and
// palettes are walked in step with MainMenu(), StandardToolBar() and Palettes(), whose UTF-8 texts
// qs turns into Qt strings. Commands are then run by number through Action(id)->trigger() or by
// simulated keys, and the result is read back from the view, the globals or the action's check
// mark.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

TEST_F(DovoFixture, RenderedFrameHoldsEveryMenuBarAndPalette)
{
    // ASSERT rather than EXPECT: a failed start must end the test here, before frame()
    // dereferences the application's frame.
    ASSERT_TRUE(start(3));
    CMainFrame& f = frame();
    const QImage picture = f.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 800);

    // The menu bar: the popups in order, each with its items, texts and identifiers.
    const auto menus = f.menuBar()->actions();
    const auto popups = MainMenu();
    // The loop below indexes the live menus by the table's positions, so a differing count has to
    // end the test rather than run past the end. The item counts of each popup and of the bars are
    // asserted for the same reason.
    ASSERT_EQ(menus.size(), static_cast<int>(popups.size()));
    for (std::size_t i = 0; i < popups.size(); ++i) {
        SCOPED_TRACE(popups[i].text);
        EXPECT_EQ(menus[static_cast<int>(i)]->text(), qs(popups[i].text));
        const auto items = menus[static_cast<int>(i)]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<int>(popups[i].items.size()));
        for (std::size_t k = 0; k < popups[i].items.size(); ++k) {
            const MenuItem& item = popups[i].items[k];
            EXPECT_EQ(items[static_cast<int>(k)]->text(), qs(item.text));
            EXPECT_EQ(items[static_cast<int>(k)]->data().toInt(), item.id);
            // View commands are enabled as the view itself answers; shell commands are expected
            // enabled except 57603, which is expected disabled right after the start; an item with
            // another handler is expected disabled. So 57600, if a shell item, gives true and
            // 57603 gives false.
            const bool enabled = item.handler == Handler::View ? f.View()->CommandEnabled(item.id)
                                                                : item.handler == Handler::Shell && item.id != 57603;
            EXPECT_EQ(items[static_cast<int>(k)]->isEnabled(), enabled) << item.id;
        }
    }
    // The loop takes its expected texts from the table, so a wrong text in the table would go
    // unnoticed there. This literal pins one item independently, including the tab that sets off
    // the shortcut column.
    EXPECT_EQ(menus[0]->menu()->actions()[0]->text(), QString::fromUtf8("站切换(&N)\tCtrl+N"));

    // The standard tool bar: buttons with their tool tips, separators, the zoom box in its place.
    QToolBar* bar = f.StandardBar();
    ASSERT_TRUE(bar->isVisible());
    const auto actions = bar->actions();
    const auto layout = StandardToolBar();
    ASSERT_EQ(actions.size(), static_cast<int>(layout.size()));
    for (std::size_t i = 0; i < layout.size(); ++i) {
        QAction* a = actions[static_cast<int>(i)];
        // A 0 in the layout stands for a separator, which carries no command, tip or icon to
        // compare.
        if (layout[i] == 0) {
            EXPECT_TRUE(a->isSeparator()) << i;
        } else if (layout[i] == cmd::kZoomBox) {
            // The zoom box is a widget placed in the bar, so its action is checked by the widget
            // it holds and not by command, tip and icon.
            EXPECT_EQ(bar->widgetForAction(a), f.ZoomBox());
        } else {
            EXPECT_EQ(a->data().toInt(), layout[i]);
            EXPECT_EQ(a->toolTip(), qs(ToolTipOf(layout[i]))) << layout[i];
            EXPECT_FALSE(a->icon().isNull()) << layout[i];
        }
    }
    EXPECT_EQ(f.ZoomBox()->count(), 5);
    EXPECT_EQ(f.ZoomBox()->itemText(0), "400%");
    EXPECT_EQ(f.ZoomBox()->itemText(4), "25%");
    EXPECT_EQ(f.ZoomBox()->currentText(), "100%");
    EXPECT_EQ(f.ZoomBox()->width(), 100);

    // The status bar with the coordinate pane.
    EXPECT_TRUE(f.statusBar()->isVisible());
    EXPECT_EQ(f.CoordinatePane()->text(), QString::fromUtf8("坐标"));
    EXPECT_GE(f.CoordinatePane()->width(), 110);

    // The nine palettes, hidden at the start, docked at the left, every button with its tool tip
    // and command.
    const auto specs = diagram::Palettes();
    ASSERT_EQ(f.Palettes().size(), 9u);
    int buttons = 0;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        CPaletteToolBar* p = f.Palettes()[i];
        SCOPED_TRACE(specs[i].windowText);
        EXPECT_EQ(p->windowTitle(), qs(specs[i].windowText));
        // isHidden() tells whether the palette itself is hidden, whatever the state of its parent,
        // which !isVisible() would not distinguish.
        EXPECT_TRUE(p->isHidden());
        EXPECT_EQ(f.toolBarArea(p), Qt::LeftToolBarArea);
        const auto pa = p->actions();
        ASSERT_EQ(pa.size(), static_cast<int>(specs[i].buttons.size()));
        for (std::size_t k = 0; k < specs[i].buttons.size(); ++k) {
            EXPECT_EQ(pa[static_cast<int>(k)]->data().toInt(), specs[i].buttons[k].id);
            EXPECT_EQ(pa[static_cast<int>(k)]->toolTip(), qs(specs[i].buttons[k].toolTip));
            EXPECT_TRUE(pa[static_cast<int>(k)]->isCheckable());
            ++buttons;
        }
    }
    // One term for each palette in table order, 94 buttons in all. The loop only shows that the
    // widgets agree with the table; this total also fails when a button is dropped from the table
    // itself.
    EXPECT_EQ(buttons, 8 + 15 + 12 + 11 + 8 + 16 + 6 + 8 + 10);
    EXPECT_EQ(f.Palette(32775)->actions()[1]->toolTip(), QString::fromUtf8("PID控制优化功能块"));
}

// The switches sit in exclusive action groups, where Qt by itself leaves a checked action checked
// when it is triggered again. The second trigger can therefore clear the mark only if the frame
// does so along with hiding the palette.
TEST_F(DovoFixture, PaletteSwitchShowsThenHidesWithItsRadioMark)
{
    ASSERT_TRUE(start(3));
    CMainFrame& f = frame();
    for (const PaletteSpec& def : diagram::Palettes()) {
        SCOPED_TRACE(def.windowText);
        QAction* sw = f.Action(def.switchCommand);
        ASSERT_TRUE(sw->actionGroup() && sw->actionGroup()->isExclusive()) << "shown with a radio mark";
        EXPECT_FALSE(sw->isChecked());
        sw->trigger();
        EXPECT_TRUE(f.Palette(def.switchCommand)->isVisible()) << "the first choice shows it";
        EXPECT_TRUE(sw->isChecked());
        sw->trigger();
        EXPECT_TRUE(f.Palette(def.switchCommand)->isHidden());
        EXPECT_FALSE(sw->isChecked());
    }
    // A palette closed by other means: the switch follows it.
    f.Action(32772)->trigger();
    // Hidden directly, without its command, so the switch has to take its mark from the palette's
    // real state when UpdateCommandUI runs. The single trigger that follows must show the palette;
    // a switch still believing it open would use that trigger up on hiding it.
    f.Palette(32772)->hide();
    f.UpdateCommandUI();
    EXPECT_FALSE(f.Action(32772)->isChecked());
    f.Action(32772)->trigger();
    EXPECT_TRUE(f.Palette(32772)->isVisible()) << "one choice shows it again";

    // A palette button is pressed while its kind is chosen; choosing it again releases it, and at
    // most one button of all palettes is pressed.
    QSignalSpy chosen(&f, &CMainFrame::paletteCommand);
    QAction* add = f.Palette(32772)->buttonAction(32804);
    QAction* sub = f.Palette(32772)->buttonAction(32805);
    add->trigger();
    EXPECT_TRUE(add->isChecked());
    sub->trigger();
    EXPECT_FALSE(add->isChecked());
    EXPECT_TRUE(sub->isChecked());
    sub->trigger();
    EXPECT_FALSE(sub->isChecked());
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen[0][0].toInt(), 32804);
}

TEST_F(DovoFixture, ZoomBoxTakesDigitsAndOnePoint)
{
    ASSERT_TRUE(start(3));
    CMainFrame& f = frame();
    // Keyboard focus is only real in an active window; without this wait the hasFocus() check
    // below could fail although Enter passed the focus on.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    CZoomComboBox* box = f.ZoomBox();
    box->setFocus();
    box->lineEdit()->clear();
    QTest::keyClicks(box, "12.5");
    EXPECT_EQ(box->currentText(), "12.5");
    // Four keys, none accepted: the text already holds its one point, and letters and the minus
    // sign are refused.
    QTest::keyClicks(box, ".a-x");
    EXPECT_EQ(box->currentText(), "12.5") << "a second point or a letter has no effect";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "12.5%");
    // An editable Qt combo box by default adds the typed text to its list on Enter, so an
    // unchanged count shows that this is turned off.
    EXPECT_EQ(box->count(), 5) << "Enter adds no item";
    EXPECT_TRUE(f.View()->hasFocus()) << "Enter gives the focus to the view";
    // 12.5 percent is 12.5 / 100 = 0.125; m_zoom holds the factor, not the percentage.
    EXPECT_DOUBLE_EQ(f.View()->m_zoom, 0.125);
    EXPECT_EQ(box->m_entered, 0) << "the view took the value";

    // An auto-repeated Enter does nothing; "50%" + Enter keeps its one "%".
    box->setFocus();
    box->lineEdit()->clear();
    QTest::keyClicks(box, "50");
    // Built by hand because QTest::keyClick sends no auto-repeated key; the last argument marks
    // the event as a repeat. Had the box accepted it, the text would have become "50%".
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
    QApplication::sendEvent(box, &repeat);
    EXPECT_EQ(box->currentText(), "50");
    QTest::keyClicks(box, "%");
    EXPECT_EQ(box->currentText(), "50");
    // The box refuses a typed "%", so the text is set directly, past the key filter. Enter must
    // then not append a second sign.
    box->lineEdit()->setText("50%");
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(box->currentText(), "50%");
    EXPECT_DOUBLE_EQ(f.View()->m_zoom, 0.5);

    // Typing without Enter and leaving the box puts the last accepted text back.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "7");
    f.View()->setFocus();
    EXPECT_EQ(box->currentText(), "50%");
    EXPECT_DOUBLE_EQ(f.View()->m_zoom, 0.5);

    // A chosen item.
    emit box->activated(0);
    EXPECT_DOUBLE_EQ(f.View()->m_zoom, 4.0);
}

TEST_F(DovoFixture, AcceleratorsBelongToTheirCommands)
{
    ASSERT_TRUE(start(3));
    CMainFrame& f = frame();
    // Portable text spells the keys the same on every platform. The list keeps the order of the
    // shortcuts, and that order matters: Qt shows the first one beside the menu text.
    const auto keys = [&](int id) {
        QStringList out;
        for (const auto& k : f.Action(id)->shortcuts())
            out << k.toString(QKeySequence::PortableText);
        return out;
    };
    EXPECT_EQ(keys(57600), QStringList{"Ctrl+N"});
    EXPECT_EQ(keys(57603), QStringList{"Ctrl+S"});
    EXPECT_EQ(keys(57601), QStringList{"Ctrl+O"});
    EXPECT_EQ(keys(57670), QStringList{"F1"});
    EXPECT_EQ(keys(57634), (QStringList{"Ctrl+C", "Ctrl+Ins"}));
    EXPECT_EQ(keys(57637), (QStringList{"Ctrl+V", "Shift+Ins"}));
    EXPECT_EQ(keys(57635), (QStringList{"Ctrl+X", "Shift+Del"})) << "the shown key first";
    EXPECT_EQ(keys(57643), (QStringList{"Ctrl+Z", "Alt+Backspace"}));
    EXPECT_EQ(keys(57636), QStringList{"Ctrl+F"}) << "as the find item names it";

    // Ctrl+F opens the find window and closes it again.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // A disabled action ignores its shortcut, so the commands' states are brought up to date
    // before the key is sent.
    f.UpdateCommandUI();
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
    // Looks for a visible window and not merely an existing one, since a closed window may live on
    // hidden. The second Ctrl+F goes to the main frame again, not to the find window.
    const auto findWindow = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "CFindBlockDlg" && w->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(findWindow());
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(findWindow());
}

// A palette button's prompt (the text before the line break of its command) goes to the status bar
// while it is highlighted, the text after it is its tool tip; the same for the text tool.
TEST_F(DovoFixture, PaletteButtonsPromptInTheStatusBarAndTipOnTheButton)
{
    ASSERT_TRUE(start(3));
    CMainFrame& f = frame();
    QAction* pid = f.Palette(32775)->buttonAction(32839);
    ASSERT_TRUE(pid);
    EXPECT_EQ(pid->statusTip(), QString::fromUtf8("绘制PID控制功能块"));
    EXPECT_EQ(pid->toolTip(), QString::fromUtf8("PID控制功能块"));
    // The tool button is a widget of its own with its own status tip, so the prompt is checked on
    // it as well as on the action.
    auto* button = qobject_cast<QToolButton*>(f.Palette(32775)->widgetForAction(pid));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->statusTip(), QString::fromUtf8("绘制PID控制功能块"));
    QAction* text = f.Action(32879);
    EXPECT_EQ(text->statusTip(), QString::fromUtf8("添加文本说明"));
    EXPECT_EQ(text->toolTip(), QString::fromUtf8("插入文本"));
    for (const PaletteSpec& def : diagram::Palettes())
        for (const PaletteButton& b : def.buttons) {
            const QString prompt = f.Palette(def.switchCommand)->buttonAction(b.id)->statusTip();
            EXPECT_TRUE(prompt.startsWith(QString::fromUtf8("绘制"))) << b.id;
            // A prompt equal to the tool tip would mean that the command's text was not split at
            // its line break.
            EXPECT_NE(prompt, qs(b.toolTip)) << b.id;
        }
}

// "显示或隐藏IO点名" under "查看(&V)", checked while the point names show.
TEST_F(DovoFixture, PointNamesItemShowsAndHidesThePointNames)
{
    ASSERT_TRUE(start(3));
    CMainFrame& f = frame();
    QAction* item = nullptr;
    // Found by its command number within the third popup, so the test does not depend on the
    // item's position there.
    for (QAction* a : f.menuBar()->actions()[2]->menu()->actions())
        if (a->data().toInt() == 32951)
            item = a;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QString::fromUtf8("显示或隐藏IO点名"));
    f.UpdateCommandUI();
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked()) << "point names are hidden at the start";
    item->trigger();
    EXPECT_EQ(g_showPointNames, 1);
    EXPECT_TRUE(item->isChecked());
    // Besides testing the way back, this leaves the global at 0; the fixture's SetUp and TearDown
    // reset only g_readOnly.
    item->trigger();
    EXPECT_EQ(g_showPointNames, 0);
    EXPECT_FALSE(item->isChecked());
}

TEST_F(DovoFixture, HelpOpensItsPageOrSaysItIsMissing)
{
    // Set before the start and in force until the test body ends, so that help is looked for in
    // the temporary project, where the page is written later on.
    const ui::ScopedProgramsFolder beside(project.home());
    ASSERT_TRUE(start(3));
    frame().Action(57667)->trigger();
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_NE(log.shown[0].text.find("DOVOhelp.chm"), std::string::npos) << log.shown[0].text;

    // Here "DOVOhelp.chm" is a folder holding the start page. The page appears while Dovo is
    // running, so the second help command must look again and not remember the earlier failure.
    project.writeFile("DOVOhelp.chm/首页.htm", "<html><body><h1>Dovo</h1></body></html>");
    frame().Action(57670)->trigger();
    // Still the one message from the first attempt: opening the page reports nothing.
    EXPECT_EQ(log.shown.size(), 1u);
    QTextBrowser* browser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "helpBrowser" && w->isVisible())
            browser = qobject_cast<QTextBrowser*>(w);
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->toPlainText().contains("Dovo"));
    browser->close();
}

TEST_F(DovoFixture, ProjectNameAndPageFrame)
{
    ASSERT_TRUE(start(3));
    CMainFrame& f = frame();
    // Both answers are queued before the command is triggered, because a modal dialog keeps
    // trigger() from returning until it is closed. The first trigger meets the first step, the
    // second trigger the second.
    ModalScript script;
    script.then([](QWidget* w) {
        auto* dlg = qobject_cast<CProjectNameDlg*>(w);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("请设置项目名称"));
        EXPECT_TRUE(dlg->edit()->text().isEmpty());
        dlg->edit()->setText(QString::fromUtf8("一号机组"));
        QTest::mouseClick(child<QPushButton>(dlg, "okButton"), Qt::LeftButton);
    });
    script.then([](QWidget* w) {
        auto* dlg = qobject_cast<CProjectNameDlg*>(w);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->edit()->text(), QString::fromUtf8("一号机组")) << "the name last entered";
        dlg->edit()->setText("x");
        QTest::mouseClick(child<QPushButton>(dlg, "cancelButton"), Qt::LeftButton);
    });
    f.Action(32928)->trigger();
    EXPECT_EQ(f.View()->m_projectName, QString::fromUtf8("一号机组"));
    f.Action(32928)->trigger();
    EXPECT_EQ(f.View()->m_projectName, QString::fromUtf8("一号机组")) << "cancel changes nothing";
    // The checks on the dialog run only inside the steps; if a dialog never opened they would be
    // skipped silently, and this is what would fail.
    EXPECT_TRUE(script.done());

    QAction* frameSwitch = f.Action(32929);
    EXPECT_FALSE(frameSwitch->isChecked());
    frameSwitch->trigger();
    EXPECT_EQ(f.View()->m_showFrame, 1);
    EXPECT_TRUE(frameSwitch->isChecked());
    frameSwitch->trigger();
    EXPECT_EQ(f.View()->m_showFrame, 0);
    EXPECT_FALSE(frameSwitch->isChecked());

    // The bars' switches.
    f.Action(59392)->trigger();
    EXPECT_TRUE(f.StandardBar()->isHidden());
    f.Action(59392)->trigger();
    EXPECT_FALSE(f.StandardBar()->isHidden());
    f.Action(59393)->trigger();
    EXPECT_TRUE(f.statusBar()->isHidden());
    EXPECT_FALSE(f.Action(59393)->isChecked());
}

} // namespace
