// The view of Probex: its first update loads the model; its 2-second tick (timer 1) runs the
// model's steps over the live-value areas and redraws; "图例" opens the legend; printing draws the
// current picture. The two display modes draw on it.
#pragma once

#include "diagnosis/model/probex_areas.h"
#include "diagnosis/model/probex_model.h"
#include "platform/draw/geometry.h"
#include "platform/log/log.h"

#include <QBasicTimer>
#include <QWidget>

#include <filesystem>

class QPrinter;

namespace dcs::diagnosis {

inline constexpr int kTickTimerId = 1;
inline constexpr int kTickMs = 2000;
inline constexpr Color kViewBackground = Rgb(192, 192, 192);

class CProbexView : public QWidget {
public:
    CProbexView(ProbexModel& model, const ProbexAreas& areas, Log& boxes, Log& lines, QWidget* parent = nullptr);

    // The program folder the model is loaded from (the platform's program folder by default).
    void SetProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }
    // Loads the model (the lists emptied first) and starts the tick.
    void OnInitialUpdate();
    // One tick: the model's steps, then the redraw.
    void OnTimer();
    // The legend dialog, modal.
    void OnLegend();
    // The current picture onto a printer; the print dialog (Ctrl+P) and the print preview.
    void PrintTo(QPrinter& printer);
    void OnFilePrint();
    void OnFilePrintPreview();

    bool TickRunning() const { return m_timer.isActive(); }
    int Ticks() const { return m_ticks; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    ProbexModel& m_model;
    const ProbexAreas& m_areas;
    Log& m_boxes;
    Log& m_lines;
    std::filesystem::path m_programFolder;
    QBasicTimer m_timer;
    int m_ticks = 0;
};

} // namespace dcs::diagnosis
