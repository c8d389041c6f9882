// Probex's view.
#include "diagnosis/ui/probex_view.h"

#include "diagnosis/model/probex_channels.h"
#include "diagnosis/ui/channel_info_dlg.h"
#include "diagnosis/ui/legend_dlg.h"
#include "diagnosis/ui/probex_pictures.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/paths/paths.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>

namespace dcs::diagnosis {

namespace {

// Left and top belong to the rectangle, right and bottom do not: from 10 to 20 it holds 10 and 19
// but not 20, so rectangles that touch share no point.
bool holds(const CRect& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The buses and the card view's seventh column reach beyond the scroll width: the picture holds
// all that is drawn.
constexpr int kPictureWidth = kBusRightB + 20;

} // namespace

CProbexView::CProbexView(ProbexModel& model, const ProbexAreas& areas, Log& boxes, Log& lines, QWidget* parent)
    : QAbstractScrollArea(parent), m_model(model), m_areas(areas), m_boxes(boxes), m_lines(lines),
      m_programFolder(programFolder())
{
    setObjectName("CProbexView");
    viewport()->setObjectName("probexViewport");
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over the back button.
    viewport()->setMouseTracking(true);
    updateScrollBars();
}

void CProbexView::OnInitialUpdate()
{
    // The operator stations start programs without changing folders: the model comes from the
    // program folder, not from the current one.
    // A point database that is there but cannot be read is told in the box the other programs show;
    // the display then opens empty. A missing one is passed over in silence.
    const LoadResult loaded = m_model.Load(m_programFolder, m_lines);
    if (!loaded.ok() && loaded.status != LoadResult::Status::NotFound)
        m_boxes.Show(Message{pointDatabaseFailureText(loaded), "", MessageKind::Error});
    // The station chosen before may be missing from the newly loaded lists.
    m_selectedStation = 0;
    setMode(Mode::Overview);
    // Starting a QBasicTimer that already runs restarts it, so loading again does not leave two
    // ticks running.
    m_timer.start(kTickMs, this);
    if (!m_timer.isActive())
        m_boxes.message("Fail to create timer");
}

CPoint CProbexView::ScrollSize() const
{
    if (m_mode == Mode::Cards)
        return CardScrollSize(CardRowCount(m_model, m_selectedStation));
    return OverviewScrollSize(OverviewRowCount(m_model));
}

void CProbexView::updateScrollBars()
{
    const CPoint size = ScrollSize();
    const QSize page = viewport()->size();
    // The range is the part of the picture that does not fit: 1000 wide in a viewport of 800
    // scrolls from 0 to 200. A picture smaller than the viewport gives 0, not a negative range.
    horizontalScrollBar()->setRange(0, std::max(0, size.x - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, size.y - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

// The mode is set first because updateScrollBars takes its size from it. The tick picture shows
// the former mode and is dropped, so paints draw the new mode without states until the next
// OnTimer.
void CProbexView::setMode(Mode mode)
{
    m_mode = mode;
    m_tickPicture.reset();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void CProbexView::SelectStation(std::int32_t station)
{
    // Set before setMode, whose scroll size counts the card rows of this station.
    m_selectedStation = station;
    setMode(Mode::Cards);
}

DrawList CProbexView::paintItems() const
{
    return m_mode == Mode::Cards ? CardPaint(m_model, m_selectedStation) : OverviewPaint(m_model);
}

QImage CProbexView::render(const DrawList& items) const
{
    const CPoint size = ScrollSize();
    // The height is at least 1 because a QImage without rows is null and cannot be painted on.
    QImage image(std::max(size.x, kPictureWidth), std::max(size.y, 1), QImage::Format_RGB32);
    image.fill(ToQColor(kViewBackground));
    QPainter painter(&image);
    DrawItems(painter, items);
    return image;
}

// Until a tick has left a picture, each call draws the items afresh.
QImage CProbexView::CurrentPicture() const { return m_tickPicture ? *m_tickPicture : render(paintItems()); }

void CProbexView::OnTimer()
{
    // The model steps before the drawing, so the picture shows this tick's states.
    m_model.Tick(m_areas.PointViews());
    ++m_ticks;
    m_tickPicture = render(m_mode == Mode::Cards ? CardTick(m_model, m_selectedStation) : OverviewTick(m_model));
    viewport()->update();
}

void CProbexView::timerEvent(QTimerEvent* event)
{
    // Timers other than the tick belong to the base class and must reach it.
    if (event->timerId() == m_timer.timerId())
        OnTimer();
    else
        QAbstractScrollArea::timerEvent(event);
}

void CProbexView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ToQColor(kViewBackground));
    // The picture is shifted back by the scroll position, which toLogical adds again for the
    // mouse: scrolled by 100, viewport x 20 is picture x 120.
    painter.drawImage(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), CurrentPicture());
}

void CProbexView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes how far the picture can scroll.
    updateScrollBars();
}

void CProbexView::scrollContentsBy(int, int) { viewport()->update(); }

CPoint CProbexView::toLogical(const QPoint& p) const
{
    return {p.x() + horizontalScrollBar()->value(), p.y() + verticalScrollBar()->value()};
}

void CProbexView::OnLButtonDown(CPoint logical)
{
    if (m_mode == Mode::Cards && holds(kBackRect, logical))
        setMode(Mode::Overview);
}

void CProbexView::OnLButtonDblClk(CPoint logical)
{
    if (m_mode == Mode::Cards) {
        if (holds(kBackRect, logical))
            setMode(Mode::Overview);
        else {
            int k = 0;
            for (const std::size_t i : StationCards(m_model, m_selectedStation)) {
                // k counts the card's place in the view, while i is its index in the database
                // list. k advances for cards that are not hit too, otherwise later icons would be
                // tested at the wrong slot.
                if (!holds(CardIcon(CardSlot(k++)), logical))
                    continue;
                const CCardProp& card = *m_model.Database().listCardProp.GetAt(i);
                const std::int32_t station = card.m_station;
                // The station number is captured by value, so the dialog can ask for the online
                // state without holding on to the card.
                CChannelInfoDlg dialog(CollectChannels(m_model, station, card.m_cardNumber, card.m_cardKind),
                                       CardKey(card), [this, station] { return m_model.Station(station).Online != 0; },
                                       this);
                const int result = m_channelHook ? m_channelHook(dialog) : dialog.exec();
                if (result != QDialog::Accepted)
                    return; // "取消" ends the walk
            }
            return;
        }
    }
    // The overview: a process station's unit or partner opens its card view. Station 50 has no
    // card view and is passed over (the stations after it can be opened too).
    const PointDatabase& db = m_model.Database();
    // One count runs through both lists: after two process stations the first operator station has
    // slot 2. It also advances for nodes passed over, which keep their place.
    int k = 0;
    for (const auto& node : db.listNodeProp) {
        const Slot slot = OverviewSlot(k++);
        if (!node || node->m_station == kOutsideDataStation)
            continue;
        if (holds(UnitIcon(slot), logical) || holds(PartnerIcon(slot), logical)) {
            SelectStation(node->m_station);
            return;
        }
    }
    for (const auto& os : db.listOSNodeProp) {
        const Slot slot = OverviewSlot(k++);
        if (os && holds(UnitIcon(slot), logical)) {
            m_boxes.Show(Message{"该站的IP为:" + os->m_address, "", MessageKind::Warning});
            return;
        }
    }
}

void CProbexView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(toLogical(event->position().toPoint()));
    QAbstractScrollArea::mousePressEvent(event);
}

void CProbexView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(toLogical(event->position().toPoint()));
}

void CProbexView::mouseMoveEvent(QMouseEvent* event)
{
    // Over the back button the cursor becomes the pointing hand (cursor 139).
    const bool overBack = m_mode == Mode::Cards && holds(kBackRect, toLogical(event->position().toPoint()));
    // The cursor is set on the viewport, the widget that lies under the mouse.
    viewport()->setCursor(overBack ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CProbexView::OnLegend()
{
    CLegendDlg legend(this);
    legend.exec();
}

void CProbexView::PrintTo(QPrinter& printer)
{
    QPainter painter(&printer);
    const QImage picture = CurrentPicture();
    const QRect page = painter.viewport();
    // The picture is fitted to one page with its proportions kept: 1000 x 500 on a page of 2000 x
    // 3000 becomes 2000 x 1000, at the upper left.
    const QSize scaled = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(0, 0), scaled), picture);
}

void CProbexView::OnFilePrint()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void CProbexView::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(this);
    // The preview can ask for the page more than once, and the tick goes on while it is open, so a
    // later request may draw a newer picture.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
}

} // namespace dcs::diagnosis
