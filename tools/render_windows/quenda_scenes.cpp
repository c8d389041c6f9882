// Scenes of Quenda: its two notification-area icons 133 and 134 on a strip as the panel shows
// them, the icon's menu as a right click opens it, and the close question.
#include "tools/render_windows/render.h"

#include "history/app/quenda_view.h"
#include "platform/log/box/message_box_log.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

namespace dcs::render {

namespace {

using namespace dcs::history;

struct SilentLog : Log {
    void Show(const Message&) override {}
};

// A panel strip: each icon at 16, 24, 32 and 64 pixels, its resource number under it.
QImage trayIcons()
{
    const std::vector<int> sizes = {16, 24, 32, 64};
    QImage strip(2 * (16 + 24 + 32 + 64 + 4 * 12) + 24, 100, QImage::Format_ARGB32);
    strip.fill(QColor(236, 236, 236));
    QPainter p(&strip);
    int x = 12;
    for (const unsigned id : {kQuendaIconA, kQuendaIconB}) {
        const QIcon icon = quendaIcon(id);
        for (const int size : sizes) {
            p.drawPixmap(x, 72 - size, icon.pixmap(size, size));
            x += size + 12;
        }
        p.drawText(QRect(x - 4 * 12 - 136, 76, 136 + 36, 20), Qt::AlignCenter, QString::number(id));
        x += 12;
    }
    return strip;
}

QImage trayMenu()
{
    QTemporaryDir dir;
    SilentLog log;
    registerQuendaResources();
    QuendaCore core(dir.path().toStdString(), log, log, HistoryServerOptions{});
    CQuendaView view(core, log);
    std::unique_ptr<QMenu> menu = view.LoadTrayMenu();
    if (!menu || menu->actions().isEmpty() || !menu->actions().front()->menu())
        return {};
    QMenu* file = menu->actions().front()->menu();
    file->popup(QPoint(0, 0));
    QApplication::processEvents();
    QImage picture = file->grab().toImage();
    file->hide();
    return picture;
}

} // namespace

std::vector<Scene> quendaScenes()
{
    return {
        {"quenda_tray_icons", trayIcons},
        {"quenda_tray_menu", trayMenu},
        {"quenda_close_question",
         [] {
             const Message question{kCloseQuestion, kCloseCaption, MessageKind::Question};
             auto box = makeMessageBox(question, Buttons::YesNo, QString::fromUtf8(kCloseCaption));
             return framed(*box);
         }},
    };
}

} // namespace dcs::render
