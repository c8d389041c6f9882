// Graphic under a window manager, on a display of its own: once the manager has framed the main
// window, the palette's frame lies clear of every menu bar item, after the start and whenever the
// first picture window is activated again, and the main window keeps the keyboard. The frames are
// read from the X server.
#include "graphic_fixture.h"

#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/ui/color_palette_dlg.h"
#include "platform/ui/testing/x_frames.h"

#include <QMenuBar>
#include <QTest>

#include <sstream>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;
using dcs::ui::testing::xClientRect;
using dcs::ui::testing::xFrameRect;

std::string Text(const QRect& r)
{
    std::ostringstream out;
    out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return out.str();
}

// Whether the frames of the main window and of the view's palette, as the X server has them, are
// settled clear of each other's menu: the main window framed by the manager, the palette shown and
// framed, and no menu bar item (the main window's client area on the screen plus the item's place
// in it) under the palette's frame. `why` tells what is not so.
bool PaletteClearOfTheMenu(GraphicFixture& f, CGraphicView& view, std::string& why)
{
    CMainFrame& frame = f.frame();
    CColorPaletteDlg* palette = view.Palette();
    if (!palette->isVisible()) {
        why = "the palette is hidden";
        return false;
    }
    const auto client = xClientRect(frame.winId());
    const auto mainFrame = xFrameRect(frame.winId());
    const auto paletteFrame = xFrameRect(palette->winId());
    const auto paletteClient = xClientRect(palette->winId());
    if (!client || !mainFrame || !paletteFrame || !paletteClient) {
        why = "the server does not tell the windows' places";
        return false;
    }
    if (*mainFrame == *client || *paletteFrame == *paletteClient) {
        why = "not framed yet: main " + Text(*mainFrame) + ", palette " + Text(*paletteFrame);
        return false;
    }
    const QMenuBar* bar = frame.menuBar();
    const QPoint barOrigin = client->topLeft() + bar->mapTo(&frame, QPoint(0, 0));
    for (QAction* action : bar->actions()) {
        const QRect item = bar->actionGeometry(action).translated(barOrigin);
        if (action->isVisible() && !item.isEmpty() && item.intersects(*paletteFrame)) {
            why = "the palette " + Text(*paletteFrame) + " covers " + action->text().toStdString() + " at " +
                  Text(item);
            return false;
        }
    }
    why.clear();
    return true;
}

// Waits, with events, until the palette is settled clear of the menu; then the main window still
// holds the keyboard and the palette lies there still a while later.
void ExpectPaletteClearOfTheMenu(GraphicFixture& f, CGraphicView& view)
{
    std::string why;
    EXPECT_TRUE(QTest::qWaitFor([&] { return PaletteClearOfTheMenu(f, view, why); }, 20000)) << why;
    QTest::qWait(500);
    EXPECT_TRUE(PaletteClearOfTheMenu(f, view, why)) << "a while later: " << why;
    EXPECT_TRUE(f.frame().isActiveWindow()) << "the main window keeps the keyboard";
    EXPECT_FALSE(view.Palette()->isActiveWindow());
}

TEST(UnderAWindowManager, ThePaletteLiesClearOfTheMenuBarAndTakesNoKeyboard)
{
    if (!dcs::ui::testing::underWindowManager())
        GTEST_SKIP() << "no window manager here";
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame(), 20000));
    CGraphicView& first = f.view();
    {
        SCOPED_TRACE("after the start");
        ExpectPaletteClearOfTheMenu(f, first);
    }

    f.frame().Dispatch(cmd::kNew);
    CGraphicView& second = f.view();
    ASSERT_NE(&second, &first);
    {
        SCOPED_TRACE("a second picture window");
        ExpectPaletteClearOfTheMenu(f, second);
    }

    // The first window made active again.
    for (QMdiSubWindow* w : f.frame().MdiArea()->subWindowList())
        if (auto* child = dynamic_cast<CChildFrame*>(w); child && child->View() == &first)
            f.frame().MdiArea()->setActiveSubWindow(child);
    ASSERT_EQ(&f.view(), &first);
    {
        SCOPED_TRACE("the first window activated again");
        ExpectPaletteClearOfTheMenu(f, first);
        EXPECT_FALSE(second.Palette()->isVisible());
    }
}

} // namespace
} // namespace dcs::graphics
