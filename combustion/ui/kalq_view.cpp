// The guidance view: timers, painting and printing.
#include "combustion/ui/kalq_view.h"

#include "combustion/core/kalq_texts.h"
#include "combustion/core/launcher_link.h"
#include "platform/draw/qt/painter_context.h"

#include <QPageSetupDialog>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace dcs::combustion {

// Two timers drive the view through shared members: the fast one fills m_in from the shared area
// and computes m_out from it, the slow one sends m_out to the launcher and repaints. Screen and
// paper share one drawing path, OnDraw, and differ only in the mapping and the extent. Both select
// the page font on their new context before they draw.
void SelectPageFont(DrawContext& dc) { dc.SetFont("宋体", 16); }

CKalqView::CKalqView(Log& log, QWidget* parent) : QWidget(parent), m_log(log)
{
    setObjectName("CKalqView");
    // Timer repaints draw over what stands: Qt must not clear the view before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OpenArea(true);
    connect(&m_timer1, &QTimer::timeout, this, [this] { OnTimer(1); });
    connect(&m_timer2, &QTimer::timeout, this, [this] { OnTimer(2); });
    m_timer1.start(500);
    m_timer2.start(1000);
}

CKalqView::~CKalqView() = default;

void CKalqView::OpenArea(bool report)
{
    // Opening is tried whatever `report` says; the flag only decides whether a failure is shown,
    // so the retries each second stay silent.
    std::string error;
    if (m_area.Open(error) || !report)
        return;
    Message message{std::string(kNoAreaMessage), {}, MessageKind::Warning};
    message.text.append("\n").append(error);
    m_log.Show(message);
}

void CKalqView::OnTimer(int id)
{
    if (id == 1) {
        // The order matters: computing first would leave m_out one tick behind m_in.
        ReadGuidanceInputs();
        ComputeAirAndPowder();
    } else if (id == 2) {
        SendResultsToLauncher();
        m_erase = false;
        // repaint() paints before it returns, while m_erase is still false. update() would paint
        // later, with the flag true again, and blank the view each second.
        repaint();
        m_erase = true;
    }
}

void CKalqView::ReadGuidanceInputs() { m_in = m_area.Read(); }

// The qualified name is needed, as the member hides the free function of the same name.
void CKalqView::ComputeAirAndPowder() { combustion::ComputeAirAndPowder(m_in, m_initialised, ProcessFilters(), m_out); }

bool CKalqView::SendResultsToLauncher()
{
    if (!m_area.isOpen()) {
        // No readings: nothing to pass off as results. The area may be had later.
        OpenArea(false);
        // False even when the area has just opened: m_out goes out on the next tick at the
        // earliest.
        return false;
    }
    return combustion::SendResultsToLauncher(m_out);
}

void CKalqView::OnDraw(DrawContext& dc, bool rasterDisplay)
{
    DrawGuidancePage(dc, m_page, DrawingExtent(rasterDisplay, width(), height()), m_in, m_out);
}

void CKalqView::SetPage(GuidancePage page)
{
    m_page = page;
    m_erase = true;
    update();
    emit pageChanged(page);
}

void CKalqView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_erase)
        painter.fillRect(rect(), Qt::white);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    SelectPageFont(dc);
    OnDraw(dc, true);
}

// ---------------------------------------------------------------------------------------------
// Printing.

QPrinter& CKalqView::Printer()
{
    // Made once and kept, so what the setup dialog changes also holds for later direct printing.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageOrientation(QPageLayout::Landscape);
    }
    return *m_printer;
}

void CKalqView::PrintPage(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The 4500 x 3500 surface (with the frame's two units around it) fills the printable area,
    // centred, at one scale both ways.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The smaller ratio keeps the whole surface on the sheet. An area of 10000 x 7008 gives
    // min(2.22, 2) = 2, so x = 500 and y = 4, the frame's two units.
    const double scale = std::min(area.width() / (kPrintWidth + 4.0), area.height() / (kPrintHeight + 4.0));
    const double x = (area.width() - kPrintWidth * scale) / 2;
    const double y = (area.height() - kPrintHeight * scale) / 2;
    PainterContext dc(painter, Mapping{x, y, scale, scale}, true);
    SelectPageFont(dc);
    OnDraw(dc, false);
    painter.end();
}

void CKalqView::OnFilePrint()
{
    QPrintDialog dialog(&Printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        PrintPage(Printer());
}

void CKalqView::OnFilePrintDirect() { PrintPage(Printer()); }

void CKalqView::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&Printer(), this);
    preview.setObjectName("printPreview");
    // The preview asks for the page again whenever it needs redrawing, so PrintPage may run
    // several times for one dialog.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintPage(*p); });
    preview.exec();
}

void CKalqView::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

} // namespace dcs::combustion
