// Turvel's trend on the sample start picture through the real view: its samples lie inside the
// plot that the full paint lays out and one value keeps one height, while the picture is shown,
// after "画面刷新" and after "底图浏览" to another picture and "上一页" back; the ticks paint
// nothing under the plot frame, where only the axis texts stand.
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "sample_plant/pictures/sample_pictures.h"
#include "sample_plant/project/sample_project.h"
#include "station/objects/trend_curve.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/turvel_texts.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace dcs::station {
namespace {

struct TrendOnTheStartPicture : ::testing::Test {
    test::ScratchFolder folder;
    TurvelStation station;
    CPelmonDoc document;
    test::KeptLog boxes, lines;
    std::unique_ptr<CPelmonView> view;

    TrendOnTheStartPicture()
    {
        const std::filesystem::path& home = folder.path();
        sample::WriteSamplePictures(home);
        station.programFolder = home;
        station.receivePictures = false;
        station.station.configuration = ParseStationConfiguration(readFile(home / "conf.txt"), home);
        station.station.state.database = sample::SamplePointDatabase();
        station.station.state.points.Load(station.station.state.database);
        // Pen 1 shows AI 1 (0 .. 25), pen 2 AI 3 (-200 .. 200); neither changes.
        SetValue(1, 16.4);
        SetValue(3, -20.0);
        view = std::make_unique<CPelmonView>(station, document, boxes, lines);
        view->resize(1000, 600);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->OpenConfiguredPictures();
        Paint();
    }
    void SetValue(int number, double v)
    {
        StationPoint* p = station.station.state.points.Find(PointKind::AI, number);
        ASSERT_NE(p, nullptr) << number;
        p->live.value = v;
    }
    // "画面刷新" and the full paint it asks for.
    void Paint()
    {
        view->OnCommand(cmd::kRefresh);
        view->repaint();
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            view->OnTimer(kRefreshTimer);
    }
    CNewRtCurve& Trend()
    {
        for (const auto& o : document.GetObjectList())
            if (auto* t = dynamic_cast<CNewRtCurve*>(o.get()); t && o->typeCode == graphics::type_code::CNewRtCurve)
                return *t;
        throw std::runtime_error("no trend on the start picture");
    }
    // The band between the plot frame and the legend, where the axis texts stand.
    QImage UnderThePlot()
    {
        const CNewRtCurve& t = Trend();
        const int top = t.plotRect.bottom + 2, bottom = t.LegendPart().top;
        return view->Canvas().Image().copy(t.shapeRect.left, top, t.shapeRect.right - t.shapeRect.left, bottom - top);
    }
    // Every point of the enabled pens inside the frame of `plot` (its 2-pixel lines take the rows
    // top - 1, top, bottom - 2, bottom - 1 with the axis line on bottom, and the columns left - 1,
    // left, right - 2, right - 1); the points off the reset's last row inside (at least `sampled` of
    // them, the newest) all at one row per pen, since neither value ever changed.
    // The view's one-shot tick after a paint may add a sample when a dialog's event loop runs.
    void ExpectInsideAndLevel(const CRect& plot, int sampled, const std::string& when)
    {
        const CNewRtCurve& t = Trend();
        for (int p = 0; p < 2; ++p) {
            const CNewRtCurve::History& h = t.histories[static_cast<std::size_t>(p)];
            std::set<int> rows;
            int first = kTrendSamples, outside = 0;
            std::string firstOutside;
            for (int i = 0; i < kTrendSamples; ++i) {
                const CPoint pt = h[static_cast<std::size_t>(i)];
                if (pt.x < plot.left + 1 || pt.x > plot.right - 3 || pt.y < plot.top + 1 || pt.y > plot.bottom - 3) {
                    if (outside++ == 0)
                        firstOutside = std::to_string(i) + " at " + std::to_string(pt.x) + "," + std::to_string(pt.y);
                    continue;
                }
                if (pt.y != plot.bottom - 3) {
                    rows.insert(pt.y);
                    first = std::min(first, i);
                }
            }
            EXPECT_EQ(outside, 0) << when << ": pen " << p + 1 << " has points outside the plot, the first "
                                  << firstOutside;
            EXPECT_EQ(rows.size(), 1u) << when << ": pen " << p + 1 << " draws one value at " << rows.size()
                                       << " heights";
            EXPECT_LE(first, kTrendSamples - sampled) << when << ": pen " << p + 1;
        }
    }
};

TEST_F(TrendOnTheStartPicture, OneValueKeepsOneHeightInsideThePaintedPlot)
{
    const CRect plot = Trend().plotRect;
    const QImage texts = UnderThePlot();
    // Pen 1 at 16.4 of 25 and pen 2 at -20 of -200 .. 200: rows well inside the plot.
    ASSERT_GT(plot.bottom - plot.top, 40);

    Ticks(40);
    ExpectInsideAndLevel(plot, 40, "on the start picture");
    // 16.4 of 0 .. 25 is 65.6 % of the height inside the frame (rows top + 1 .. bottom - 3) above
    // its last row; -20 of -200 .. 200 is 45 %.
    const int last = plot.bottom - 3;
    const double height = last - (plot.top + 1);
    EXPECT_NEAR((last - Trend().histories[0].back().y) / height, 0.656, 1.0 / height);
    EXPECT_NEAR((last - Trend().histories[1].back().y) / height, 0.45, 1.0 / height);
    EXPECT_EQ(UnderThePlot(), texts) << "the ticks paint nothing between the plot and the legend";
    Paint();
    Ticks(5);
    EXPECT_EQ(Trend().plotRect, plot);
    EXPECT_EQ(UnderThePlot(), texts) << "after 画面刷新";

    // "底图浏览" to the picture of shapes; the trend's copy goes on sampling. "上一页" brings the
    // start picture back.
    ui::test::ModalScript script;
    script.Then([](QWidget& w) {
        auto* list = w.findChild<QListWidget*>("1013");
        ASSERT_NE(list, nullptr);
        const auto found = list->findItems("main.grap", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        w.findChild<QPushButton*>(QString::number(ui::IDOK))->click();
    });
    view->OnCommand(cmd::kBrowse);
    ASSERT_EQ(document.Title(), "main.grap");
    Ticks(20);
    view->OnCommand(cmd::kPreviousPage);
    ASSERT_EQ(document.Title(), "start.grap");
    view->repaint();
    EXPECT_EQ(Trend().plotRect, plot);
    ExpectInsideAndLevel(plot, 65, "back on the start picture");
    Ticks(10);
    ExpectInsideAndLevel(plot, 75, "ten ticks later");
    EXPECT_EQ(UnderThePlot(), texts) << "after the page back";
}

} // namespace
} // namespace dcs::station
