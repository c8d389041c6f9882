// The sample project's start picture of the operator station and its "conf.txt".
#include "tools/sample_pictures/sample_pictures.h"

#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/data_object.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/text_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/text/text.h"

namespace dcs::tools {

using namespace graphics;
namespace code = graphics::type_code;

namespace {

constexpr Color kPlantBackground = Rgb(0, 40, 64);
constexpr Color kWhite = Rgb(255, 255, 255);

LogFont Song(int height)
{
    LogFont f;
    f.height = height;
    f.weight = 400;
    f.charSet = 134;
    f.faceName = "宋体";
    return f;
}

// Creates an object, fills the fields that the bound types share and appends it to the list. The
// list and the caller share the object, so the caller sets the type's own fields afterwards.
// Objects without a point pass number 0 and an empty tag.
template <class T>
std::shared_ptr<T> Bound(DrawObjectList& list, int typeCode, const CRect& r, int kind, int number, const char* tag)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->shapeRect = o->position = r;
    o->backColour = kPlantBackground;
    o->station = 1;
    o->pointKind = kind;
    o->pointNumber = number;
    o->pointName = tag;
    // Taken before push_back, so the index equals the object's place in the list.
    o->index = static_cast<int>(list.size());
    list.push_back(o);
    return o;
}

void Label(DrawObjectList& list, int x, int y, const std::string& text)
{
    // The width comes from the UTF-8 byte count: a Chinese character has 3 bytes and gets 16
    // pixels, an ASCII character about 5. "给水泵" has 9 bytes, so 16 * 9 / 3 = 48 pixels, and at x =
    // 450 the box ends at 498.
    auto t = std::make_shared<CText>(CRect{x, y, x + 16 * static_cast<int>(text.size()) / 3, y + 20}, text, x, y, 1,
                                     Song(18), "宋体", kWhite, kPlantBackground);
    t->typeCode = code::CText;
    t->backColour = kPlantBackground;
    t->index = static_cast<int>(list.size());
    list.push_back(t);
}

// Adds a field of 110 by 24 pixels for a point of kind 0. The format is in printf style, so
// "%6.2f" shows 16.4 as " 16.40", padded to six characters.
void Value(DrawObjectList& list, int x, int y, int number, const char* tag, const char* format)
{
    auto d = Bound<CData>(list, code::CData, {x, y, x + 110, y + 24}, 0, number, tag);
    d->textOrigin = {x, y};
    d->font = Song(22);
    d->faceName = "宋体";
    d->valueFormat = format;
    d->textColour = Rgb(0, 255, 0);
    d->backgroundColour = Rgb(0, 0, 0);
    d->transparent = 0;
}

} // namespace

DrawObjectList StationStartPicture()
{
    DrawObjectList list;
    Label(list, 20, 16, "给水系统 一号站");
    Label(list, 20, 60, "给水泵出口压力 MPa");
    Value(list, 230, 58, 1, "LAB10CP001", "%6.2f");
    Label(list, 20, 100, "给水流量 t/h");
    Value(list, 230, 98, 2, "LAB10CF001", "%7.1f");
    Label(list, 20, 140, "汽包水位 mm");
    Value(list, 230, 138, 3, "HAD10CL001", "%6.1f");

    // Shows the same point as the value field beside it. On the scale from -200 to 200 a level of
    // 0 lies halfway, and -20 lies at 180 / 400 = 45 percent.
    auto level = Bound<CBar>(list, code::CBar, {380, 56, 420, 196}, 0, 3, "HAD10CL001");
    level->direction = bar_direction::Up;
    level->barColour = Rgb(0, 160, 255);
    level->backgroundColour = Rgb(40, 40, 40);
    level->maxFill = 100;
    level->maxValue = 200.0;
    level->minValue = -200.0;

    Label(list, 450, 60, "给水泵");
    // The fields ending in 0 and 1 are the looks of the two states: white 停止 on red for 0, black
    // 运行 on green for 1.
    auto pump = Bound<CSwitch>(list, code::CSwitch, {540, 58, 600, 80}, 4, 51, "LAB10AP001XB01");
    pump->textOrigin = {540, 58};
    pump->font = Song(20);
    pump->faceName = "宋体";
    pump->text0 = "停止";
    pump->text1 = "运行";
    pump->text0Colour = kWhite;
    pump->text1Colour = Rgb(0, 0, 0);
    pump->background0 = Rgb(200, 0, 0);
    pump->background1 = Rgb(0, 220, 0);
    pump->transparent = 0;

    // Bound serves only for geometry and common fields here; the button has no point of its own
    // and acts through actionKind and the keypad block.
    auto setPoint = Bound<CQVButton>(list, code::CQVButton, {450, 120, 600, 156}, 0, 0, "");
    setPoint->text = "调节阀手操";
    setPoint->faceName = "宋体";
    setPoint->actionKind = action::Keypad;
    setPoint->keypad = KeypadBlock{1, 1, 1, 0, 1};

    auto trend = Bound<CNewRtCurve>(list, code::CNewRtCurve, {20, 220, 420, 420}, 0, 1, "LAB10CP001");
    // Two of the four pens are in use. Another pen needs its flag, highestPen, its entry in pens
    // and its limits changed together.
    trend->penEnabled = {1, 1, 0, 0};
    trend->highestPen = 2;
    trend->pens[0] = {1, 1, 0, "LAB10CP001"};
    trend->pens[1] = {1, 3, 0, "HAD10CL001"};
    // Each pen has its own limits: the pressure runs from 0 to 25, the level from -200 to 200. The
    // last two pairs belong to pens that are switched off.
    trend->penHighs = {25.0, 200.0, 1.0, 1.0};
    trend->penLows = {0.0, -200.0, 0.0, 0.0};
    // The same range as the second pen, the drum level.
    trend->scaleHigh = 200.0;
    trend->scaleLow = -200.0;
    trend->chartBackground = Rgb(0, 0, 0);
    trend->pictureBackground = kPlantBackground;
    trend->labelColour = kWhite;

    auto alarms = Bound<CAlarm>(list, code::CAlarm, {440, 220, 980, 420}, 0, 0, "");
    alarms->backgroundColour = Rgb(0, 0, 0);
    alarms->alarmColour = Rgb(255, 0, 0);
    alarms->recoveryColour = Rgb(0, 255, 0);
    return list;
}

void WriteStationStart(const std::filesystem::path& programFolder)
{
    const std::filesystem::path graph = programFolder / "Project" / "Graph";
    // Also creates the program folder itself when it is missing, which the later write of conf.txt
    // relies on. Existing folders are no error.
    std::filesystem::create_directories(graph);
    PictureHeader header;
    header.marker = kMarkerStartUp;
    header.properties.backColour = kPlantBackground;
    header.properties.pictureName = "给水系统";
    const DrawObjectList start = StationStartPicture();
    // The size is computed from the finished list, so moving or adding objects needs no change
    // here. It has to be in the header before StorePicture runs.
    const PictureExtent e = ComputeExtent(start);
    header.properties.width = e.width;
    header.properties.height = e.height;
    writeFileAtomic(graph / "start.grap", StorePicture(header, start));
    // Lines 1 (one picture), 5 (the picture folder) and 9 (the start picture) are read.
    writeFileAtomic(programFolder / "conf.txt",
                    utf8ToGbk("画面配置\r\n1\r\n\r\n\r\n图形目录\r\nProject\\Graph\r\n\r\n\r\n起始画面\r\n"
                              "start.grap\r\n\r\n"));
}

} // namespace dcs::tools
