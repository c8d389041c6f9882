// Pictures of the bitmap object and the animation links: bitmaps of 1, 4, 8 and 24 bits on a
// picture, the animation link dialog 140 with the face of each owner, read-only for the outline
// shapes, and every settings dialog it opens.
#include "tools/render_windows/render.h"

#include "graphics/model/fold_line.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/shape_preview.h"
#include "graphics/model/type_codes.h"
#include "graphics/ui/analog_colour_band_dlg.h"
#include "graphics/ui/animation_link_dialog.h"
#include "graphics/ui/digital_link_dialogs.h"
#include "graphics/ui/three_state_dialogs.h"
#include "platform/draw/qt/painter_context.h"

#include <QPainter>

#include <functional>

namespace dcs::render {

namespace {

using namespace dcs::graphics;
using graphics::ui::DialogServices;

DialogServices services()
{
    DialogServices s;
    // Answers with the colour it was given, like a user who accepts the present choice.
    s.chooseColour = [](Color c, QWidget*) { return std::optional<Color>(c); };
    s.refuse = [](QWidget*, const std::string&) {};
    return s;
}

const PointDatabase& points()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for the dialogs.
    static const PointDatabase db;
    return db;
}

graphics::ui::LinkDialogServices linkServices()
{
    // The bitmap chooser returns no path, as when a user cancels.
    return {{1, 2, 3, 50}, [](QWidget*) { return std::optional<std::filesystem::path>(); }};
}

// A bitmap file of `bits` bits per pixel, w x h, bottom-up, with a grey or rainbow table; the
// pixel at (x, y) takes the index or colour that `pixel` gives.
Bytes BitmapFile(int bits, int w, int h, const std::vector<Color>& table, const std::function<Color(int, int)>& pixel)
{
    // Rows of a BMP file are padded to a multiple of four bytes. With 24 bits and a width of 40,
    // (960 + 31) / 32 = 30 words, or 120 bytes; with 1 bit and a width of 16, the 2 bytes of
    // pixels take 4.
    const int rowBytes = ((w * bits + 31) / 32) * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
    // table entry: 54 with no table, 1078 with 256 colours.
    const int offset = 14 + 40 + 4 * static_cast<int>(table.size());
    const int size = offset + rowBytes * h;
    // The zeros matter: header fields not set below, such as the compression at 30, must read 0,
    // padding stays 0, and the 4-bit and 1-bit pixels are ORed into their bytes.
    Bytes b(static_cast<std::size_t>(size), 0);
    // Writes the low n bytes of v, lowest first, as BMP files need on any machine: 0x1234 in two
    // bytes becomes 34 12.
    auto put = [&b](int at, std::uint32_t v, int n) {
        const auto first = static_cast<std::size_t>(at);
        for (int k = 0; k < n; ++k)
            b[first + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, static_cast<std::uint32_t>(offset), 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4);
    // A positive height tells readers that the bottom row comes first, which the row order further
    // down must match.
    put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bits), 2);
    put(46, static_cast<std::uint32_t>(table.size()), 4);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Color c = table[i];
        const std::size_t at = 54 + 4 * i;
        // A Color has red in its lowest byte, while a table entry is stored blue, green, red and a
        // fourth byte left 0.
        b[at] = static_cast<std::uint8_t>(c >> 16);
        b[at + 1] = static_cast<std::uint8_t>(c >> 8);
        b[at + 2] = static_cast<std::uint8_t>(c);
    }
    for (int y = 0; y < h; ++y) {
        // Picture row 0 goes last in the file. With h = 30, rowBytes = 120 and offset = 54, row 0
        // starts at 54 + 29 * 120 = 3534 and row 29 at 54.
        const int row = offset + (h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const Color v = pixel(x, y);
            const auto at = static_cast<std::size_t>(row);
            switch (bits) {
            // Swaps red and blue, because put() writes the lowest byte first and the file wants
            // blue first: 0x030201 becomes 0x010203 and is stored as 03 02 01.
            case 24: put(row + 3 * x, ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF), 3); break;
            case 8: b[at + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v); break;
            // Two pixels share a byte, the left one in the high half: x = 4 goes to the high half
            // of byte 2, x = 5 to its low half.
            case 4: b[at + static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>((v & 0xF) << (x % 2 ? 0 : 4)); break;
            // Eight pixels share a byte and the leftmost has the highest bit: x = 10 is bit 5 of
            // byte 1.
            default: b[at + static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
            }
        }
    }
    return b;
}

QImage pictureWithBitmaps()
{
    QImage image(620, 220, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    std::vector<Color> grey(256), rainbow(16), mono{Rgb(0, 0, 80), Rgb(255, 220, 0)};
    for (int i = 0; i < 256; ++i)
        grey[static_cast<std::size_t>(i)] = Rgb(i, i, i);
    // Red climbs from 0 to 240 while green falls from 255 to 15; blue runs through 0, 64, 128, 192
    // and starts again every four entries.
    for (int i = 0; i < 16; ++i)
        rainbow[static_cast<std::size_t>(i)] = Rgb(i * 16, 255 - i * 16, (i * 64) % 256);
    // The 24-bit function returns colours; the others return table indices, which must stay inside
    // their table. The largest grey index is (31 + 31) * 4 = 248, and the two-colour one gives a
    // checkerboard of 4-pixel squares.
    const std::vector<std::pair<Bytes, CRect>> bitmaps{
        {BitmapFile(24, 40, 30, {}, [](int x, int y) { return Rgb(x * 6, y * 8, 200 - x * 4); }), {20, 20, 140, 110}},
        {BitmapFile(8, 32, 32, grey, [](int x, int y) { return static_cast<Color>((x + y) * 4); }), {160, 20, 240, 100}},
        {BitmapFile(4, 16, 16, rainbow, [](int x, int) { return static_cast<Color>(x); }), {260, 20, 360, 70}},
        {BitmapFile(1, 16, 16, mono, [](int x, int y) { return static_cast<Color>((x / 4 + y / 4) % 2); }),
         {380, 20, 440, 80}},
    };
    int n = 0;
    for (const auto& [file, rect] : bitmaps) {
        CMyBitmap b(rect, "b.bmp");
        b.TakeImage(file);
        // Only the first bitmap is drawn as selected, to match its caption.
        b.selected = n++ == 0 ? 1 : 0;
        b.Draw(dc);
    }
    CMyBitmap placeholder({460, 20, 500, 60}, "none.bmp");
    placeholder.TakeImage(PlaceholderBitmapFile());
    placeholder.Draw(dc);
    dc.SetFont("宋体", 12);
    dc.SetTextColor(0);
    dc.Text(20, 130, "24位 (选中)");
    dc.Text(160, 130, "8位灰度");
    dc.Text(260, 130, "4位16色");
    dc.Text(380, 130, "1位2色");
    dc.Text(460, 130, "无图像时的占位");
    return image;
}

// Page 215's preview of the twelve 3D kinds (light 30 %, shape 40 %), and a ball, a cylinder and a
// dome in areas wider than high.
QImage previewsOf3DKinds()
{
    // Room for two rows of six areas and a third row of three wide ones that starts at y = 265.
    QImage image(6 * 120 + 10, 3 * 120 + 30, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    auto area = [&painter](int x, int y, int w, int h, int kind) {
        painter.fillRect(x, y, w, h, Qt::white);
        // The mapping carries the area's corner, so the preview and its number are drawn in
        // coordinates that start at 0. The white background above is filled in image coordinates
        // instead.
        PainterContext dc(painter, Mapping{static_cast<double>(x), static_cast<double>(y), 1, 1});
        Draw3DPreview(dc, w, h, kind, Rgb(0, 160, 255), 30, 40, Rgb(255, 255, 255));
        dc.SetFont("宋体", 12);
        dc.SetTextColor(0);
        dc.Text(2, h + 1, std::to_string(kind));
    };
    // Kinds count from 1, hence the kind - 1: kind 8 falls in column 1 of row 1, at x = 130 and y
    // = 135.
    for (int kind = 1; kind <= 12; ++kind)
        area(10 + ((kind - 1) % 6) * 120, 10 + ((kind - 1) / 6) * 125, 100, 100, kind);
    area(10, 265, 160, 90, 7);
    area(190, 265, 160, 90, 5);
    area(370, 265, 160, 90, 2);
    return image;
}

// The dialog works on the caller's record, which must outlive this call.
QImage linkDialog(AnimationLinkData& data)
{
    graphics::ui::CAnimationLinkDlg d(data, services(), points(), linkServices());
    return framed(d);
}

// Forwarding passes the data record on as the caller's own object, not a copy. Services made in
// the call expression live until that expression ends, so they outlast the dialog and its picture.
template <class Dialog, class... Args>
QImage settings(Args&&... args)
{
    Dialog d(std::forward<Args>(args)...);
    return framed(d);
}

} // namespace

// Listing the scenes draws nothing; a picture is made when its function is called. The data
// records are static, so they persist between calls, and the assignments after them run again on
// each call.
std::vector<Scene> bitmapAnimationScenes()
{
    return {
        {"graphics_picture_bitmaps", pictureWithBitmaps},
        {"graphics_picture_3d_previews", previewsOf3DKinds},
        {"graphics_dialog_140_fresh",
         [] {
             static AnimationLinkData data;
             return linkDialog(data);
         }},
        {"graphics_dialog_140_polyline_analog",
         [] {
             static AnimationLinkData data;
             // The line itself never reaches the dialog: its link settings pass through the preset
             // call into data, so they have to be set before it.
             CFoldLine line(CRect{0, 0, 100, 100}, {}, 0, Rgb(0, 0, 0), 1);
             line.linkKind = 0;
             line.colourLinkOn = 1;
             line.moveOn = 1;
             PresetFoldLineDialog(line, data);
             return linkDialog(data);
         }},
        {"graphics_dialog_140_line_digital",
         [] {
             static AnimationLinkData data;
             data.ownerTypeCode = type_code::CLine;
             data.linkKind = 1;
             data.digitalBorderOn = 1;
             return linkDialog(data);
         }},
        {"graphics_dialog_140_group_packed",
         [] {
             static AnimationLinkData data;
             data.ownerTypeCode = type_code::CGroup;
             data.linkKind = 3;
             data.hideOn = 1;
             data.blinkOn = 1;
             return linkDialog(data);
         }},
        {"graphics_dialog_140_bitmap_three_position",
         [] {
             static AnimationLinkData data;
             // As with the polyline, the owner's flags are set first and then carried into data by
             // the preset call.
             CMyBitmap b({0, 0, 40, 40}, "valve.bmp");
             b.linkKind = 2;
             b.stateSwitchFlag = 1;
             PresetBitmapDialog(b, data, points());
             return linkDialog(data);
         }},
        {"graphics_dialog_140_outline_read_only",
         [] {
             static AnimationLinkData data;
             data.linkKind = 0;
             data.analogBorderOn = 1;
             // The text tells the user that this shape's file does not keep animation links, so
             // the settings can be viewed but not changed.
             data.readOnlyNote = "此图形的文件不保存动画连接，这里的设置只能查看，不能修改。";
             return linkDialog(data);
         }},
        {"graphics_dialog_160_link_border_bands",
         [] {
             static BandDialogData data;
             data.pointTag = "AI_001";
             // The values and the indices below are lists of the same length, five entries each.
             data.values = {0, 25, 50, 75, 100};
             data.indices = {2, 3, 4, 5, 6};
             return settings<graphics::ui::CAnalogForeColorDlg>(data, services(), points());
         }},
        {"graphics_dialog_189_digital_link",
         [] {
             static DigitalLinkDlgData data{{}, 1, 1, "DI_PUMP_RUN"};
             return settings<graphics::ui::CDigitalLinkDlg>(data, points());
         }},
        {"graphics_dialog_189_digital_link_packed",
         [] {
             static DigitalLinkDlgData data{{}, 3, 0, ""};
             return settings<graphics::ui::CDigitalLinkDlg>(data, points());
         }},
        {"graphics_dialog_180_digital_fore_colour",
         [] {
             static DigitalColourDlgData data{Rgb(0, 255, 0), 2, Rgb(255, 0, 0), 3, {}, 1, "DI_003"};
             return settings<graphics::ui::CDigitalForeColorDlg>(data, points());
         }},
        {"graphics_dialog_181_digital_back_colour",
         [] {
             // The same data as for dialog 180, so the two pictures differ only by their dialog
             // class.
             static DigitalColourDlgData data{Rgb(0, 255, 0), 2, Rgb(255, 0, 0), 3, {}, 1, "DI_003"};
             return settings<graphics::ui::CDigitalBackColorDlg>(data, points());
         }},
        {"graphics_dialog_181_digital_back_colour_packed",
         [] {
             static DigitalColourDlgData data{0, 4, 0, 5, {}, 3, ""};
             return settings<graphics::ui::CDigitalBackColorDlg>(data, points());
         }},
        {"graphics_dialog_190_move",
         [] {
             static MoveDlgData data{{}, 100.0, 0.0, 200, 2, "AI_LEVEL"};
             return settings<graphics::ui::CMoveDlg>(data, services(), points());
         }},
        {"graphics_dialog_238_digital_bitmap",
         [] {
             static DigitalBitmapDlgData data{{}, "pump_stop.bmp", "pump_run.bmp", "DI_PUMP_RUN"};
             return settings<graphics::ui::CDigitalBitmapDlg>(data, points(), linkServices().chooseBitmap);
         }},
        {"graphics_dialog_237_three_state_bitmap",
         [] {
             // Four bitmaps go with the two tags, in the order 00, 01, 10, 11.
             static ThreeStateBitmapDlgData data{
                 {}, {}, "DI_OPEN", "DI_CLOSED", {"v00.bmp", "v01.bmp", "v10.bmp", "v11.bmp"}};
             return settings<graphics::ui::CThreeStateBitmapDlg>(data, points(), linkServices().chooseBitmap);
         }},
        {"graphics_dialog_210_three_state_link",
         [] {
             static ThreeStateLinkDlgData data{
                 {Rgb(128, 128, 128), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(255, 255, 0)}, {}, {}, "DI_1", "DI_2"};
             return settings<graphics::ui::CThreeStateLinkDlg>(data, services(), points());
         }},
        {"graphics_dialog_232_valve_state",
         [] {
             static ValveStateDlgData data{
                 {}, 0, "AI_VALVE", {"open.bmp", "closed.bmp", "middle.bmp", "fault.bmp"}};
             return settings<graphics::ui::CValveStateDlg>(data, points(), linkServices().chooseBitmap);
         }},
        {"graphics_dialog_162_visible",
         [] {
             static VisibleDlgData data{{}, 3, 12.5, "AI_LEVEL"};
             return settings<graphics::ui::CVisibleDlg>(data, services(), points());
         }},
    };
}

} // namespace dcs::render
