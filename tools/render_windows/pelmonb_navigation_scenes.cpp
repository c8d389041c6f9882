// Pictures of PelmonB's picture view navigation: the pop-up menu 132 with its "窗口" submenu over
// a picture zoomed to the quarter that holds its trend, as in a picture window and in the auxiliary menu's
// view (whose window and zoom commands are disabled), and the dotted zoom band being dragged.
#include "tools/render_windows/render.h"

#include "station/pelmonb/core/window_arrangement.h"
#include "station/pelmonb/objects/testing/pelmon_live_sample.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"

#include <QMenu>
#include <QPainter>

#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::station::pelmonb;

// A view of the live sample picture at its own size, drawn and ticked.
struct ZoomedView {
    explicit ZoomedView(bool menuView)
        : fixture(8, [] {
              PelmonLayout l = test::TestLayout();
              l.pictureWidth = l.menuPictureWidth = test::kPelmonLiveWidth;
              l.pictureHeight = l.menuPictureHeight = test::kPelmonLiveHeight;
              return l;
          }())
    {
        test::PelmonLiveSample sample;
        fixture.WritePicture("live.grap", sample.objects, test::kPelmonLiveBackground);
        view = &fixture.Open("live.grap", {test::kPelmonLiveWidth, test::kPelmonLiveHeight}, menuView);
    }
    QImage Zoomed()
    {
        view->m_zoomState = 1;
        // The trend and its legend: a quarter of the picture, twice as large.
        view->m_visibleRect = {0, 170, test::kPelmonLiveWidth / 2, 170 + test::kPelmonLiveHeight / 2};
        view->Invalidate();
        view->repaint();
        return view->grab().toImage();
    }

    test::PelmonViewFixture fixture;
    CPelmonBView* view = nullptr;
};

// Menu 132 as the view's commands allow it now; its "窗口" submenu through `windowMenu`.
std::unique_ptr<QMenu> PopupMenu132(const CPelmonBView& view, QMenu*& windowMenu)
{
    auto menu = std::make_unique<QMenu>();
    QMenu* into = menu.get();
    for (const MenuEntry& e : PopupMenuEntries()) {
        QMenu* target = e.depth == 0 ? menu.get() : into;
        if (e.kind == MenuEntry::Kind::Popup) {
            into = menu->addMenu(QString::fromStdString(std::string(e.text)));
            if (e.text == "窗口")
                windowMenu = into;
        } else if (e.kind == MenuEntry::Kind::Separator) {
            target->addSeparator();
        } else {
            target->addAction(QString::fromStdString(std::string(e.text)))->setEnabled(view.IsCommandEnabled(e.id));
        }
    }
    return menu;
}

QImage MenuOverZoomedPicture(bool menuView)
{
    ZoomedView zoomed(menuView);
    QImage picture = zoomed.Zoomed();
    QMenu* windowMenu = nullptr;
    auto menu = PopupMenu132(*zoomed.view, windowMenu);
    menu->adjustSize();
    const QImage main = menu->grab().toImage();
    QImage sub;
    QPoint subAt(main.width() - 4, 0);
    if (windowMenu) {
        windowMenu->adjustSize();
        sub = windowMenu->grab().toImage();
        if (QAction* a = windowMenu->menuAction())
            subAt.setY(menu->actionGeometry(a).top() - 4);
    }
    const QPoint at(260, 40);
    QImage out(std::max(picture.width(), at.x() + subAt.x() + sub.width()),
               std::max(picture.height(), at.y() + std::max(main.height(), subAt.y() + sub.height())),
               QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    p.drawImage(at, main);
    if (!sub.isNull())
        p.drawImage(at + subAt, sub);
    return out;
}

QImage ZoomBandBeingDragged()
{
    ZoomedView zoomed(false);
    CPelmonBView& view = *zoomed.view;
    view.Invalidate();
    view.repaint();
    view.OnZoomIn();
    view.m_dragStart = {120, 90};
    view.OnMouseMove(kMkLButton, 430, 330);
    return view.grab().toImage();
}

} // namespace

std::vector<Scene> pelmonbNavigationScenes()
{
    return {
        {"pelmonb_menu132_over_zoomed_picture", [] { return MenuOverZoomedPicture(false); }},
        {"pelmonb_menu132_in_menu_view", [] { return MenuOverZoomedPicture(true); }},
        {"pelmonb_zoom_band", ZoomBandBeingDragged},
    };
}

} // namespace dcs::render
