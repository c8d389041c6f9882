// Grabbing a window with its title bar; the help window on a topic.
#include "tools/render_windows/render.h"
#include "platform/ui/programs.h"

#include "platform/log/log.h"
#include "platform/ui/help.h"
#include "platform/ui/window_picture.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace dcs::render {

QImage framed(QWidget& window) { return ui::windowPicture(window); }

// Returns an empty image if no help window came up.
QImage helpWindowPicture(const std::string& folder, const std::string& topic, QSize size)
{
    StreamLog log;
    QTextBrowser* browser = nullptr;
    {
        // The programs folder is replaced only inside these braces, which is where the topic is
        // looked up.
        const ui::ScopedProgramsFolder programs(folder);
        browser = ui::showHelp(topic, log);
    }
    if (!browser)
        return {};
    browser->resize(size);
    QImage picture = framed(*browser);
    delete browser; // not left to a later event loop: the next topic makes a window of its own
    return picture;
}

// Gives one picture for each entry that has a menu. Entries without one are skipped, so there can
// be fewer pictures than entries.
std::vector<QImage> openedMenus(QMenuBar& bar)
{
    std::vector<QImage> pictures;
    for (QAction* a : bar.actions()) {
        QMenu* m = a->menu();
        if (!m)
            continue;
        // popup returns at once, unlike exec, so the events are processed to get the menu shown
        // before the grab. It is hidden again before the next one opens.
        m->popup(QPoint(0, 0));
        QApplication::processEvents();
        pictures.push_back(m->grab().toImage());
        m->hide();
    }
    return pictures;
}

QImage menusUnderBar(const QImage& bar, const std::vector<QImage>& menus, int rows)
{
    // At least one row, since the count is a divisor below and max_element needs a non-empty list.
    rows = std::max(rows, 1);
    // Rounded up: five menus in two rows give (5 + 1) / 2 = 3 per row, so rows of three and two.
    const std::size_t perRow = (menus.size() + static_cast<std::size_t>(rows) - 1) / static_cast<std::size_t>(rows);
    std::vector<int> rowWidth(static_cast<std::size_t>(rows), 0), rowHeight(static_cast<std::size_t>(rows), 0);
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const std::size_t r = perRow ? i / perRow : 0;
        rowWidth[r] += menus[i].width() + 12;
        rowHeight[r] = std::max(rowHeight[r], menus[i].height());
    }
    int height = bar.height() + 12;
    for (int h : rowHeight)
        height += h + 12;
    // Each menu already counts a gap of 12 on its right, and the last 12 is the left margin. Menus
    // 100 and 80 wide under a bar of 200 give 204 + 12 = 216.
    const int width = std::max(*std::max_element(rowWidth.begin(), rowWidth.end()), bar.width()) + 12;
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(QColor(200, 205, 215));
    QPainter p(&out);
    p.drawImage(0, 0, bar);
    int x = 12;
    int y = bar.height() + 12;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        // Starts a new row, moving down by the height of the tallest menu in the row just
        // finished.
        if (perRow && i > 0 && i % perRow == 0) {
            x = 12;
            y += rowHeight[i / perRow - 1] + 12;
        }
        p.drawImage(x, y, menus[i]);
        x += menus[i].width() + 12;
    }
    return out;
}

} // namespace dcs::render
