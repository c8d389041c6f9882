// A key that a menu item shows is the item's key, in every window program: pressed on the shown,
// active main window it runs the item's command, once, and nothing else; an item disabled there
// takes its key to nothing. The commands themselves are not run here (their boxes and dialogs are
// the programs' own tests): each action's chosen signal is recorded in their place.
#include "shown_frame.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace dcs::menukeys {
namespace {

struct ShownKey {
    QAction* action;
    QString path;    // the menu titles down to the item, and its text
    QString shown;   // the key as the menu shows it
    QKeySequence key;
};

// The key a menu shows beside an item: the text after the tab, or else the action's own key.
QString keyShownBeside(const QAction& a)
{
    const qsizetype tab = a.text().indexOf('\t');
    if (tab >= 0)
        return a.text().mid(tab + 1);
    return a.shortcut().toString(QKeySequence::PortableText);
}

void collect(QMenu& menu, const QString& path, std::vector<ShownKey>& out)
{
    for (QAction* a : menu.actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            collect(*a->menu(), path + "/" + a->menu()->title(), out);
            continue;
        }
        const QString shown = keyShownBeside(*a);
        if (!shown.isEmpty())
            out.push_back(
                {a, path + "/" + a->text(), shown, QKeySequence::fromString(shown, QKeySequence::PortableText)});
    }
}

// An action as a failure names it.
QString named(const QAction* a) { return a->objectName() + " \"" + a->text() + "\""; }

std::vector<ProgramRow> allPrograms()
{
    std::vector<ProgramRow> rows;
    for (auto family : {simulatorPrograms, editorPrograms, reportPrograms, plantPrograms})
        for (ProgramRow& row : family())
            rows.push_back(std::move(row));
    return rows;
}

} // namespace

void PrintTo(const ProgramRow& row, std::ostream* out) { *out << row.program; }

namespace {

class MenuKeys : public ::testing::TestWithParam<ProgramRow> {};

TEST_P(MenuKeys, EveryKeyAMenuShowsRunsItsItem)
{
    QStringList chosen; // outlives the window, whose actions write it
    const std::unique_ptr<StartedFrame> started = GetParam().start();
    ASSERT_TRUE(started) << GetParam().program << " did not start";
    QMainWindow& frame = started->window();
    frame.showNormal();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    started->prepare();

    std::vector<ShownKey> items;
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu())
            collect(*top->menu(), top->menu()->title(), items);
    QStringList shown;
    for (const ShownKey& item : items)
        shown << item.shown;
    EXPECT_EQ(shown, GetParam().shownKeys) << "the keys the menus show, in their order";

    // Every action of the window records that it was chosen, in place of its command.
    for (QAction* a : frame.findChildren<QAction*>()) {
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QObject::connect(a, &QAction::triggered, a, [&chosen, a] { chosen << named(a); });
    }

    for (const ShownKey& item : items) {
        SCOPED_TRACE((item.path + " shows " + item.shown).toStdString());
        ASSERT_EQ(item.key.count(), 1) << "the menu shows no single key";
        ASSERT_NE(item.key[0].key(), Qt::Key_unknown) << "the menu shows no key";
        ASSERT_TRUE(frame.isActiveWindow()) << "an earlier key took the window's activation";
        const bool enabled = item.action->isEnabled();
        chosen.clear();
        QWidget* keyboard = QApplication::focusWidget();
        if (!keyboard || keyboard->window() != &frame)
            keyboard = &frame;
        QTest::keyClick(keyboard, item.key[0].key(), item.key[0].keyboardModifiers());
        QApplication::processEvents();
        if (enabled)
            EXPECT_EQ(chosen, QStringList{named(item.action)}) << "the key does not run the item alone";
        else
            EXPECT_TRUE(chosen.empty()) << "the item is disabled, its key still runs a command";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, MenuKeys, ::testing::ValuesIn(allPrograms()),
                         [](const ::testing::TestParamInfo<ProgramRow>& info) {
                             return std::string(info.param.program);
                         });

} // namespace
} // namespace dcs::menukeys
