// Pictures of the picture objects and their dialogs: a picture with an object of every class in
// several states (filled, hatched, shaded, outlined, selected, turned text, group), the twelve 3D
// figures, and every dialog, sheet page, style list and the drawing tool box.
#include "tools/render_windows/render.h"

#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"
#include "graphics/ui/draw_tool_box.h"
#include "graphics/ui/dynamic_sheet.h"
#include "graphics/ui/shape_sheet.h"
#include "graphics/ui/style_dialogs.h"
#include "graphics/ui/text_prop_dialog.h"
#include "graphics/ui/turn_dialogs.h"
#include "platform/draw/qt/painter_context.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <cmath>
#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::graphics;
using graphics::ui::DialogServices;

// Answers for the dialogs without opening a further window: the colour and font choosers give back
// what they were handed, the point browser returns no choice, and a refusal shows nothing.
DialogServices services()
{
    DialogServices s;
    s.chooseColour = [](Color c, QWidget*) { return std::optional<Color>(c); };
    s.browsePoint = [](QWidget*) { return std::optional<PointChoice>(); };
    s.refuse = [](QWidget*, const std::string&) {};
    s.chooseFont = [](const LogFont& f, QWidget*) { return std::optional<LogFont>(f); };
    return s;
}

// The array has a fixed size and starts zeroed, so unused places stay at zero and points beyond
// its size are dropped. The number of points in use is not kept here: callers give it to the shape
// separately, as the 5 for the polyline and the 10 for the star.
VertexArray vertices(const std::vector<std::pair<float, float>>& points)
{
    VertexArray v{};
    for (std::size_t i = 0; i < points.size() && i < v.size(); ++i)
        v[i] = {points[i].first, points[i].second};
    return v;
}

// Ten points around the centre (0.5, 0.5), 36 degrees apart, with radius 0.5 for even and 0.2 for
// odd ones. It begins at -90 degrees: point 0 is (0.5, 0), point 1 at -54 degrees is about (0.62,
// 0.34). The coordinates stay between 0 and 1, as the shape's rectangle gives the real size.
VertexArray star()
{
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 10; ++i) {
        const double a = -3.14159265 / 2 + i * 3.14159265 / 5;
        const double r = i % 2 ? 0.2 : 0.5;
        p.push_back({static_cast<float>(0.5 + r * std::cos(a)), static_cast<float>(0.5 + r * std::sin(a))});
    }
    return vertices(p);
}

// Font, colour and background are set again for each caption, because the objects drawn through
// the same context between two captions may leave their own settings behind.
void caption(DrawContext& dc, int x, int y, const std::string& text)
{
    dc.SetFont("宋体", 12);
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.SetBackground(false, 0);
    dc.Text(x, y, text);
}

// Only the height and the face name differ from the default text font; the other fields,
// escapement among them, keep its values.
LogFont songFont(int height)
{
    LogFont f = DefaultTextFont();
    f.height = height;
    f.faceName = "宋体";
    return f;
}

// Every class of the drawing model, in the states the editor and the stations draw.
QImage pictureOfEveryClass()
{
    QImage image(960, 700, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    std::vector<std::unique_ptr<CDraw>> objects;
    // Draws at once, so an object's state must be complete before it is handed over. The object is
    // moved into the list last, after its drawing, and lives there until the picture is finished.
    // Later objects are painted over earlier ones.
    auto add = [&](std::unique_ptr<CDraw> o, const std::string& label, int x, int y) {
        o->Draw(dc);
        caption(dc, x, y, label);
        objects.push_back(std::move(o));
    };

    // Row 1: lines and the polyline.
    auto solid = std::make_unique<CLine>(20, 30, 180, 30, Rgb(200, 0, 0), 3);
    add(std::move(solid), "直线 宽3", 20, 40);
    // Four lines at y 70, 84, 98 and 112, one for each dash kind from 0 to 3. They share the
    // single caption below, so they are drawn and kept here without add.
    for (int kind = 0; kind < 4; ++kind) {
        auto dashed = std::make_unique<CLine>(20, 70 + 14 * kind, 180, 70 + 14 * kind, Rgb(0, 0, 160), 3);
        dashed->dashed = 1;
        dashed->dashKind = kind;
        dashed->Draw(dc);
        objects.push_back(std::move(dashed));
    }
    caption(dc, 20, 122, "点画线 Dash Dot DashDot DashDotDot");
    auto rising = std::make_unique<CLine>(200, 120, 280, 20, Rgb(0, 128, 0), 2);
    add(std::move(rising), "斜线", 220, 122);
    // The count of 5 must match the number of points listed, since the array itself carries no
    // length.
    auto fold = std::make_unique<CFoldLine>(CRect{300, 20, 460, 110},
                                            vertices({{0, 1}, {0.25f, 0}, {0.5f, 0.8f}, {0.75f, 0.1f}, {1, 0.6f}}), 5,
                                            Rgb(128, 0, 128), 2);
    add(std::move(fold), "折线", 360, 122);

    // Row 1, right: outline shapes, one of them selected.
    auto hollow = std::make_unique<CHollowRect>(CRect{490, 20, 580, 100}, Rgb(0, 0, 0), 1);
    // Set before add, which draws the object immediately.
    hollow->selected = 1;
    add(std::move(hollow), "空矩形(选中)", 482, 112);
    add(std::make_unique<CHolEllipse>(CRect{600, 20, 700, 100}, Rgb(0, 0, 200), 2), "椭圆", 632, 112);
    add(std::make_unique<CHolRoundRect>(CRect{720, 20, 820, 100}, 0.5f, Rgb(0, 120, 0), 2), "圆角矩形", 738, 112);
    auto poly = std::make_unique<CHolPolygon>(CRect{840, 15, 940, 105}, star(), 10, Rgb(160, 80, 0), 1);
    add(std::move(poly), "多边形", 866, 112);

    // Row 2: sectors of two drag directions, filled rectangles and ellipses.
    auto sector1 = std::make_unique<CHolSector>(CRect{20, 150, 140, 230}, Rgb(0, 0, 0), 2);
    sector1->quadrant = 1;
    add(std::move(sector1), "扇形 象限1", 40, 240);
    auto sector2 = std::make_unique<CHolSector>(CRect{160, 150, 280, 230}, Rgb(200, 0, 0), 2);
    sector2->quadrant = 2;
    add(std::move(sector2), "扇形 象限2", 180, 240);
    add(std::make_unique<CSolidRect>(CRect{300, 150, 400, 230}, Rgb(0, 0, 0), Rgb(0, 160, 255), 1), "矩形 实心", 310,
        240);
    // Only hatchStyle is changed here; fillMode keeps the value the constructor gave it, unlike
    // the hatched ellipse at the end of this row.
    auto hatched = std::make_unique<CSolidRect>(CRect{420, 150, 520, 230}, Rgb(0, 0, 0), Rgb(200, 0, 0), 1);
    hatched->hatchStyle = 3; // diagonal cross
    add(std::move(hatched), "矩形 网格", 430, 240);
    auto shadedRect = std::make_unique<CSolidRect>(CRect{540, 150, 640, 230}, Rgb(0, 0, 0), Rgb(0, 0, 160), 1);
    // Mode 1 with style 7 gives the shading, here in 10 steps. gradientDirection keeps its
    // default; the vertical rectangle in the next row has the same settings but direction 1, so
    // the two can be compared.
    shadedRect->fillMode = 1;
    shadedRect->fillStyle = 7;
    shadedRect->gradientSteps = 10;
    shadedRect->hatchStyle = 7;
    add(std::move(shadedRect), "矩形 渐变", 550, 240);
    add(std::make_unique<CSolEllipse>(CRect{660, 150, 760, 230}, Rgb(0, 0, 0), Rgb(255, 200, 0), 2), "实椭圆", 680,
        240);
    auto hatchedEllipse = std::make_unique<CSolEllipse>(CRect{780, 150, 880, 230}, Rgb(0, 0, 0), Rgb(0, 128, 0), 1);
    // The hatch reached through fill mode 1: style 0 together with a hatch style, where style 7 in
    // the same mode shades.
    hatchedEllipse->fillMode = 1;
    hatchedEllipse->fillStyle = 0;
    hatchedEllipse->hatchStyle = HS_BDIAGONAL;
    add(std::move(hatchedEllipse), "实椭圆 斜线", 790, 240);

    // Row 3: shaded ellipse both ways, the rounded rectangle, the polygon, a group.
    auto shadedEllipse = std::make_unique<CSolEllipse>(CRect{20, 280, 140, 380}, Rgb(0, 0, 0), Rgb(160, 0, 0), 1);
    shadedEllipse->fillMode = 1;
    shadedEllipse->fillStyle = 7;
    shadedEllipse->gradientSteps = 12;
    add(std::move(shadedEllipse), "实椭圆 渐变 水平", 20, 390);
    auto shadedV = std::make_unique<CSolEllipse>(CRect{160, 280, 280, 380}, Rgb(0, 0, 0), Rgb(0, 100, 0), 1);
    shadedV->fillMode = 1;
    shadedV->fillStyle = 7;
    shadedV->gradientSteps = 12;
    // The one setting in which this ellipse's shading differs from the one to its left, which
    // keeps the default direction; the colour differs too.
    shadedV->gradientDirection = 1;
    add(std::move(shadedV), "实椭圆 渐变 垂直", 160, 390);
    auto verticalRect = std::make_unique<CSolidRect>(CRect{300, 280, 400, 380}, Rgb(0, 0, 0), Rgb(0, 0, 160), 1);
    verticalRect->fillMode = 1;
    verticalRect->fillStyle = 7;
    verticalRect->gradientSteps = 10;
    verticalRect->gradientDirection = 1;
    verticalRect->hatchStyle = 7;
    add(std::move(verticalRect), "矩形 渐变 垂直", 300, 390);
    add(std::make_unique<CSolRoundRect>(CRect{420, 280, 540, 380}, 0.4f, Rgb(0, 0, 0), Rgb(0, 200, 200), 2),
        "实圆角矩形", 440, 390);
    add(std::make_unique<CSolPolygon>(CRect{560, 280, 680, 380}, star(), 10, Rgb(0, 0, 0), Rgb(255, 0, 255), 1),
        "实多边形", 584, 390);
    {
        // Members are given in picture coordinates, not relative to the group, and lie within the
        // box from (710, 280) to (930, 380). The colour handed to TakeMembers is the grey the page
        // is filled with.
        DrawObjectList members;
        members.push_back(std::make_shared<CSolEllipse>(CRect{720, 290, 780, 350}, Rgb(0, 0, 0), Rgb(255, 0, 0), 1));
        members.push_back(std::make_shared<CSolidRect>(CRect{790, 300, 920, 340}, Rgb(0, 0, 0), Rgb(0, 0, 255), 1));
        members.push_back(std::make_shared<CLine>(720, 370, 920, 370, Rgb(0, 0, 0), 2));
        auto group = std::make_unique<CGroup>();
        group->TakeMembers(std::move(members), CRect{710, 280, 930, 380}, Rgb(236, 236, 236));
        group->selected = 1;
        add(std::move(group), "组(选中)", 790, 390);
    }

    // Row 4: texts: default font, chosen Chinese font, opaque background, downward.
    auto plain = std::make_unique<CText>();
    // A text built by the default constructor has no place yet, so both rectangles are set. They
    // have no width or height and give just the corner (20, 440) where the text starts.
    plain->shapeRect = plain->position = CRect{20, 440, 20, 440};
    plain->text = "Arial 20: PID 1-12";
    add(std::move(plain), "文字 默认字体", 20, 480);
    auto song = std::make_unique<CText>(CRect{240, 440, 240, 440}, "宋体 24 组态画面", 240, 440, 1, songFont(24), "宋体",
                                        Rgb(0, 0, 160), 0);
    add(std::move(song), "文字 宋体", 240, 480);
    auto opaque = std::make_unique<CText>(CRect{460, 440, 460, 440}, "不透明背景", 460, 440, 1, songFont(20), "宋体",
                                          Rgb(255, 255, 255), Rgb(0, 0, 160));
    // With transparency off the last colour is painted behind the letters. The white text depends
    // on it, as it would hardly show on the light grey page.
    opaque->transparent = 0;
    add(std::move(opaque), "文字 不透明", 460, 480);
    LogFont downFont = songFont(22);
    // The downward escapement makes the text run down from y 430, which is why the captions of
    // these two texts stand at 640 and not at 480 like the rest of the row.
    downFont.escapement = kDownwardEscapement;
    auto down = std::make_unique<CText>(CRect{660, 430, 660, 430}, "竖排文字 1号泵", 660, 430, 1, downFont, "宋体",
                                        Rgb(160, 0, 0), 0);
    add(std::move(down), "竖排(宋体)", 640, 640);
    // The same direction with the default font, to compare with the chosen one beside it. The
    // argument before the font is 0 here and 1 for the texts with a chosen font.
    LogFont arialDown = DefaultTextFont();
    arialDown.escapement = kDownwardEscapement;
    auto downDefault = std::make_unique<CText>(CRect{760, 430, 760, 430}, "PUMP 1A", 760, 430, 0, arialDown, "Arial",
                                               Rgb(0, 0, 0), 0);
    add(std::move(downDefault), "竖排(默认)", 740, 640);
    auto boxed = std::make_unique<CText>(CRect{840, 430, 840, 430}, "选中文字", 840, 430, 1, songFont(16), "宋体",
                                         Rgb(0, 0, 0), 0);
    boxed->selected = 1;
    add(std::move(boxed), "文字(选中)", 840, 480);
    return image;
}

// The twelve shaded 3D figures, then tapered tubes and lights from one side to the other.
QImage pictureOf3DFigures()
{
    QImage image(760, 420, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    for (int kind = 1; kind <= 12; ++kind) {
        // Six figures to a row, 120 apart across and 130 down. Kind 8 is the second of the second
        // row: x = 20 + 1 * 120 = 140 and y = 20 + 1 * 130 = 150.
        const int x = 20 + ((kind - 1) % 6) * 120, y = 20 + ((kind - 1) / 6) * 130;
        CSolSector figure(CRect{x, y, x + 100, y + 100}, 0, 0, 1);
        // The figure is picked by pointKind and coloured by backColour; the line and fill colours
        // of the constructor are both 0 here. These fields must be set before Draw.
        figure.pointKind = kind;
        figure.backColour = Rgb(0, 160, 255);
        figure.Draw(dc);
        caption(dc, x + 30, y + 104, "外形 " + std::to_string(kind));
    }
    // Kind 5 comes twice with the same percentage and colour but light 20 and 80, so its two
    // pictures differ by the light alone. The loop below runs to 6, the number of entries, and has
    // to follow a change of this list.
    const struct {
        int kind, light, percent;
        Color colour;
    } more[] = {{9, 50, 20, Rgb(200, 200, 200)}, {11, 50, 80, Rgb(200, 200, 200)}, {5, 20, 50, Rgb(255, 128, 0)},
                {5, 80, 50, Rgb(255, 128, 0)},   {1, 20, 50, Rgb(0, 200, 0)},      {6, 50, 50, Rgb(255, 0, 0)}};
    for (int i = 0; i < 6; ++i) {
        const int x = 20 + i * 120, y = 280;
        CSolSector figure(CRect{x, y, x + 100, y + 100}, 0, 0, 1);
        figure.pointKind = more[i].kind;
        // The light's position is kept in reserved2, despite the name. The caption writes out both
        // numbers, as in "9 光50 比例20" for the first entry.
        figure.reserved2 = more[i].light;
        figure.shapePercent = more[i].percent;
        figure.backColour = more[i].colour;
        figure.Draw(dc);
        caption(dc, x, y + 104,
                std::to_string(more[i].kind) + " 光" + std::to_string(more[i].light) + " 比例" +
                    std::to_string(more[i].percent));
    }
    return image;
}

template <class Dialog>
QImage shown(Dialog& dialog)
{
    return framed(dialog);
}

// An open style list: the combo's drop-down with its drawn entries.
QImage openList(graphics::ui::StyleCombo& combo)
{
    // The drop-down is a top-level window of its own, reached through the view, so grabbing the
    // combo would not include it. Events are processed first so that the popup can be laid out,
    // and the picture is taken before hidePopup.
    combo.show();
    combo.showPopup();
    QApplication::processEvents();
    QWidget* popup = combo.view()->window();
    QImage picture = popup->grab().toImage();
    combo.hidePopup();
    return picture;
}

// A rectangle with settings for several sheet pages at once: five colour ranges, blinking,
// movement and a linked point. The scenes start from a fresh one and change what their page needs,
// so no scene alters the shape of another.
std::shared_ptr<CSolidRect> linkedRect()
{
    auto r = std::make_shared<CSolidRect>(CRect{100, 80, 260, 160}, Rgb(0, 0, 0), Rgb(0, 160, 255), 2);
    r->typeCode = type_code::CSolidRect;
    r->linkKind = 0;
    r->fillRangeOn = 1;
    const Color colours[5] = {Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(255, 128, 0), Rgb(255, 0, 0)};
    // The limits rise from 10 to 100 and pair with the colours by index: the first range is blue
    // with 10, the last red with 100. The blink threshold of 95 lies between the last two limits.
    const double values[5] = {10, 20, 50, 80, 100};
    for (std::size_t i = 0; i < 5; ++i)
        r->fillRanges[i] = {colours[i], values[i], 15};
    r->blink = 1;
    r->blinkThreshold = 95;
    r->moveOn = 1;
    r->moveDistance = 120;
    r->pointName = "LT_101";
    r->station = 3;
    r->pointNumber = 17;
    return r;
}

QImage sheetPage(DynamicSheet sheet, int tab)
{
    // The dialog works on this static copy and not on the parameter, so its data outlives it. The
    // next call overwrites the copy, hence two sheets cannot be open through this function at
    // once.
    static DynamicSheet keep;
    keep = std::move(sheet);
    graphics::ui::DynamicPropertySheet dialog(keep, services(), g_pointDatabase);
    // Tabs count from 0. For a filled shape the scenes use 0 for the basic page, 1 for colours, 2
    // for blinking and 3 for movement; the group sheet has its hide page at 1.
    dialog.tabs()->setCurrentIndex(tab);
    return framed(dialog);
}

// Reads the shape as it is at the call. Changes to the shape must therefore come before it, and
// values the shape does not supply are put into the returned sheet afterwards.
DynamicSheet filledSheet(FilledShape& shape)
{
    DynamicSheet sheet;
    PresetFilledSheet(shape, sheet, g_pointDatabase);
    return sheet;
}

QImage toolBox()
{
    graphics::ui::CDrawToolBox box;
    for (const TypeCodeEntry& entry : TypeCodeTable()) {
        // Stops at the first code above that of the text class, so the entries wanted have to come
        // before it in the table: a lower code further on would not be reached.
        if (entry.code > type_code::CText)
            break;
        QPixmap icon(24, 24);
        icon.fill(Qt::white);
        {
            // The painter lives in a block of its own so that it has finished with the pixmap
            // before the icon is made from it.
            QPainter p(&icon);
            PainterContext dc(p, Mapping{0, 0, 1, 1});
            const CRect r{2, 4, 22, 20};
            const Color ink = Rgb(0, 0, 0), fill = Rgb(0, 128, 255);
            std::unique_ptr<CDraw> o;
            // Builds a small sample of the class in the 24 by 24 icon. A code without a case
            // leaves o empty, and its button still gets a blank white icon.
            switch (entry.code) {
            case type_code::CLine: o = std::make_unique<CLine>(2, 20, 22, 4, ink, 2); break;
            case type_code::CSolidRect: o = std::make_unique<CSolidRect>(r, ink, fill, 1); break;
            case type_code::CHollowRect: o = std::make_unique<CHollowRect>(r, ink, 1); break;
            case type_code::CSolRoundRect: o = std::make_unique<CSolRoundRect>(r, 0.5f, ink, fill, 1); break;
            case type_code::CHolRoundRect: o = std::make_unique<CHolRoundRect>(r, 0.5f, ink, 1); break;
            case type_code::CSolEllipse: o = std::make_unique<CSolEllipse>(r, ink, fill, 1); break;
            case type_code::CHolEllipse: o = std::make_unique<CHolEllipse>(r, ink, 1); break;
            case type_code::CSolSector: {
                auto s = std::make_unique<CSolSector>(CRect{2, 2, 22, 22}, ink, fill, 1);
                s->backColour = fill;
                // Without a figure kind of its own the sample would depend on the default; 2 is
                // the second figure in the picture of 3D figures.
                s->pointKind = 2;
                o = std::move(s);
                break;
            }
            case type_code::CHolSector: {
                auto s = std::make_unique<CHolSector>(r, ink, 1);
                s->quadrant = 1;
                o = std::move(s);
                break;
            }
            case type_code::CSolPolygon: o = std::make_unique<CSolPolygon>(CRect{2, 2, 22, 22}, star(), 10, ink, fill, 1); break;
            case type_code::CHolPolygon: o = std::make_unique<CHolPolygon>(CRect{2, 2, 22, 22}, star(), 10, ink, 1); break;
            case type_code::CFoldLine:
                o = std::make_unique<CFoldLine>(r, vertices({{0, 1}, {0.3f, 0}, {0.7f, 1}, {1, 0}}), 4, ink, 1);
                break;
            case type_code::CText:
                // The letter is drawn directly, so o stays empty and the drawing below is skipped.
                dc.SetFont("Arial", 20);
                dc.Text(6, 1, "A");
                break;
            default: break;
            }
            if (o)
                o->Draw(dc);
        }
        box.AddTool(entry.code, QIcon(icon), QString::fromUtf8(entry.caption));
    }
    box.SetColumns(DrawToolBoxLayout::kFrameColumns);
    return framed(box);
}

} // namespace

// Building the list draws nothing: an entry holds a name and a function that makes its own objects
// and dialog when called. The scenes therefore do not depend on their order, and the static data
// used by some is set again at the start of each call.
std::vector<Scene> graphicsScenes()
{
    std::vector<Scene> scenes = {
        {"graphics_picture_every_class", pictureOfEveryClass},
        {"graphics_picture_3d_figures", pictureOf3DFigures},
        {"graphics_dialog_145_line_type",
         [] {
             graphics::ui::CLineTypeDlg d(2);
             return shown(d);
         }},
        {"graphics_list_line_styles",
         [] {
             graphics::ui::CLineStyleCombo combo(2);
             return openList(combo);
         }},
        {"graphics_list_fill_styles",
         [] {
             graphics::ui::CFillStyleCombo combo(7);
             return openList(combo);
         }},
        {"graphics_dialog_146_fill_style",
         [] {
             graphics::ui::CFillStyleDlg d(7, services());
             return shown(d);
         }},
        {"graphics_dialog_197_dash_line",
         [] {
             graphics::ui::CDashLineDlg d(2);
             return shown(d);
         }},
        {"graphics_dialog_227_rotate_angle",
         [] {
             graphics::ui::CRotateAngleDlg d;
             return shown(d);
         }},
        {"graphics_dialog_155_round_rect",
         [] {
             graphics::ui::CRoundRectDlg d(services());
             return shown(d);
         }},
        {"graphics_sheet_filled_219_basic",
         [] {
             auto r = linkedRect();
             return sheetPage(filledSheet(*r), 0);
         }},
        {"graphics_sheet_filled_220_analog",
         [] {
             auto r = linkedRect();
             return sheetPage(filledSheet(*r), 1);
         }},
        {"graphics_sheet_filled_221_blink",
         [] {
             auto r = linkedRect();
             return sheetPage(filledSheet(*r), 2);
         }},
        {"graphics_sheet_filled_222_move",
         [] {
             auto r = linkedRect();
             DynamicSheet sheet = filledSheet(*r);
             // Set after the preset, which would otherwise have the last word. The point repeats
             // the one linkedRect gives: LT_101, station 3, number 17.
             sheet.hideMove.choice = 3;
             sheet.hideMove.movePoint = {"LT_101", 3, 0, 17};
             return sheetPage(sheet, 3);
         }},
        {"graphics_sheet_filled_220_switch",
         [] {
             auto r = linkedRect();
             // The link kind decides what the colour page shows, so it is changed before the sheet
             // is filled from the shape. Blinking and movement, on in linkedRect, are turned off
             // for this page.
             r->linkKind = 2;
             r->blink = 0;
             r->moveOn = 0;
             DynamicSheet sheet = filledSheet(*r);
             // The second point goes into the sheet itself, after the preset has taken the first
             // one from the shape.
             sheet.colour.secondPoint = {"DI_012", 3, 4, 12};
             return sheetPage(sheet, 1);
         }},
        {"graphics_sheet_filled_220_packed",
         [] {
             auto r = linkedRect();
             r->linkKind = 3;
             // Link kind 3 takes its state from a packed point, addressed by block, type and bit:
             // 12, 2 and 5 here.
             r->stateColourOn = 1;
             r->blink = 0;
             r->moveOn = 0;
             r->packedBlock = 12;
             r->packedType = 2;
             r->packedBit = 5;
             return sheetPage(filledSheet(*r), 1);
         }},
        {"graphics_sheet_filled_219_switch",
         [] {
             auto r = linkedRect();
             r->linkKind = 2;
             r->hideOn = 1;
             r->hideCondition = 1;
             DynamicSheet sheet = filledSheet(*r);
             sheet.colour.secondPoint = {"DI_012", 3, 4, 12};
             // Four colours in a fixed order, placed in the sheet after the preset along with the
             // second point.
             sheet.colour.switchColours = {Rgb(128, 128, 128), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(255, 255, 0)};
             return sheetPage(sheet, 0);
         }},
        {"graphics_sheet_filled_221_packed",
         [] {
             auto r = linkedRect();
             r->linkKind = 3;
             // Unlike the packed colour page, this one keeps blinking on from linkedRect and adds
             // the state to blink at.
             r->blinkState = 1;
             r->packedBlock = 12;
             r->packedType = 3;
             r->packedBit = 5;
             return sheetPage(filledSheet(*r), 2);
         }},
        {"graphics_sheet_line_219",
         [] {
             CLine line(40, 60, 300, 60, Rgb(255, 0, 0), 2);
             line.typeCode = type_code::CLine;
             line.hideOn = 1;
             line.linkKind = 1;
             DynamicSheet sheet;
             // Lines and groups have presets of their own, which take no point database, unlike
             // the one for filled shapes.
             PresetLineSheet(line, sheet);
             return sheetPage(sheet, 0);
         }},
        {"graphics_sheet_group_222_hide",
         [] {
             CGroup group;
             group.typeCode = type_code::CGroup;
             group.position = CRect{10, 10, 210, 110};
             group.hideOn = 1;
             group.linkKind = 3;
             group.station = 2;
             group.pointNumber = 8;
             group.pointKind = 1;
             // The point name is text even where it is just a digit; the number is held apart in
             // pointNumber.
             group.pointName = "4";
             DynamicSheet sheet;
             PresetGroupSheet(group, sheet);
             return sheetPage(sheet, 1);
         }},
        {"graphics_sheet_3d_213_shape",
         [] {
             // Static, so the data outlives the dialog that works on it. The effect scene has a
             // separate one, and its figure and light do not reach this page.
             static ShapeSheet data;
             data.colour = Rgb(0, 160, 255);
             graphics::ui::ShapePropertySheet d(data, services());
             return shown(d);
         }},
        {"graphics_sheet_3d_215_effect",
         [] {
             static ShapeSheet data;
             data.shapeIndex = 9;
             data.colour = Rgb(0, 160, 255);
             data.lightPosition = 30;
             data.shapePercent = 40;
             graphics::ui::ShapePropertySheet d(data, services());
             // The effect page is the second tab; the sheet is filled from data before the page is
             // turned.
             d.tabs()->setCurrentIndex(1);
             return shown(d);
         }},
        {"graphics_dialog_193_text",
         [] {
             static TextDialogData data;
             data.text = "1号机组 主蒸汽压力";
             data.transparent = true;
             data.font = songFont(24);
             // The face name is held twice, here and inside the font from songFont, and the two
             // are kept equal.
             data.faceName = "宋体";
             data.fontChosen = true;
             graphics::ui::CTextPropDlg d(data, services());
             return shown(d);
         }},
        {"graphics_tool_box", toolBox},
    };
    return scenes;
}

} // namespace dcs::render
