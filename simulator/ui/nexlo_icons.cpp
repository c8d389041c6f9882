// Nexlo's tool bar pictures and icon.
#include "simulator/ui/nexlo_icons.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/frame/locate_commands.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <map>

namespace dcs::simulator {

namespace {

// Maps command ids to tool bar icons, either fetched from the application style or painted here,
// and paints the program's icon. nexloCommandIcon tries the style's pictures first, then the
// locate commands, then a table of characters, so an id found in one step does not reach the next.
// Painted buttons start from the transparent square of blank(). A QApplication must exist first,
// because the style, font and pixmaps depend on it.
constexpr int kSize = 20;

QPixmap blank()
{
    QPixmap p(kSize, kSize);
    // A new QPixmap has undefined contents, so it is cleared before anything is painted.
    p.fill(Qt::transparent);
    return p;
}

// A character on a small tile of its colour.
QIcon glyph(const QString& text, const QColor& colour)
{
    QPixmap p = blank();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(colour.darker(150));
    g.setBrush(colour.lighter(170));
    // The half-pixel offset puts the one-pixel pen on whole pixels: the edges at 1.5 and 18.5 fill
    // pixels 1 and 18, leaving a one-pixel margin.
    g.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 3, 3);
    QFont f = QApplication::font();
    // A single character gets 13 pixels; longer text drops to 8 to fit the tile.
    f.setPixelSize(text.size() > 1 ? 8 : 13);
    f.setBold(true);
    g.setFont(f);
    g.setPen(colour.darker(200));
    g.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
    return QIcon(p);
}

// A locate command: the group's name over an arrow up (the first row) or down (the last).
QIcon locateIcon(const LocateCommand& c)
{
    // Indexed by the numeric value of c.group, so the order must follow the enumerators and the
    // value must stay within 0 to 7.
    static const char* names[] = {"AI", "DI", "RT", "TC", "AO", "DO", "PA", "PD"};
    const bool simulator = c.group == CNexloDoc::RowSimAnalog || c.group == CNexloDoc::RowSimDigital;
    const QColor colour = simulator ? QColor(0, 110, 0) : QColor(0, 60, 160);
    QPixmap p = blank();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f = QApplication::font();
    f.setPixelSize(9);
    f.setBold(true);
    g.setFont(f);
    g.setPen(colour);
    g.drawText(QRect(0, 0, kSize, 10), Qt::AlignCenter, QString::fromLatin1(names[static_cast<int>(c.group)]));
    // y grows downwards: the tip at 19 under a base at 12 points down, the tip at 12 points up.
    // Both stay below the 10-pixel text band.
    const QPolygonF arrow = c.last ? QPolygonF({{5, 12}, {15, 12}, {10, 19}}) : QPolygonF({{5, 19}, {15, 19}, {10, 12}});
    g.setBrush(colour);
    g.setPen(Qt::NoPen);
    g.drawPolygon(arrow);
    return QIcon(p);
}

} // namespace

QIcon nexloCommandIcon(int id)
{
    QStyle* style = QApplication::style();
    switch (id) {
    case cmd::kFileNew:
        return style->standardIcon(QStyle::SP_FileIcon);
    case cmd::kFileOpen:
        return style->standardIcon(QStyle::SP_DialogOpenButton);
    case cmd::kFileSave:
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    case cmd::kReloadDatabase:
        return style->standardIcon(QStyle::SP_BrowserReload);
    case cmd::kStartExchange:
        return style->standardIcon(QStyle::SP_MediaPlay);
    case cmd::kStopExchange:
        return style->standardIcon(QStyle::SP_MediaStop);
    case cmd::kAppAbout:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    default:
        break;
    }
    if (const auto locate = locateCommand(id))
        return locateIcon(*locate);
    // Built once, on the first call that gets this far. The characters are held as UTF-8 bytes,
    // hence fromUtf8 at the lookup.
    static const std::map<int, std::pair<const char*, QColor>> glyphs = {
        {cmd::kShowSimulatorList, {"仿", QColor(0, 120, 0)}},
        {cmd::kShowRelationList, {"关", QColor(150, 90, 0)}},
        {cmd::kShowDcsList, {"K", QColor(0, 60, 160)}},
        {cmd::kResetDatabaseFile, {"库", QColor(120, 0, 120)}},
        {cmd::kAnalogOnly, {"模", QColor(0, 120, 0)}},
        {cmd::kDigitalOnly, {"数", QColor(0, 120, 0)}},
        {cmd::kAllPoints, {"全", QColor(0, 120, 0)}},
        {cmd::kConfigureAddresses, {"网", QColor(0, 100, 140)}},
        {cmd::kToggleCommInfo, {"信", QColor(0, 100, 140)}},
        {cmd::kMergeFiles, {"并", QColor(150, 90, 0)}},
        {cmd::kColourLegend, {"色", QColor(180, 0, 0)}},
    };
    if (const auto g = glyphs.find(id); g != glyphs.end())
        return glyph(QString::fromUtf8(g->second.first), g->second.second);
    return QIcon(blank());
}

QIcon nexloIcon()
{
    // blank() is fixed to kSize, so this larger picture makes its own pixmap.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Two boxes, the simulator and the controller, joined by arrows both ways.
    g.setPen(QPen(QColor(0, 70, 140), 2));
    g.setBrush(QColor(200, 225, 255));
    g.drawRect(QRectF(2, 8, 10, 16));
    g.setBrush(QColor(255, 225, 190));
    g.drawRect(QRectF(20, 8, 10, 16));
    // The upper arrow has its tip at x 19, the lower at x 13, each with a single head stroke on
    // its outer side.
    g.setPen(QPen(QColor(0, 120, 0), 2));
    g.drawLine(QPointF(13, 13), QPointF(19, 13));
    g.drawLine(QPointF(16, 10), QPointF(19, 13));
    g.drawLine(QPointF(13, 19), QPointF(19, 19));
    g.drawLine(QPointF(13, 19), QPointF(16, 22));
    return QIcon(p);
}

} // namespace dcs::simulator
