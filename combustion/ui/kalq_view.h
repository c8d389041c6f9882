// CKalqView: the guidance display's view. It owns the program's end of the shared area of the
// readings, reads and computes every 500 ms (timer 1), hands the results to the launcher and
// repaints without erasing every second (timer 2), paints the chart or the parameter page, and
// prints the page on the 4500 x 3500 surface.
#pragma once

#include "combustion/core/guidance_area.h"
#include "combustion/core/guidance_computation.h"
#include "combustion/core/guidance_pages.h"
#include "platform/draw/draw_context.h"
#include "platform/log/log.h"

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>

class QPrinter;

namespace dcs::combustion {

class CKalqView : public QWidget {
    Q_OBJECT
public:
    // Creates or opens the area and clears it; when it cannot be had, says so once in `log` and
    // tries again, silently, every second. Starts the two timers.
    explicit CKalqView(Log& log, QWidget* parent = nullptr);
    ~CKalqView() override;

    // A tick of timer 1 (read and compute) or timer 2 (send, then repaint without erasing).
    void OnTimer(int id);
    void ReadGuidanceInputs();
    void ComputeAirAndPowder();
    // False when nothing was sent: no area, or no launcher window.
    bool SendResultsToLauncher();

    // Paints the current page: the client area on a raster display, else the print surface.
    void OnDraw(DrawContext& dc, bool rasterDisplay);

    GuidancePage Page() const { return m_page; }
    // Commands 32773 and 32774: the page changes and the view is erased and repainted.
    void OnChartPage() { SetPage(GuidancePage::Chart); }
    void OnParameterPage() { SetPage(GuidancePage::Parameters); }

    // Commands 57607 (the print dialog, then printing), 57608 (printing on the printer as set),
    // 57609 (print preview) and 57606 (printer setup).
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // Draws the current page on one sheet.
    void PrintPage(QPrinter& printer);
    // The view's printer (made at its first use, landscape).
    QPrinter& Printer();

    bool AreaOpen() const { return m_area.isOpen(); }
    const GuidanceInputs& Inputs() const { return m_in; }
    const GuidanceOutputs& Outputs() const { return m_out; }
    QTimer& Timer(int id) { return id == 1 ? m_timer1 : m_timer2; }

signals:
    void pageChanged(dcs::combustion::GuidancePage page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetPage(GuidancePage page);
    void OpenArea(bool report);

    Log& m_log;
    GuidanceArea m_area;
    GuidanceInputs m_in;
    GuidanceOutputs m_out;
    bool m_initialised = false;
    GuidancePage m_page = GuidancePage::Chart;
    bool m_erase = true;
    QTimer m_timer1;
    QTimer m_timer2;
    std::unique_ptr<QPrinter> m_printer;
};

// The text font of the pages: a Chinese face of 16 units' cell height, on every surface.
void SelectPageFont(DrawContext& dc);

} // namespace dcs::combustion
