// A station shown read-only (another running instance configures it): every command that changes
// the document refuses, whether it comes from its accelerator, its menu item or the context menu;
// the document stays as it was read, unmarked, and its file is not written.
#include "diagram/model/drawing_tools.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/dovo_view.h"
#include "dovo_fixture.h"
#include "platform/file/file.h"
#include "sample_plant/diagrams/sample_diagrams.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QTest>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

class ReadOnlyView : public DovoFixture {
protected:
    void SetUp() override
    {
        DovoFixture::SetUp();
        g_currentShape = 0;
        // The sample plant's first diagram (two pages, blocks and lines) as station 3's.
        auto sample = sample::BuildSampleDiagram(1);
        sample->m_station = 3;
        sample->SaveFile(diagram());
        project.setLockWord(3, 1);
        // Viewed read-only; later questions (a page deletion that got through) would be answered Yes.
        log.answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
        ASSERT_TRUE(start(3));
        ASSERT_EQ(g_readOnly, 1);
        ASSERT_EQ(doc().m_changed, 0);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        // A dialog that a command opens despite the gate is confirmed, so that its change shows.
        for (int i = 0; i < 8; ++i)
            script.then([](QWidget* w) {
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->accept();
            });
    }
    std::filesystem::path diagram() const { return project.fbd() / "dovo_3.fbd"; }
    CDovoView& view() { return *frame().View(); }

    // What the document holds and what the view shows of it.
    struct State {
        Bytes document;
        int page;
        int width;
        int height;
        std::vector<std::string> entries;
        friend bool operator==(const State&, const State&) = default;
    };
    State state() { return {doc().StoreBytes(), view().m_currentPage, view().m_pageWidth, view().m_pageHeight,
                            view().m_pageEntries}; }

    ModalScript script;
};

TEST_F(ReadOnlyView, EveryEditingCommandRefuses)
{
    // A block selected (as the find window selects it) and copied: both are allowed.
    CQvObj* block = nullptr;
    for (const auto& o : doc().Objects())
        if (!o->IsLine() && o->m_page == 1) {
            block = o.get();
            break;
        }
    ASSERT_TRUE(block);
    view().Select(block);
    frame().UpdateCommandUI();
    frame().Action(57634)->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(DiagramClipboardMime()));

    const Bytes file = readFile(diagram());
    const State before = state();
    struct Case {
        const char* name;
        int id;           // the command (0: a key of the view only)
        const char* keys; // its accelerator, if any
    };
    const Case cases[] = {
        {"paste", 57637, "Ctrl+V"},    {"paste", 57637, "Shift+Ins"}, {"cut", 57635, "Ctrl+X"},
        {"cut", 57635, "Shift+Del"},   {"delete", 57632, "Ctrl+D"},   {"Delete key", 0, "Del"},
        {"select all", 32898, "Ctrl+A"}, {"undo", 57643, "Ctrl+Z"},   {"save", 57603, "Ctrl+S"},
        {"new page", 32913, nullptr},  {"delete page", 32869, nullptr}, {"page properties", 32914, nullptr},
        {"A4", 32960, nullptr},        {"A3", 32961, nullptr},         {"11X17", 32962, nullptr},
        {"11.7X17.7", 32963, nullptr}, {"B5", 32964, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.keys ? c.keys : ""));
        view().Select(block);
        frame().UpdateCommandUI();
        if (c.keys)
            QTest::keySequence(&view(), QKeySequence(QString::fromLatin1(c.keys)));
        if (c.id != 0) {
            QAction* action = frame().Action(c.id);
            ASSERT_TRUE(action);
            if (c.id != 32898 && c.id != 57643) {
                EXPECT_FALSE(action->isEnabled());
            }
            action->trigger();        // the menu item
            if (view().HandlesCommand(c.id))
                view().OnCommand(c.id); // the context menu calls the view directly
        }
        QTest::qWait(30);
        EXPECT_TRUE(state() == before);
        EXPECT_EQ(doc().m_changed, 0);
        EXPECT_EQ(readFile(diagram()), file);
    }
    EXPECT_EQ(doc().Objects().size(), sample::BuildSampleDiagram(1)->Objects().size());
}

} // namespace
