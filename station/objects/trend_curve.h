// The station's live trend (type code 17): up to eight pens, each bound to a point and keeping its
// last 300 samples as pixel rows; the tick samples it every `sampleDivider` ticks, erases the old
// traces in the plot colour, draws the new ones and repaints the legend (each enabled pen's name
// and value, or its name again while its controller station is off line). Its full repaint draws
// the frame, grid, time texts and all eight pen names, but no traces. The traces keep inside the
// plot frame at the scale the trend is drawn at: a pen's range spans the rows from the last inside
// the frame (low limit) to the first (high limit), and nothing of a trace reaches the frame's
// pixels. Where a drawing lays the plot out elsewhere than the record (or a kept history) had it,
// or at another scale, the samples move with it, each to its value's row. Records with the marker
// 20050918 hold eight pens, older ones four; the station stores the eight-pen form.
#pragma once

#include "graphics/model/trend_curve.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"
#include "station/objects/trace_area.h"

#include <array>
#include <memory>
#include <optional>

namespace dcs::station {

inline constexpr int kTrendMarker = 20050918;
inline constexpr int kTrendPens = 8;
inline constexpr int kTrendSamples = 300;

struct TrendPen {
    Color colour = 0;
    int enabled = 0;
    graphics::CurvePoint point;
    double low = 0.0;  // drawn at the plot bottom
    double high = 1.0; // drawn at the plot top
};

class CNewRtCurve : public graphics::CNewRtCurve, public StationObject {
    DCS_DECLARE_SERIAL(CNewRtCurve)
public:
    using History = std::array<CPoint, kTrendSamples>;

    CNewRtCurve();

    // The record (eight or four pens); reading and writing both reset the histories.
    void Serialize(CArchive& ar) override;
    void Draw(DrawContext& dc) override;
    // One sample and the live redraw.
    void DrawDynamic(DrawContext& dc);
    // One sample without drawing (the copies of the history table).
    void AddSample();
    // The tick's count: true on every `sampleDivider`-th call, when the trend is due.
    bool CountTick();
    // The object update: the values of the enabled pens and the on-line state of their stations.
    void UpdateValues(const StationInputs& inputs);

    // Every pen's history along the last row inside the plot frame (at the insets in force); the
    // trace flags and colours from the pens.
    void ResetHistories();
    // History identity: the point number and kind of pens 1 to 4.
    bool SameHistoryIdentity(const CNewRtCurve& other) const;
    // A copy with everything it keeps, histories included.
    std::shared_ptr<CNewRtCurve> CopyForHistory();
    // The histories of another trend, laid out in this trend's plot rectangle and insets.
    void TakeHistories(const CNewRtCurve& from);

    // The chart part (above the legend) and legend part of the drawing rectangle.
    CRect ChartPart() const;
    virtual CRect LegendPart() const;
    // Where pen p (0..7) writes its name in the legend.
    virtual CPoint LegendPlace(int p) const;
    // The pens drawn and listed in the legend: the first this many.
    virtual int PenCount() const { return kTrendPens; }
    // Whether the full repaint writes pen p's name (every pen's).
    virtual bool PaintsPenName(int /*p*/) const { return true; }
    // Whether pen p's curve is drawn: its trace flag is on.
    virtual bool DrawsCurve(int p) const { return traceFlags[static_cast<std::size_t>(p)] == 1; }

    std::array<TrendPen, kTrendPens> trendPens;
    std::array<double, kTrendPens> currentValues{};
    std::array<int, kTrendPens> penOnline{};
    std::array<History, kTrendPens> histories{};
    // The clamped value each history point was sampled from (NaN for a point of the reset, which
    // lies on the last row inside the frame), so that the points follow the plot rectangle when it
    // moves.
    std::array<std::array<double, kTrendSamples>, kTrendPens> historyValues{};
    // The insets of the drawing that last laid the plot out (the full repaint, or a tick at another
    // scale): where the samples are worked out, for the ticks' drawings and the copies alike.
    TraceInsets traceInsets;
    std::array<int, kTrendPens> traceFlags{};
    std::array<Color, kTrendPens> traceColours{};
    int tickCounter = 0;
    int redrawDue = 0;

private:
    // The rows and columns inside the frame that the traces use (right and bottom included).
    CRect TraceArea() const;
    // The row of value v of pen p in the trace area; nothing for a pen with no usable range.
    std::optional<int> SampleRow(int p, double v, const CRect& area) const;
    // The plot rectangle and insets of a drawing; where they differ from those in force, every
    // history point moves to them (the x positions of the reset, each point's row from its value).
    void MoveHistories(const CRect& plot, const TraceInsets& insets);
    // Every history point worked out again in the trace area from its value.
    void PlaceHistories();
    // The plot frame, filled with the plot colour or hollow.
    void DrawFrame(DrawContext& dc, bool filled);
    void DrawTraces(DrawContext& dc, bool erase);
    void DrawLegend(DrawContext& dc, const std::array<double, kTrendPens>& values);
};

} // namespace dcs::station
