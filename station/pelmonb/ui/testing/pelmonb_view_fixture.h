// A PelmonB picture view on a temporary project for window tests: a station with points 1..n of
// every kind (station 1), its live values written into area images as the live-value writer does
// and brought in by the real scan, pictures written into "Project/Graph", and views opened on
// them offscreen with the layout given. Messages land in a log the test reads.
#pragma once

#include "graphics/model/object_list.h"
#include "station/core/testing/area_images.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/pelmonb/ui/testing/message_log.h"

#include <QSize>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::station::pelmonb::test {

// The layout of the tests: pictures 1000 x 800, the menu picture 1000 x 100, limit 6, menu at
// (0, 900).
PelmonLayout TestLayout();

class PelmonViewFixture {
public:
    explicit PelmonViewFixture(int pointsPerKind = 8, PelmonLayout layout = TestLayout());
    ~PelmonViewFixture();
    PelmonViewFixture(const PelmonViewFixture&) = delete;
    PelmonViewFixture& operator=(const PelmonViewFixture&) = delete;

    const std::filesystem::path& Home() const { return m_home; }
    std::filesystem::path GraphFolder() const { return m_home / "Project" / "Graph"; }
    // A picture file in the picture folder.
    std::filesystem::path WritePicture(const std::string& name, const graphics::DrawObjectList& objects,
                                       Color background = 0x404040);

    // A document and view of the picture (loaded, numbered, initial update done, timer 1 not
    // started), shown offscreen at the client size; the view of the menu picture when `menuView`.
    CPelmonBView& Open(const std::string& pictureName, QSize client = QSize(500, 400), bool menuView = false);
    CPelmonBView& View() { return *m_views.back(); }

    // The live-value writer's side: record of point `number` (the number-th point of its kind).
    void Write(PointKind kind, std::int32_t number, std::int32_t status, double value);
    void WriteBlock(std::size_t kind, std::size_t entry, std::int32_t value);
    // The frame's 500 ms scan of what was written.
    void Scan();
    // Scan, then one tick of every open view.
    void Tick();

    PelmonStation station;
    MessageLog boxes;
    PelmonShell shell;
    station::test::AreaImages areas;

private:
    std::filesystem::path m_home;
    std::vector<std::unique_ptr<CPelmonBDoc>> m_documents;
    std::vector<std::unique_ptr<CPelmonBView>> m_views;
};

} // namespace dcs::station::pelmonb::test
