// Pictures of the standard faceplates and the view's remaining windows: the seven faceplates over
// stand-in bitmaps, the faceplate sheet with its kind page, the picture properties and prompt
// text dialogs, and the view's pop-up menu.
#include "tools/render_windows/render.h"

#include "graphic_editor/doc/faceplate_generator.h"
#include "graphic_editor/doc/faceplate_layouts.h"
#include "graphic_editor/ui/faceplate_sheet.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphic_editor/ui/picture_set_dlg.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/picture_file.h"
#include "graphics/ui/dialog_services.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/file/file.h"
#include "platform/log/log.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>

namespace dcs::render {

namespace {

using namespace dcs::graphics;

// A 24-bit bitmap file of a dark steel-blue panel with a lighter frame, w x h pixels.
Bytes PanelBitmap(int w, int h)
{
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a row of 16,
    // while 160 pixels take 480 and need no padding.
    const int row = (w * 3 + 3) / 4 * 4;
    // 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros covers
    // the row padding and the header fields not set below, among them the compression, where 0
    // means none.
    Bytes b(static_cast<std::size_t>(54 + row * h), 0);
    // Writes the low byte first, as the format requires: 0x1234 in two bytes becomes 34 12.
    auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // Size of the whole file; for 160 x 460 pixels it is 54 + 480 * 460 = 220854.
    put(2, static_cast<std::uint32_t>(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4);
    // A positive height means that the rows run from the bottom up. The frame is the same on all
    // sides, so the order does not show.
    put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, static_cast<std::uint32_t>(row * h), 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The frame is three pixels wide on each side.
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            const std::size_t at = 54 + static_cast<std::size_t>(y * row + x * 3);
            b[at] = edge ? 0xC0 : 0x70;     // blue
            b[at + 1] = edge ? 0xA0 : 0x50; // green
            b[at + 2] = edge ? 0x90 : 0x40; // red
        }
    return b;
}

// The seven faceplates side by side, each as the generator appends it to a new view.
QImage Faceplates()
{
    constexpr int kWidth = 170;
    constexpr int kHeight = 470;
    // Ten pixels smaller each way than the faceplate area it is given to, 160 x 460 against 170 x
    // 470. One set of bytes serves all the kinds.
    const Bytes panel = PanelBitmap(kWidth - 10, kHeight - 10);
    DrawingAttributes a;
    a.foreColor = 0;
    a.fillColor = 0x404040;
    a.backColor = 0xFFFFFF;
    a.logFont.height = 20;
    a.logFont.weight = 400;
    a.logFont.faceName = "Arial";
    a.faceName = "Arial";
    a.numberFormat = "%5.2f";
    const std::vector<std::string> texts{"启动", "停止", "手动", "自动", "复位"};
    const auto kinds = FaceplateKinds();
    // Each faceplate takes 190 pixels, its own 170 and a gap of 20, with one more gap at the left;
    // seven of them give 7 * 190 + 20 = 1350.
    QImage image(static_cast<int>(kinds.size()) * (kWidth + 20) + 20, kHeight + 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const int left = 20 + static_cast<int>(k) * (kWidth + 20);
        painter.setPen(Qt::black);
        painter.drawText(QRect(left, 8, kWidth, 20), Qt::AlignCenter, QString::fromUtf8(kinds[k].name));
        // Moves the origin to the faceplate's own column, 40 pixels down and clear of the caption,
        // so that the layout's coordinates can be used unchanged.
        PainterContext dc(painter, Mapping{static_cast<double>(left), 40, 1, 1});
        for (const FaceplateItem& item : kinds[k].items) {
            const bool bitmap = item.part == FaceplatePart::Bitmap;
            // The bitmap covers the whole faceplate area whatever its item says; the other parts
            // keep the rectangle of the layout.
            const CRect r = bitmap ? CRect{0, 0, kWidth, kHeight} : item.rect;
            std::shared_ptr<CDraw> o = MakeFaceplateObject(kinds[k], item, r, a, texts);
            // The cast relies on the Bitmap part being made as a CMyBitmap. The image must be
            // taken before the object is drawn.
            if (bitmap)
                static_cast<CMyBitmap&>(*o).TakeImage(panel);
            o->Draw(dc);
        }
    }
    return image;
}

// The log stands first because the application is built with it and must be destroyed before it.
struct Editor {
    StreamLog log;
    CGraphicApp app{log};
};

// A negative kind pictures the sheet's first page with the third kind chosen; any other value is
// the index of a kind whose own page is filled in and shown.
QImage Sheet(int kind)
{
    Editor e;
    COperSet1 sheet(e.app);
    if (kind >= 0) {
        QComboBox* combo = sheet.KindPage().KindCombo();
        combo->setCurrentIndex(kind);
        // The handler is called directly after the index is set, and the second tab is looked up
        // only afterwards, so that it is the page of the chosen kind.
        sheet.KindPage().OnSelchangeKind();
        auto* page = static_cast<CAdjusterPage*>(sheet.Tabs()->widget(1));
        const char* texts[] = {"开", "关", "增", "减", "复位"};
        // ButtonEdit counts from 1 and the text table from 0. The table has five texts, so a page
        // may have at most five buttons.
        for (int n = 1; n <= static_cast<int>(page->m_buttonTexts.size()); ++n)
            page->ButtonEdit(n)->setText(QString::fromUtf8(texts[n - 1]));
        // Only a page of this class gets link names; for the others the cast gives null and the
        // step is skipped.
        if (auto* damper = dynamic_cast<CAdjuster2*>(page)) {
            damper->LinkEdit(1)->setText("AI_101");
            damper->LinkEdit(2)->setText("AO_012");
        }
        sheet.Tabs()->setCurrentIndex(1);
    } else {
        sheet.KindPage().KindCombo()->setCurrentIndex(2);
    }
    return framed(sheet);
}

QImage PictureSet()
{
    // Has to outlive the dialog's work below, which is given this folder to look in.
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    for (const auto& [name, level] : std::vector<std::pair<const char*, int>>{
             {"main.grap", 0}, {"boiler.grap", 1}, {"turbine.grap", 1}, {"electric.grap", 1}, {"drum.grap", 2}}) {
        PictureHeader h;
        h.properties.level = level;
        // Each picture is stored with a header and no objects; its level is the only property set
        // here.
        writeFileAtomic(folder / name, StorePicture(h, {}));
    }
    CPictureSetDlg dlg(ui::StandardServices());
    dlg.m_backColor = 0xC0C0C0;
    dlg.m_backColorIndex = 7;
    dlg.m_pictureName = "锅炉汽包";
    dlg.m_level = 2;
    dlg.m_parentName = "boiler.grap";
    dlg.m_folder = folder;
    // The fields must be set before OnInitDialog, and the first row can be selected only once the
    // level change has been handled and the list of upper pictures is filled.
    dlg.OnInitDialog();
    dlg.OnChangeLevel();
    dlg.UpperList()->setCurrentRow(0);
    return framed(dlg);
}

QImage Tooltip()
{
    CTooltipDlg dlg;
    dlg.TextEdit()->setText("给水泵A出口压力");
    return framed(dlg);
}

QImage PopupMenu()
{
    Editor e;
    CGraphicDoc doc;
    CGraphicView view(e.app, doc);
    // The caller owns the menu. Being declared last, it is destroyed before the view that made it.
    std::unique_ptr<QMenu> menu(view.MakePopupMenu());
    // popup() returns at once, unlike exec(), so the menu can be grabbed after the pending events
    // have been handled.
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    QImage picture = menu->grab().toImage();
    menu->hide();
    return picture;
}

} // namespace

std::vector<Scene> faceplateScenes()
{
    // These scenes share nothing: each call builds its own objects and drops them, so their order
    // does not matter.
    return {
        {"graphic_faceplates", [] { return Faceplates(); }},
        {"graphic_faceplate_sheet", [] { return Sheet(-1); }},
        {"graphic_faceplate_damper_page", [] { return Sheet(0); }},
        {"graphic_faceplate_switch_page", [] { return Sheet(3); }},
        {"graphic_picture_properties", [] { return PictureSet(); }},
        {"graphic_prompt_text", [] { return Tooltip(); }},
        {"graphic_popup_menu", [] { return PopupMenu(); }},
    };
}

} // namespace dcs::render
