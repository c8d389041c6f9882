// The small dialogs of VELDIX_COM_W8DCS: their captions and texts, the message list's long lines,
// the colour legend's painting, the progress window's station squares, and the list's column widths.
#include "platform/ui/testing/list_lines.h"
#include "simulator/veldix/core/list_rows.h"
#include "simulator/veldix/core/value_datagrams.h"
#include "simulator/veldix/ui/veldix_dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace dcs::veldix {
namespace {

// The dialogs are only constructed, not shown, so captions and texts must be in place once the
// constructors return.
TEST(VeldixDialogs, CaptionsAndTexts)
{
    CCommInfoDlg comm;
    CColourLegendDlg legend;
    CProgressDlg progress;
    CAboutDlg about;
    EXPECT_EQ(comm.windowTitle().toStdString(), "通信信息显示");
    EXPECT_EQ(comm.list()->objectName().toStdString(), "list1018");
    EXPECT_EQ(legend.windowTitle().toStdString(), "颜色说明");
    EXPECT_EQ(progress.windowTitle().toStdString(), "处理数据中...");
    EXPECT_EQ(about.windowTitle().toStdString(), "关于 VELDIX_COM_W8DCS");
    EXPECT_EQ(about.findChild<QLabel*>("aboutText")->text().toStdString(), "VELDIX_COM_W8DCS 1.0 版");
    // The fifth text has a full-width "－" before ">" where the others have an ASCII "->"; the
    // comparison is byte for byte, so keep the difference.
    const char* legendTexts[] = {"DCS->仿真机模拟量连接", "DCS->仿真机数字量连接", "仿真机->DCS模拟量连接",
                                 "仿真机->DCS数字量连接", "仿真机－>DCS特殊标志", "无效连接"};
    // The loop runs to the size of kLegendRows, so a row added there needs its text in legendTexts
    // too.
    for (std::size_t i = 0; i < kLegendRows.size(); ++i)
        EXPECT_STREQ(kLegendRows[i].text, legendTexts[i]);
}

// A long line can be read whole when shorter ones come after it.
TEST(VeldixDialogs, MessageListShowsALongLineWholeAfterShorterOnes)
{
    CCommInfoDlg comm;
    comm.show();
    comm.AddLine(QString::fromUtf8(kWrongEndWordText) + QString(" … and 1234 more like it from 127.0.0.1").repeated(4));
    comm.AddLine("短");
    QListWidget& list = *comm.list();
    // Stops the test if the line fits, because a line that fits would be readable whole without
    // proving anything.
    ASSERT_GT(list.sizeHintForIndex(list.model()->index(0, 0)).width(), list.viewport()->width())
        << "the line is longer than the list is wide";
    EXPECT_TRUE(ui::testing::lineReadableWhole(list, 0));
}

TEST(VeldixDialogs, LegendPaintsGreyTextAndTheRowColours)
{
    CColourLegendDlg legend;
    legend.resize(300, 245); // 235 high inside the margins: rows of 39
    const QImage picture = legend.grab().toImage();
    EXPECT_EQ(picture.pixelColor(8, 8).rgb(), QColor(200, 200, 200).rgb());
    const RowColour expected[] = {{255, 196, 196}, {196, 255, 196}, {196, 196, 255},
                                  {196, 255, 255}, {255, 255, 196}, {250, 250, 250}};
    // x = 290 lies 5 pixels inside the right margin, and y is about the middle of a row: 25 for
    // row 0, 220 for row 5.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(picture.pixelColor(290, 5 + row * 39 + 20).rgb(),
                  QColor(expected[row].r, expected[row].g, expected[row].b).rgb())
            << row;
}

TEST(VeldixDialogs, ProgressWindowShowsAGreenOrRedSquarePerStation)
{
    CProgressDlg progress;
    // The numbers are out of order on purpose: squares sorted by station would put the red one
    // first, not second.
    progress.setStations({{3, true}, {1, false}, {7, true}});
    const QImage picture = progress.grab().toImage();
    for (int i = 0; i < 3; ++i) {
        const QRect r = progress.squareRect(i);
        EXPECT_EQ(r.width(), 30);
        // Here i is the position in the list, not the station number. The rectangle's coordinates
        // index the picture directly, which needs a device pixel ratio of 1.
        EXPECT_EQ(picture.pixelColor(r.left() + 3, r.top() + 3).rgb(),
                  (i == 1 ? QColor(255, 0, 0) : QColor(0, 255, 0)).rgb())
            << i;
    }
}

TEST(VeldixDialogs, ColumnWidthsShareTheClientWidth)
{
    // Headers of 10 ask for only 15 pixels each, below the narrowest share of 40, so the minimum
    // stays out of play.
    const std::array<int, kListColumns> header{10, 10, 10, 10, 10, 10, 10, 10, 10};
    const auto w = ColumnWidths(960, header);
    // The nine widths add up to exactly 960.
    EXPECT_EQ(w, (std::array<int, kListColumns>{40, 60, 120, 120, 120, 60, 60, 60, 320}));
    // At least 1.5 times the header text.
    const std::array<int, kListColumns> wide{100, 10, 10, 10, 10, 10, 10, 10, 10};
    // 1.5 times 100 is 150, which overrides the share of 40.
    EXPECT_EQ(ColumnWidths(960, wide)[0], 150);
}

} // namespace
} // namespace dcs::veldix
