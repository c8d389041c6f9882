// Probex's view.
#include "diagnosis/ui/probex_view.h"

#include "diagnosis/ui/legend_dlg.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/paths/paths.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimerEvent>

namespace dcs::diagnosis {

CProbexView::CProbexView(ProbexModel& model, const ProbexAreas& areas, Log& boxes, Log& lines, QWidget* parent)
    : QWidget(parent), m_model(model), m_areas(areas), m_boxes(boxes), m_lines(lines), m_programFolder(programFolder())
{
    setObjectName("CProbexView");
    setAutoFillBackground(false);
}

void CProbexView::OnInitialUpdate()
{
    // The operator stations start programs without changing folders: the model comes from the
    // program folder, not from the current one.
    m_model.Load(m_programFolder, m_lines);
    m_timer.start(kTickMs, this);
    if (!m_timer.isActive())
        m_boxes.message("Fail to create timer");
    update();
}

void CProbexView::OnTimer()
{
    m_model.Tick(m_areas.PointViews());
    ++m_ticks;
    update();
}

void CProbexView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        OnTimer();
    else
        QWidget::timerEvent(event);
}

void CProbexView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(kViewBackground));
}

void CProbexView::OnLegend()
{
    CLegendDlg legend(this);
    legend.exec();
}

void CProbexView::PrintTo(QPrinter& printer)
{
    QPainter painter(&printer);
    render(&painter);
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
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
}

} // namespace dcs::diagnosis
