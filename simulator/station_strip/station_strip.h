// The station strip: one square per controller station in a row, red while the station is offline,
// green while it is online with the layers of its fresh status words over it, an ellipse for its
// run state (green running, magenta frozen) and its number. The states come from the program that
// shows the strip; the strip only draws them.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

namespace dcs::ui {

struct StationLight {
    std::int32_t station = 0;
    bool online = false;
    std::array<bool, 4> words{}; // status words 1 to 4 still fresh
    bool running = false;        // the run-state word still fresh
    friend bool operator==(const StationLight&, const StationLight&) = default;
};

class StationStrip : public QWidget {
public:
    // The caption's measures the squares were drawn with: a square as high as a caption button
    // (18), 3 below the top edge, the first 26 from the left. They scale with the strip's height.
    static constexpr int kButtonHeight = 18;
    static constexpr int kTopGap = 3;
    static constexpr int kLeftGap = 26;

    explicit StationStrip(QWidget* parent = nullptr);

    void setStations(std::vector<StationLight> stations);
    // Whether the run state's ellipse is drawn on an online station (a program that does not
    // know the run state shows the online square alone).
    void setRunStateShown(bool shown);
    const std::vector<StationLight>& stations() const { return m_stations; }

    // The square of the i-th station.
    QRect square(int i) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<StationLight> m_stations;
    bool m_runStateShown = true;
};

} // namespace dcs::ui
