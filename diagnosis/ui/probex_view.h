// The view of Probex, a scrolling view of two modes: the network overview of every station (mode
// 0) and the card view of one process station (mode 1). Its first update loads the model; its
// 2-second tick (timer 1) runs the model's steps and draws the current mode with the states into a
// backing picture, which every later paint shows (a scroll or an exposure does not hide the
// states); until a mode's first tick the paint shows its picture without states. A double click
// on a station opens its card view, on a card its channel table, on an operator station its
// address; "返回" goes back. "图例" opens the legend; printing draws the current picture.
#pragma once

#include "diagnosis/model/probex_areas.h"
#include "diagnosis/model/probex_drawing.h"
#include "diagnosis/model/probex_model.h"
#include "platform/draw/geometry.h"
#include "platform/log/log.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>

class QPrinter;

namespace dcs::diagnosis {

class CChannelInfoDlg;

inline constexpr int kTickTimerId = 1;
inline constexpr int kTickMs = 2000;
inline constexpr Color kViewBackground = kBackground;

class CProbexView : public QAbstractScrollArea {
public:
    enum class Mode { Overview = 0, Cards = 1 };

    CProbexView(ProbexModel& model, const ProbexAreas& areas, Log& boxes, Log& lines, QWidget* parent = nullptr);

    // The program folder the model is loaded from (the platform's program folder by default).
    void SetProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }
    // Loads the model (the lists emptied first; a point database that is there but cannot be read is
    // told in an error box naming it), lays it out, shows the overview and starts the tick.
    void OnInitialUpdate();
    // One tick: the model's steps, then the current mode's picture with the states.
    void OnTimer();
    // The legend dialog, modal.
    void OnLegend();
    // The card view of a process station.
    void SelectStation(std::int32_t station);
    // The mouse at a point of the logical picture (the scroll position added).
    void OnLButtonDown(CPoint logical);
    void OnLButtonDblClk(CPoint logical);
    // The current picture onto a printer; the print dialog (Ctrl+P) and the print preview.
    void PrintTo(QPrinter& printer);
    void OnFilePrint();
    void OnFilePrintPreview();

    Mode CurrentMode() const { return m_mode; }
    std::int32_t SelectedStation() const { return m_selectedStation; }
    bool TickRunning() const { return m_timer.isActive(); }
    int Ticks() const { return m_ticks; }
    CPoint ScrollSize() const;
    // The picture the paint shows, at the logical size.
    QImage CurrentPicture() const;
    // Called with each channel table before it is shown (tests answer it); it runs modal otherwise.
    void SetChannelDialogHook(std::function<int(CChannelInfoDlg&)> hook) { m_channelHook = std::move(hook); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CPoint toLogical(const QPoint& viewportPoint) const;
    void setMode(Mode mode);
    void updateScrollBars();
    DrawList paintItems() const;
    QImage render(const DrawList& items) const;

    ProbexModel& m_model;
    const ProbexAreas& m_areas;
    Log& m_boxes;
    Log& m_lines;
    std::filesystem::path m_programFolder;
    QBasicTimer m_timer;
    int m_ticks = 0;
    Mode m_mode = Mode::Overview;
    std::int32_t m_selectedStation = 0;
    std::optional<QImage> m_tickPicture; // the last tick's picture of the current mode
    std::function<int(CChannelInfoDlg&)> m_channelHook;
};

} // namespace dcs::diagnosis
