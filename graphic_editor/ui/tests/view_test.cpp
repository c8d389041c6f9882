// The editing view: the mapping at 96 and 120 dots per inch, printing to PDF, the point database
// loaded whenever a picture window opens, the attribute commands, and a second window of a picture.
#include "graphic_fixture.h"

#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphics/model/solid_rect.h"
#include "platform/file/file.h"
#include "pointdb/point_database.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <fstream>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;

// The first column, from the left, whose pixel in row y is not the colour.
int EdgeOf(const QImage& image, int y, const QColor& colour)
{
    // The bounds test comes first, so pixelColor is never asked for a column outside the image. A
    // row wholly of the colour gives the image width, and a row whose first pixel differs gives 0.
    int x = 0;
    while (x < image.width() && image.pixelColor(x, y) == colour)
        ++x;
    return x;
}

TEST(GraphicView, TheMappingScalesWithTheResolution)
{
    EXPECT_EQ(PictureMapping(96, 96), (Mapping{0, 0, 1.0, 1.0}));
    EXPECT_EQ(PictureMapping(120, 120), (Mapping{0, 0, 1.25, 1.25}));
    // A resolution between the usual two scales in proportion: 4000 / 3840 is the same ratio as
    // 100 / 96, about 1.0417.
    EXPECT_DOUBLE_EQ(PictureMapping(100, 100).scaleX, 4000.0 / 3840.0);

    GraphicFixture f;
    ASSERT_TRUE(f.start());
    auto rect = std::make_shared<CSolidRect>(CRect{0, 0, 100, 40}, Rgb(255, 0, 0), Rgb(255, 0, 0), 1);
    f.doc().m_objects.push_back(rect);
    const QColor red(255, 0, 0);
    // Row 20 lies inside the rectangle at both resolutions, since its 40 units are 40 or 50 pixels
    // high. The image is 300 wide, so the edge found is the rectangle's own and not the end of the
    // image.
    EXPECT_EQ(EdgeOf(f.view().Render(QSize(300, 100), 96), 20, red), 100);
    EXPECT_EQ(EdgeOf(f.view().Render(QSize(300, 100), 120), 20, red), 125) << "100 units are 125 pixels";
    EXPECT_EQ(f.view().size(), QSize(kScrollWidth, kScrollHeight));
}

TEST(GraphicView, PrintsToPdf)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    f.doc().m_objects.push_back(std::make_shared<CSolidRect>(CRect{10, 10, 300, 200}, 0, Rgb(0, 128, 0), 2));
    const auto pdf = f.project.home() / "picture.pdf";
    ASSERT_TRUE(f.view().PrintToPdf(pdf));
    std::ifstream in(pdf, std::ios::binary);
    // Four zero bytes to start with, so a file too short to fill them fails the comparison below.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

void WriteStations(const std::filesystem::path& file, std::vector<int> stations)
{
    PointDatabase db;
    for (int s : stations) {
        // The list takes shared pointers, so each station needs a node of its own; one node reused
        // would show the last number in every entry.
        auto node = std::make_shared<CNodeProp>();
        node->m_station = s;
        db.listNodeProp.AddTail(node);
    }
    // The count is kept apart from the list and has to agree with it: stations {3, 1} give two
    // nodes and a count of 2.
    db.recordCounts[0] = static_cast<std::int32_t>(stations.size());
    savePointDatabase(db, file);
}

TEST(GraphicView, EveryPictureWindowReloadsThePointDatabase)
{
    GraphicFixture f;
    const auto rdb = f.project.home() / "Project" / "Database" / "Rdb_e.rdb";
    // Written before start(), because the first picture window already loads the database and the
    // numbers are checked straight after.
    WriteStations(rdb, {3, 1});
    ASSERT_TRUE(f.start());
    EXPECT_EQ(g_stationNumbers, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(g_pointDatabase.listNodeProp.GetCount(), 2u);
    WriteStations(rdb, {3, 1, 7});
    f.frame().Dispatch(cmd::kNew);
    // The globals are shared by all windows, so a load that only appended would leave {3, 1, 3, 1,
    // 7} here.
    EXPECT_EQ(g_stationNumbers, (std::vector<std::int32_t>{3, 1, 7})) << "replaced, not added to";
    std::filesystem::remove(rdb);
    f.frame().Dispatch(cmd::kNew);
    EXPECT_TRUE(g_stationNumbers.empty());
    EXPECT_TRUE(f.log.shown.empty()) << "a missing database is not told";

    // One cut short is told in Chinese, naming it.
    Bytes cut = storePointDatabase(PointDatabase{});
    // Even an empty database has bytes to store; dropping the last three leaves a file that exists
    // but ends too early, unlike the missing one above.
    cut.resize(cut.size() - 3);
    writeFileAtomic(rdb, cut);
    f.frame().Dispatch(cmd::kNew);
    EXPECT_TRUE(g_stationNumbers.empty());
    ASSERT_EQ(f.log.shown.size(), 1u);
    EXPECT_EQ(f.log.shown[0].text, "点数据库文件" + rdb.string() + "不完整或已损坏，不能读取。");
}

TEST(GraphicView, AttributeCommandsSetWhatNewObjectsTake)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CGraphicView& view = f.view();
    // The answers are used in the order of the commands: the first goes to the foreground, the
    // second to the fill.
    f.colours = {Rgb(10, 20, 30), Rgb(40, 50, 60)};
    f.frame().Dispatch(cmd::kForeColour);
    f.frame().Dispatch(cmd::kFillColour);
    EXPECT_EQ(view.m_foreColor, Rgb(10, 20, 30));
    EXPECT_EQ(view.m_fillColor, Rgb(40, 50, 60));
    f.frame().Dispatch(cmd::kFontStyle);
    EXPECT_EQ(view.m_fontChosen, 1);
    EXPECT_EQ(view.m_faceName, "宋体");
    EXPECT_EQ(view.m_logFont.weight, 200);
    // The answer is set up before the command is sent, because a modal dialog holds Dispatch until
    // it closes.
    test::AnswerNextModal(true, [](QDialog& d) {
        if (auto* list = d.findChild<QComboBox*>())
            list->setCurrentIndex(3);
    });
    f.frame().Dispatch(cmd::kLineProperties);
    EXPECT_EQ(view.m_lineStyle, 3);
    // The answer changes only the list, so the width of 4 is not something this test picked.
    EXPECT_EQ(view.m_penWidth, 4);
    test::AnswerNextModal(true, [](QDialog& d) {
        if (auto* list = d.findChild<QComboBox*>())
            list->setCurrentIndex(1);
    });
    f.frame().Dispatch(cmd::kFillStyle);
    // One choice in the list sets three fields together: index 1 gives kind 1, the cross hatch and
    // pattern 1.
    EXPECT_EQ(view.m_fillKind, 1);
    EXPECT_EQ(view.m_hatchStyle, HS_CROSS);
    EXPECT_EQ(view.m_fillPattern, 1);
}

TEST(GraphicView, TheDatabaseBrowserOpensOnStationOneAndAnalogInputs)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    QString title;
    bool analogChecked = false, digitalEnabled = false;
    // The dialog is read while it is open and the results are kept in locals, so the checks below
    // don't touch it after it has closed.
    test::AnswerNextModal(false, [&](QDialog& d) {
        title = d.windowTitle();
        analogChecked = d.findChild<QRadioButton*>("kind0")->isChecked();
        digitalEnabled = d.findChild<QRadioButton*>("kind4")->isEnabled();
    });
    f.frame().Dispatch(cmd::kDatabaseBrowse);
    EXPECT_EQ(title, "数据库浏览：");
    EXPECT_TRUE(analogChecked);
    EXPECT_TRUE(digitalEnabled) << "every kind is offered";
}

TEST(GraphicView, ASecondWindowOfAPicture)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CGraphicDoc& doc = f.doc();
    f.frame().Dispatch(cmd::kWindowNew);
    ASSERT_EQ(doc.Views().size(), 2u);
    EXPECT_EQ(f.app.Documents().size(), 1u);
    QStringList titles;
    // Creation order keeps the titles in a fixed sequence, whichever window is active or on top.
    for (QMdiSubWindow* w : f.frame().MdiArea()->subWindowList(QMdiArea::CreationOrder))
        titles << w->windowTitle();
    EXPECT_EQ(titles, (QStringList{"Graphi1:1", "Graphi1:2"}));
    // Without the modified flag there would be nothing to ask about on closing, and the empty list
    // of questions would prove nothing.
    doc.SetModifiedFlag();
    f.frame().MdiArea()->currentSubWindow()->close();
    // Lets the event loop run, so that work queued by the close is done before the views are
    // counted.
    QTest::qWait(10);
    EXPECT_TRUE(f.log.asked.empty()) << "another window still shows the picture";
    EXPECT_EQ(doc.Views().size(), 1u);
}

TEST(InsertBitmap, TheLibraryFileIsCheckedByName)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    // The name ends in .bmp but the content starts with a GIF signature, so only a check of the
    // content can refuse it.
    f.project.write("GraphLib/pump.bmp", "GIF89a and more bytes");
    // Neither picked path is created by the test. valve.bmp has no namesake in the library and is
    // reported as missing; pump.bmp has one, and that file's content is what gets refused. The
    // last answer is a cancelled dialog.
    f.files = {f.project.home() / "elsewhere" / "valve.bmp", f.project.home() / "elsewhere" / "pump.bmp",
               std::nullopt};
    f.frame().Dispatch(cmd::kInsertBitmap);
    f.frame().Dispatch(cmd::kInsertBitmap);
    f.frame().Dispatch(cmd::kInsertBitmap);
    ASSERT_EQ(f.dialogs.size(), 3u);
    EXPECT_EQ(f.dialogs[0].title, "读入位图");
    EXPECT_EQ(f.dialogs[0].filter, "位图文件(*.bmp)|*.bmp||");
    EXPECT_EQ(f.dialogs[0].initialFolder, f.project.library());
    // Three commands give two messages, as cancelling says nothing.
    EXPECT_EQ(f.log.texts(), (std::vector<std::string>{"位图文件不存在", "该文件不是一个位图文件"}));
    EXPECT_TRUE(f.doc().m_objects.empty());
    EXPECT_EQ(f.view().m_tool, tool::kSelect);
}

} // namespace
} // namespace dcs::graphics
