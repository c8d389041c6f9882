// The palette window through its real widget: its cells and swatches by pixels, a click recolouring
// the current object by its type code, the colour dialog of a double click; the colour combo box.
#include "graphic_fixture.h"

#include "graphics/ui/color_combo_box.h"
#include "graphic_editor/ui/color_palette_dlg.h"
#include "graphics/model/fold_line.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/text_object.h"

#include <QTest>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;

// The middle of cell (column, row) in the window.
QPoint Cell(int column, int row) { return QPoint(2 + 10 * column + 5, 2 + 10 * row + 5); }

// The window is grabbed as an image, so the checks run on painted pixels and not on a colour
// table. Cell takes the middle of a 10-pixel cell, off the grid lines: Cell(6, 5) is (67, 57). The
// swatches and the grid line are given as plain window points.
TEST(PaletteWindow, CellsSwatchesAndLinesByPixels)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CColorPaletteDlg* palette = f.view().Palette();
    ASSERT_TRUE(palette->isVisible()) << "shown with the active picture window";
    EXPECT_EQ(palette->windowTitle().toStdString(), "调色板");
    const QImage image = palette->grab().toImage();
    struct Pixel {
        QPoint at;
        QColor colour;
    };
    // The expected colours of columns 1 and up fit one rule: green is 51 * (row % 6), blue 51 *
    // ((column - 1) % 6), red 51 * (3 * (row / 6) + (column - 1) / 6). Cell (12, 7) gives red 51 *
    // (3 + 1) = 204, green 51, blue 255. Column 0 holds greys, from white at row 0 to black at row
    // 11.
    const Pixel pixels[] = {
        {Cell(0, 0), QColor(255, 255, 255)}, {Cell(0, 10), QColor(23, 23, 23)}, {Cell(0, 11), QColor(0, 0, 0)},
        {Cell(6, 5), QColor(0, 255, 255)},   {Cell(7, 0), QColor(51, 0, 0)},    {Cell(13, 3), QColor(102, 153, 0)},
        {Cell(1, 6), QColor(153, 0, 0)},     {Cell(12, 7), QColor(204, 51, 255)},
        {QPoint(2 + 40, 2 + 25), QColor(0, 0, 0)},          // a vertical grid line
        {QPoint(212 + 15, 20 + 15), QColor(255, 255, 255)}, // the fill swatch behind
        {QPoint(202 + 5, 10 + 5), QColor(0, 0, 0)},         // the foreground swatch in front
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();
}

// The left button sets the line, border or text colour, the right button the fill or background.
// Both also set the view's colours for new objects, whether or not there is a current object.
TEST(PaletteWindow, AClickRecoloursTheCurrentObjectByItsTypeCode)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CGraphicView& view = f.view();
    CColorPaletteDlg* palette = view.Palette();
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // The same two colours in two forms: QColor for comparing pixels, Color for the fields of the
    // model and the view.
    const Color redRef = Rgb(255, 0, 0), blueRef = Rgb(0, 0, 255);
    // Cell (13, 6): red 51 * (3 + 2) = 255, green 0, blue 0; cell (6, 0): blue 255.
    ASSERT_EQ(palette->grab().toImage().pixelColor(Cell(13, 6)), red);
    ASSERT_EQ(palette->grab().toImage().pixelColor(Cell(6, 0)), blue);

    auto line = std::make_shared<CLine>(0, 0, 100, 0, 0, 1);
    line->typeCode = 1;
    auto outline = std::make_shared<CHolRoundRect>(CRect{0, 0, 50, 50}, 0.5f, 0, 1);
    outline->typeCode = 5;
    auto polyline = std::make_shared<CFoldLine>();
    polyline->typeCode = 12;
    auto filled = std::make_shared<CSolEllipse>(CRect{0, 0, 50, 50}, 0, 0, 1);
    filled->typeCode = 6;
    auto text = std::make_shared<CText>();
    text->typeCode = 13;
    // m_currentObject is a raw pointer, so the shared pointers here and in the document's list
    // must outlive its use below.
    f.doc().m_objects = {line, outline, polyline, filled, text};

    // Each object gets blue with the right button, then red with the left. The fill and background
    // checks below thus also show that the later left click leaves them blue.
    for (const auto& object : f.doc().m_objects) {
        view.m_currentObject = object.get();
        QTest::mouseClick(palette, Qt::RightButton, Qt::NoModifier, Cell(6, 0));
        QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, Cell(13, 6));
    }
    EXPECT_EQ(line->lineColours[0], redRef);
    EXPECT_EQ(outline->lineColours[0], redRef);
    EXPECT_EQ(polyline->lineColour, redRef);
    EXPECT_EQ(filled->borderColour, redRef);
    EXPECT_EQ(filled->fillColour, blueRef);
    EXPECT_EQ(text->textColour, redRef);
    EXPECT_EQ(text->backgroundColour, blueRef);
    EXPECT_EQ(view.m_foreColor, redRef) << "and for new objects";
    EXPECT_EQ(view.m_fillColor, blueRef);
    EXPECT_EQ(palette->grab().toImage().pixelColor(QPoint(207, 15)), red) << "the foreground swatch";
    EXPECT_TRUE(f.doc().IsModified());

    // Without a current object only the colours for new objects change.
    view.m_currentObject = nullptr;
    // Cell (0, 11) is black, so the foreground changes from red, while the text, the last current
    // object, must stay red.
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, Cell(0, 11));
    EXPECT_EQ(view.m_foreColor, Rgb(0, 0, 0));
    EXPECT_EQ(text->textColour, redRef);
    // Outside the cells nothing happens; right of the last column is the window's background.
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(220, 100));
    EXPECT_EQ(view.m_foreColor, Rgb(0, 0, 0));
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(2 + 195, 50));
    // The expected colour is read from the widget's palette, since it depends on the platform's
    // style. The point x = 197 lies in 192 to 201, one cell's width right of column 18.
    const QColor window = palette->palette().color(QPalette::Window);
    EXPECT_EQ(view.m_foreColor, Rgb(window.red(), window.green(), window.blue()));
}

TEST(PaletteWindow, ADoubleClickOpensTheColourDialog)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CColorPaletteDlg* palette = f.view().Palette();
    // The answer has to be queued before the double click, which runs the dialog before it
    // returns.
    f.colours.push_back(Rgb(1, 2, 3));
    QTest::mouseDClick(palette, Qt::RightButton, Qt::NoModifier, QPoint(220, 60));
    EXPECT_EQ(palette->m_crFill, Rgb(1, 2, 3));
    EXPECT_EQ(f.view().m_fillColor, Rgb(1, 2, 3));
}

// The box works without a started editor. Its 17 entries are 0 to 16, the last one taken from the
// application's window text colour.
TEST(ColourCombo, EntriesAndTheAutomaticColour)
{
    GraphicFixture f;
    CColorComboBox box(12);
    EXPECT_EQ(box.count(), 17);
    EXPECT_EQ(box.GetSelectedIndex(), 12);
    EXPECT_EQ(box.GetSelectedColor(), 0xFF0000u) << "entry 12 is blue";
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(box.m_colors[16], Rgb(text.red(), text.green(), text.blue()));
    // With nothing chosen the colour is 0, the same value as black; only the index -1 tells the
    // two apart.
    box.setCurrentIndex(-1);
    EXPECT_EQ(box.GetSelectedColor(), 0u);
    EXPECT_EQ(box.GetSelectedIndex(), -1);
}

} // namespace
} // namespace dcs::graphics
