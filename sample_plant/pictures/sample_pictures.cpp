// The sample project's pictures.
#include "sample_plant/pictures/sample_pictures.h"

#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "sample_plant/pictures/picture_objects.h"

#include <cmath>

namespace dcs::sample {

using namespace graphics;

namespace {

// Gives 2 * points vertices as fractions of the enclosing rectangle, tip and notch in turn,
// starting at the top centre. Star(5) steps by 36 degrees: vertex 0 is (0.5, 0.0), vertex 1 about
// (0.62, 0.34). The array doesn't carry its count, so the caller must pass 2 * points with it;
// entries past that stay zero.
VertexArray Star(int points)
{
    VertexArray v{};
    for (int i = 0; i < 2 * points && i < kMaxVertices; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        // Even vertices are tips that reach the rectangle's edge circle, odd ones the notches.
        const double r = i % 2 ? 0.2 : 0.5;
        v[static_cast<std::size_t>(i)] = {static_cast<float>(0.5 + r * std::cos(a)),
                                          static_cast<float>(0.5 + r * std::sin(a))};
    }
    return v;
}

// Five points as fractions, starting at the bottom left and alternating between bottom (1.0) and
// top (0.0). In the rectangle 380,320 to 600,420 they fall at x = 380, 435, 490, 545 and 600.
VertexArray Zigzag()
{
    VertexArray v{};
    const float xs[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 5; ++i)
        v[static_cast<std::size_t>(i)] = {xs[i], i % 2 ? 0.0f : 1.0f};
    return v;
}

// The rectangle is 100 x 20 whatever the text's length. The type code and index are still to be
// set, which the callers do through Placed.
std::shared_ptr<CText> Text(CPoint at, const std::string& text, Color colour)
{
    LogFont font;
    font.height = 20;
    font.weight = 400;
    font.faceName = "宋体";
    return std::make_shared<CText>(CRect{at.x, at.y, at.x + 100, at.y + 20}, text, at.x, at.y, 1, font, "宋体",
                                   colour, Rgb(255, 255, 255));
}

} // namespace

// The order of the calls fixes each object's index and its place in the list; AddDynamicObjects
// later continues from the end of it.
DrawObjectList EveryStaticShape()
{
    DrawObjectList list;
    const Color ink = Rgb(0, 0, 0), blue = Rgb(0, 102, 204), green = Rgb(0, 153, 102), red = Rgb(204, 0, 0);
    Placed(std::make_shared<CLine>(40, 40, 240, 40, ink, 3), type_code::CLine, list);
    // Placed returns the same object that it put in the list, so settings made afterwards reach
    // the picture too. The hatched, shaded and sector shapes below rely on this as well.
    auto dashed = Placed(std::make_shared<CLine>(40, 80, 240, 120, red, 1), type_code::CLine, list);
    dashed->dashed = 1;
    dashed->dashKind = 2;
    Placed(std::make_shared<CSolidRect>(CRect{280, 30, 400, 110}, ink, blue, 2), type_code::CSolidRect, list);
    Placed(std::make_shared<CHollowRect>(CRect{430, 30, 550, 110}, red, 2), type_code::CHollowRect, list);
    Placed(std::make_shared<CSolRoundRect>(CRect{580, 30, 700, 110}, 0.4f, ink, green, 1), type_code::CSolRoundRect,
           list);
    Placed(std::make_shared<CHolRoundRect>(CRect{730, 30, 850, 110}, 0.4f, blue, 2), type_code::CHolRoundRect, list);
    Placed(std::make_shared<CSolEllipse>(CRect{40, 160, 180, 260}, ink, Rgb(255, 204, 0), 1), type_code::CSolEllipse,
           list);
    Placed(std::make_shared<CHolEllipse>(CRect{210, 160, 350, 260}, green, 3), type_code::CHolEllipse, list);
    auto hatched = Placed(std::make_shared<CSolidRect>(CRect{380, 160, 500, 260}, ink, red, 1), type_code::CSolidRect,
                          list);
    hatched->hatchStyle = 2;
    auto shaded = Placed(std::make_shared<CSolEllipse>(CRect{530, 160, 670, 260}, ink, blue, 1), type_code::CSolEllipse,
                         list);
    shaded->fillMode = 1;
    shaded->fillStyle = 7;
    shaded->gradientSteps = 10;
    auto sector = Placed(std::make_shared<CSolSector>(CRect{700, 150, 860, 270}, ink, Rgb(160, 160, 160), 1),
                         type_code::CSolSector, list);
    sector->backColour = Rgb(0, 120, 200);
    auto outlineSector =
        Placed(std::make_shared<CHolSector>(CRect{880, 150, 980, 270}, red, 2), type_code::CHolSector, list);
    outlineSector->quadrant = 1;
    // The counts 10 and 12 are twice the arguments of Star; a smaller one would cut the outline
    // short, a larger one would add corners at (0, 0).
    Placed(std::make_shared<CSolPolygon>(CRect{40, 300, 180, 440}, Star(5), 10, ink, Rgb(255, 102, 0), 1),
           type_code::CSolPolygon, list);
    Placed(std::make_shared<CHolPolygon>(CRect{210, 300, 350, 440}, Star(6), 12, blue, 2), type_code::CHolPolygon, list);
    Placed(std::make_shared<CFoldLine>(CRect{380, 320, 600, 420}, Zigzag(), 5, green, 3), type_code::CFoldLine, list);
    Placed(Text({630, 320}, "静态图形", ink), type_code::CText, list);
    Placed(Text({630, 360}, "KR7700 画面", red), type_code::CText, list);
    // A group of a rectangle and an ellipse.
    DrawObjectList members{std::make_shared<CSolidRect>(CRect{40, 480, 160, 560}, ink, Rgb(153, 204, 255), 1),
                           std::make_shared<CSolEllipse>(CRect{170, 480, 250, 560}, ink, Rgb(255, 153, 153), 1)};
    // Members get their type codes directly because Placed would also append them to the picture's
    // list, where they would appear a second time beside the group. This has to precede the move
    // below, which gives the vector away.
    members[0]->typeCode = type_code::CSolidRect;
    members[1]->typeCode = type_code::CSolEllipse;
    auto group = std::make_shared<CGroup>();
    // The rectangle encloses both members: 40 to 250 across, from the rectangle's left edge to the
    // ellipse's right one.
    group->TakeMembers(std::move(members), CRect{40, 480, 250, 560}, Rgb(255, 255, 255));
    Placed(group, type_code::CGroup, list);
    // Set after Placed, which writes the captions of the kind's table row, if there is one, over
    // earlier ones.
    group->caption = group->caption2 = "组";
    return list;
}

// Builds a picture of any size by cycling through five kinds: rectangle, line, text, ellipse and
// group. A group counts as one object. `count` must not be negative, as the cast would turn it
// into a huge reservation.
DrawObjectList ManyObjects(int count)
{
    DrawObjectList list;
    list.reserve(static_cast<std::size_t>(count));
    const Color ink = Rgb(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        // A grid of 40 columns, 90 apart, and 12 rows, 80 apart. Object 125 lands in column 5, row
        // 3, at (460, 250). After 480 objects the rows start again, so object 480 lies exactly on
        // object 0; as 40 is a multiple of 5, it is also of the same kind.
        const int x = (i % 40) * 90 + 10, y = (i / 40) % 12 * 80 + 10;
        switch (i % 5) {
        case 0:
            Placed(std::make_shared<CSolidRect>(CRect{x, y, x + 60, y + 40}, ink, Rgb(0, 128, 255), 1),
                   type_code::CSolidRect, list);
            break;
        case 1:
            Placed(std::make_shared<CLine>(x, y, x + 70, y + 50, Rgb(200, 0, 0), 2), type_code::CLine, list);
            break;
        case 2:
            // The number in the text is the object's index in the list, which tells the texts
            // apart.
            Placed(Text({x, y}, "测点" + std::to_string(i), ink), type_code::CText, list);
            break;
        case 3:
            Placed(std::make_shared<CSolEllipse>(CRect{x, y, x + 60, y + 40}, ink, Rgb(0, 200, 100), 1),
                   type_code::CSolEllipse, list);
            break;
        default: {
            DrawObjectList members{std::make_shared<CHollowRect>(CRect{x, y, x + 30, y + 40}, ink, 1),
                                   std::make_shared<CSolEllipse>(CRect{x + 35, y, x + 70, y + 40}, ink, Rgb(255, 200, 0), 1)};
            auto group = std::make_shared<CGroup>();
            group->TakeMembers(std::move(members), CRect{x, y, x + 70, y + 40}, Rgb(255, 255, 255));
            Placed(group, type_code::CGroup, list);
            group->caption = group->caption2 = "组";
            break;
        }
        }
    }
    return list;
}

// Writes the main picture, its pop-up window and the text files beside them, then leaves the
// station's start files and the multi-picture layout to their own functions. Existing folders are
// accepted, so it can run again on the same program folder.
void WriteSamplePictures(const std::filesystem::path& programFolder)
{
    const std::filesystem::path graph = programFolder / "Project" / "Graph";
    // Creates the missing parents too; the writes to Project further down depend on it.
    std::filesystem::create_directories(graph);
    std::filesystem::create_directories(programFolder / "GraphLib");
    PictureHeader main;
    main.marker = kMarkerStartUp;
    main.properties.pictureName = "静态图形示例";
    DrawObjectList shapes = EveryStaticShape();
    // Continues the same list, so the first dynamic object gets index 18 after the 18 static ones,
    // 0 to 17. The background passed is the header's default, as nothing above sets it; a colour
    // chosen for the picture must be set before this call.
    AddDynamicObjects(shapes, main.properties.backColour);
    // Taken only once both sets of objects are in the list; computed earlier, the size would leave
    // out the dynamic ones.
    const PictureExtent e = ComputeExtent(shapes);
    main.properties.width = e.width;
    main.properties.height = e.height;
    writeFileAtomic(graph / "main.grap", StorePicture(main, shapes));

    PictureHeader pop;
    pop.marker = kMarkerStartUp;
    pop.properties.backColour = Rgb(192, 192, 192);
    pop.properties.level = 9;
    // Must match the file name the main picture is written under above.
    pop.properties.parentName = "main.grap";
    pop.properties.pictureName = "弹出窗口";
    // The window's size: an object made in the editor to open the window takes it from here.
    pop.properties.width = kPopupWindowWidth;
    pop.properties.height = kPopupWindowHeight;
    // The hot spot made in AddDynamicObjects opens the window by this file name, so a new name has
    // to be entered there too.
    writeFileAtomic(graph / "pop.wnd", StorePicture(pop, StationPopupWindow()));

    const std::string tips = "; 图形组态的提示，每行一条\r\n"
                             "用工具箱选择绘图工具，在画面上拖动鼠标即可画出图形。\r\n"
                             "按住Shift键画直线，直线成为水平或垂直；画矩形和椭圆，则成为正方形和圆。\r\n"
                             "多边形和折线：逐点单击，双击结束，最多40个顶点。\r\n"
                             "调色板上左键单击选前景色，右键单击选填充色，选中的图元随之变色。\r\n";
    // The tips hold Chinese text and are converted to GBK. The two files below are plain ASCII,
    // whose bytes are the same in GBK, so they are written as they stand.
    writeFileAtomic(graph / "tips.txt", utf8ToGbk(tips));
    writeFileAtomic(programFolder / "Project" / "tesklight.txt", std::string("main:G\r\npop:G\r\n"));
    // The operator stations' function keys: F2 the start picture, F3 the picture of every shape.
    writeFileAtomic(programFolder / "Project" / "keyboard.txt", std::string("F2:start.grap\r\nF3:main.grap\r\n"));
    WriteStationStart(programFolder);
    WritePelmonLayout(programFolder);
}

} // namespace dcs::sample
