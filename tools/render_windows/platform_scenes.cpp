// Pictures of the platform's pieces: message boxes with Chinese captions and texts, a drawing
// through the painter context, the help browser, and Qt's own font chooser and print preview.
#include "tools/render_windows/render.h"

#include "platform/draw/qt/painter_context.h"
#include "platform/log/box/message_box_log.h"
#include "platform/log/log.h"

#include <QDir>
#include <QFontDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>

namespace dcs::render {

namespace {

// The box is built but not run with exec here, so no answer is awaited. The message's caption also
// serves as the box title.
QImage messageBox(const Message& message, Buttons buttons)
{
    auto box = makeMessageBox(message, buttons, QString::fromStdString(message.caption));
    return framed(*box);
}

// Shapes, pen styles, brushes and text at several sizes, in logical units with y up.
QImage drawing()
{
    QImage image(760, 520, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Declared after the image, so the painter is destroyed before the device it paints on, as Qt
    // requires.
    QPainter painter(&image);
    // Logical 0, 0 falls on pixel 10, 10 and y is negated: the end of the first line, 200, -10,
    // lands on pixel 210, 20.
    PainterContext dc(painter, Mapping{10, 10, 1, -1});

    // Pen styles and widths.
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    // Runs on through both loops: the five styles stand at -10 to -58 in steps of 12, then the
    // widths 2 and 4 at -70 and -84.
    int y = -10;
    for (int style : styles) {
        dc.SetPen(LogPen{style, {1, 1}, Rgb(0, 0, 0)});
        dc.Line({0, y}, {200, y});
        y -= 12;
    }
    for (int width : {2, 4}) {
        dc.SetPen(LogPen{PS_SOLID, {width, width}, Rgb(0, 0, 160)});
        dc.Line({0, y}, {200, y});
        y -= 14;
    }

    // Filled shapes.
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(0, 0, 0)});
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 255), 0});
    dc.Rectangle(CRect{230, -5, 300, -60});
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 200, 0), 0});
    dc.Ellipse(CRect{320, -5, 400, -60});
    dc.SetBrush(LogBrush{BS_HATCHED, Rgb(0, 0, 255), HS_DIAGCROSS});
    dc.Polygon({{420, -60}, {460, -5}, {500, -60}});
    // The yellow rectangle is filled without an outline. The pen is set again before the block
    // face, which needs one.
    dc.SetNullPen();
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 255, 0), 0});
    dc.Rectangle(CRect{520, -5, 580, -60});

    // A block face at 200 %: frame, pin labels, symbol and label under it.
    dc.Save();
    // Twice the scale from pixel 600, 10: the face of 60 by 45 units covers pixels 600..720 by
    // 20..110, inside the image's 760.
    dc.SetMapping(Mapping{600, 10, 2, -2});
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(0, 0, 0)});
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 255, 255), 0});
    dc.Rectangle(CRect{0, -5, 60, -50});
    dc.SetFont("Arial", 8);
    dc.Text(3, -12, "PV");
    dc.Text(44, -12, "AO");
    dc.SetFont("Arial", 15);
    dc.Text(15, -22, "PID");
    const std::string label = "1-12";
    // Centred under the face by its measured width: a label 20 units wide would start at x 20. The
    // measuring uses the font set just before.
    dc.Text((60 - dc.TextWidth(label)) / 2, -50, label);
    dc.SetMapping(Mapping{10, 10, 1, -1});
    dc.Restore();

    // Text at several sizes, Latin and Chinese, each with its measured extent boxed.
    const struct {
        const char* face;
        int height;
        const char* text;
    } texts[] = {
        {"Arial", 8, "Arial 8: AI1 AI2 AO DO 0123456789"},
        {"Arial", 10, "Arial 10: 1+T1s 1+T2s -12.50"},
        {"Arial", 15, "Arial 15: PID MAX MIN MED 1-12"},
        {"Arial", 20, "Arial 20: >  <  DG"},
        {"Arial", 30, "Arial 30: Dovo"},
        {"宋体", 12, "宋体 12: 请先运行Ignivo.exe程序，再运行本程序！"},
        {"宋体", 16, "宋体 16: DOVO图组态系统—3号站"},
        {"宋体", 24, "宋体 24: 报警 趋势 历史记录"},
        {"Arial", 16, "Arial 16 with Chinese: 站号 5 号站"},
    };
    // Pixel 140, below the shapes and the block face, whose bottom edge is at pixel 110 with its
    // doubled label under that.
    y = -130;
    dc.SetNullBrush();
    for (const auto& t : texts) {
        // The font comes first because TextWidth and TextHeight below measure with the current
        // font.
        dc.SetFont(t.face, t.height);
        dc.SetTextColor(Rgb(0, 0, 0));
        dc.Text(0, y, t.text);
        dc.SetPen(LogPen{PS_DOT, {1, 1}, Rgb(255, 0, 0)});
        // The box stands 2 units off the text. A text 100 wide and 16 high at y -130 gets -2..102
        // by -128..-148.
        dc.Rectangle(CRect{-2, y + 2, dc.TextWidth(t.text) + 2, y - dc.TextHeight() - 2});
        // Boxes reach 2 units beyond their texts on both sides, so a step of the height plus 10
        // leaves 6 units between neighbouring boxes.
        y -= dc.TextHeight() + 10;
    }

    // Clipping: a filled ellipse cut by the dotted rectangle.
    dc.Save();
    // The clip ends at x 660 and the ellipse at 720, so its right 60 units are cut. Its height,
    // -330..-400, lies within the clip.
    dc.IntersectClipRect(CRect{540, -300, 660, -420});
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(0, 0, 0)});
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 160, 255), 0});
    dc.Ellipse(CRect{580, -330, 720, -400});
    // Ends the clipping before the dotted frame is drawn, whose own lines run along the clip's
    // edge.
    dc.Restore();
    dc.SetPen(LogPen{PS_DOT, {1, 1}, Rgb(0, 0, 0)});
    dc.SetNullBrush();
    dc.Rectangle(CRect{540, -300, 660, -420});
    return image;
}

QImage helpBrowser()
{
    QTemporaryDir dir;
    // The ".chm" is an ordinary folder here. It is made first because opening an ofstream does not
    // create missing folders.
    QDir(dir.path()).mkpath("DOVOhelp.chm");
    // The stream is a temporary that closes at the end of this statement, so the page is
    // completely written before the help window reads it.
    std::ofstream(QDir(dir.path()).filePath("DOVOhelp.chm/首页.htm").toStdString())
        << "<html><head><meta charset=\"utf-8\"></head><body><h2>DOVO图组态系统帮助</h2>"
           "<p>示例页：帮助文件以 HTML 页存放在程序目录的 DOVOhelp.chm 文件夹中。</p></body></html>";
    return helpWindowPicture(dir.path().toStdString(), "DOVOhelp.chm::/首页.htm", QSize(520, 200));
}

// Qt's own dialogs, which speak Chinese once the program installed Qt's translation.
QImage fontChooser()
{
    QFontDialog dialog;
    return framed(dialog);
}

QImage printPreview()
{
    // The dialog keeps a pointer to the printer, so the printer is declared first and destroyed
    // last. Nothing is connected to paintRequested, so no page content is drawn.
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer);
    dialog.resize(760, 480);
    return framed(dialog);
}

} // namespace

std::vector<Scene> platformScenes()
{
    return {
        {"platform_message_error",
         [] {
             return messageBox({"请先运行Ignivo.exe程序，再运行本程序！", "DOVO图组态系统", MessageKind::Error},
                               Buttons::Ok);
         }},
        {"platform_message_question",
         [] {
             return messageBox({"3号站正在进行组态，是否以只读方式打开?", "DOVO图组态", MessageKind::Question},
                               Buttons::YesNo);
         }},
        {"platform_message_save",
         [] {
             return messageBox({"是否保存对 dovo_3.fbd 的修改?", "DOVO图组态", MessageKind::Warning},
                               Buttons::YesNoCancel);
         }},
        {"platform_drawing", drawing},
        {"platform_help_browser", helpBrowser},
        {"platform_qt_font_chooser", fontChooser},
        {"platform_qt_print_preview", printPreview},
    };
}

} // namespace dcs::render
