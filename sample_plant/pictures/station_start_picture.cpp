// The sample project's start picture of the operator stations and its "conf.txt".
#include "sample_plant/pictures/sample_pictures.h"

#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/command_buffers.h"
#include "graphics/model/data_object.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/text_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/recording_context.h"
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/pictures/picture_objects.h"

namespace dcs::sample {

using namespace graphics;
namespace code = graphics::type_code;

namespace {

constexpr Color kPlantBackground = Rgb(0, 40, 64);
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr int kStation = 1;
// Point kinds of the picture objects.
constexpr int kAnalogInput = 0, kAnalogOutput = 3, kDigitalInput = 4, kDigitalOutput = 5;
// Positions in the page's list of direct block kinds (manual/auto station, device drive) and of
// keypad kinds (manual/auto station output).
constexpr int kDirectAnms = 0, kDirectDevice = 4, kKeypadAnmsOutput = 0;

template <class T>
std::shared_ptr<T> Bound(DrawObjectList& list, int typeCode, const CRect& r, int kind, int number, const char* tag)
{
    auto o = Placed(std::make_shared<T>(), typeCode, list);
    o->shapeRect = o->position = r;
    o->backColour = kPlantBackground;
    o->station = kStation;
    o->pointKind = kind;
    o->pointNumber = number;
    o->pointName = tag;
    return o;
}

void Label(DrawObjectList& list, int x, int y, const std::string& text)
{
    auto t = std::make_shared<CText>(CRect{x, y, x + 16 * static_cast<int>(text.size()) / 3, y + 20}, text, x, y, 1,
                                     SongFont(18), "宋体", kWhite, kPlantBackground);
    Placed(t, code::CText, list);
    t->backColour = kPlantBackground;
}

void Value(DrawObjectList& list, int x, int y, int kind, int number, const char* tag, const char* format)
{
    auto d = Bound<CData>(list, code::CData, {x, y, x + 110, y + 24}, kind, number, tag);
    d->textOrigin = {x, y};
    d->font = SongFont(22);
    d->faceName = "宋体";
    d->valueFormat = format;
    d->textColour = kGreen;
    d->backgroundColour = Rgb(0, 0, 0);
    d->transparent = 0;
}

void OnOff(DrawObjectList& list, int x, int y, int kind, int number, const char* tag, const char* off, const char* on)
{
    auto s = Bound<CSwitch>(list, code::CSwitch, {x, y, x + 60, y + 22}, kind, number, tag);
    s->textOrigin = {x, y};
    s->font = SongFont(20);
    s->faceName = "宋体";
    s->text0 = off;
    s->text1 = on;
    s->text0Colour = kWhite;
    s->text1Colour = Rgb(0, 0, 0);
    s->background0 = Rgb(200, 0, 0);
    s->background1 = Rgb(0, 220, 0);
    s->transparent = 0;
}

// A button's operation on a control block of station 1: the kind of operation and the block's
// position in the page's list of that kind.
void OnBlock(ButtonPage1& p, int puType, const SampleBlock& block, int kindPosition)
{
    p.operation = operation::Pu;
    p.puType = puType;
    p.station = kStation;
    p.blockKind = kindPosition;
    p.blockNumber = block.sequence;
    p.page = block.page;
    p.pageBlock = block.pageBlock;
}

// A command button on a control block of station 1: the block command `command` ("MDS 1"), with
// the confirmation and the identity check when asked for.
void BlockButton(DrawObjectList& list, const CRect& r, const std::string& caption, const SampleBlock& block,
                 int kindPosition, const std::string& command, const std::string& confirmation = {},
                 bool identity = false)
{
    SheetButton(list, r, caption, [&](ButtonPage1& p) {
        OnBlock(p, pu_type::Direct, block, kindPosition);
        p.command = command;
        p.confirm = confirmation.empty() ? 0 : 1;
        p.prompt = confirmation.empty() ? std::string(" ") : confirmation;
        p.password = identity ? 1 : 0;
    });
}

// A held step of the manual/auto station ("MAO" of its output, "MSP" of its set value) with a
// confirmation: the press steps by `amplitude`, the release ends the step.
void StepButton(DrawObjectList& list, const CRect& r, const std::string& caption, const SampleBlock& block,
                const char* code, double amplitude, double speed, const std::string& confirmation)
{
    SheetButton(list, r, caption, [&](ButtonPage1& p) {
        OnBlock(p, pu_type::Direct, block, kDirectAnms);
        p.amplitude = amplitude;
        p.speed = speed;
        p.command = AnalogCommandText(code, amplitude, speed);
        p.confirm = 1;
        p.prompt = confirmation;
    });
}

// The trend of the feed-water pressure and the drum level, with its plot rectangle as the editor
// works it out when it draws the trend.
void Trend(DrawObjectList& list)
{
    auto trend = Bound<CNewRtCurve>(list, code::CNewRtCurve, {20, 300, 780, 500}, kAnalogInput, 1, "LAB10CP001");
    trend->penEnabled = {1, 1, 0, 0};
    trend->highestPen = 2;
    trend->pens[0] = {kStation, 1, kAnalogInput, "LAB10CP001"};
    trend->pens[1] = {kStation, 3, kAnalogInput, "HAD10CL001"};
    trend->penHighs = {25.0, 200.0, 1.0, 1.0};
    trend->penLows = {0.0, -200.0, 0.0, 0.0};
    trend->scaleHigh = 200.0;
    trend->scaleLow = -200.0;
    trend->chartBackground = Rgb(0, 0, 0);
    trend->pictureBackground = kPlantBackground;
    trend->labelColour = kWhite;
    RecordingContext measure;
    trend->Draw(measure);
}

} // namespace

DrawObjectList StationStartPicture()
{
    const SampleBlock valve = FindSampleBlock(kStation, runfile::TypeCode::ANMS);
    const SampleBlock pump = FindSampleBlock(kStation, runfile::TypeCode::DEVICE);
    DrawObjectList list;
    Label(list, 20, 16, "给水系统 一号站");
    Label(list, 20, 60, "给水泵出口压力 MPa");
    Value(list, 230, 58, kAnalogInput, 1, "LAB10CP001", "%6.2f");
    Label(list, 20, 100, "给水流量 t/h");
    Value(list, 230, 98, kAnalogInput, 2, "LAB10CF001", "%7.1f");
    Label(list, 20, 140, "汽包水位 mm");
    Value(list, 230, 138, kAnalogInput, 3, "HAD10CL001", "%6.1f");

    auto level = Bound<CBar>(list, code::CBar, {380, 56, 420, 196}, kAnalogInput, 3, "HAD10CL001");
    level->direction = bar_direction::Up;
    level->barColour = Rgb(0, 160, 255);
    level->backgroundColour = Rgb(40, 40, 40);
    level->maxFill = 100;
    level->maxValue = 200.0;
    level->minValue = -200.0;

    // The feed-water valve behind its manual/auto station: its command, the station's modes and
    // the keypad of its output in manual mode.
    Label(list, 20, 200, "给水调节阀指令 %");
    Value(list, 230, 198, kAnalogOutput, 41, "LAB10AA101", "%6.1f");
    BlockButton(list, {20, 240, 100, 272}, "手动", valve, kDirectAnms, "MDS 0");
    BlockButton(list, {110, 240, 190, 272}, "自动", valve, kDirectAnms, "MDS 1");
    SheetButton(list, {200, 240, 340, 272}, "调节阀手操",
                [&](ButtonPage1& p) { OnBlock(p, pu_type::Keypad, valve, kKeypadAnmsOutput); });
    StepButton(list, {350, 240, 440, 272}, "开大", valve, "MAO", 1.0, 2.0, "开大给水调节阀？");

    // The feed pump: running and its start and stop outputs, started (after the confirmation and
    // the identity check) and stopped through its drive.
    Label(list, 450, 60, "给水泵");
    OnOff(list, 540, 58, kDigitalInput, 51, "LAB10AP001XB01", "停止", "运行");
    Label(list, 450, 100, "启动指令");
    OnOff(list, 540, 98, kDigitalOutput, 61, "LAB10AP001XA01", "0", "1");
    Label(list, 450, 140, "停止指令");
    OnOff(list, 540, 138, kDigitalOutput, 62, "LAB10AP001XA02", "0", "1");
    BlockButton(list, {450, 180, 530, 212}, "启动", pump, kDirectDevice, "MDS 2", "启动给水泵？", true);
    BlockButton(list, {540, 180, 620, 212}, "停止", pump, kDirectDevice, "MDS 3");

    // The alarms' acknowledge and silence, a pop-up window.
    SheetButton(list, {450, 240, 530, 272}, "报警确认", [](ButtonPage1& p) {
        p.operation = operation::Mmi;
        p.mmiType = mmi::Acknowledge;
    });
    SheetButton(list, {540, 240, 620, 272}, "消音", [](ButtonPage1& p) {
        p.operation = operation::Mmi;
        p.mmiType = mmi::Silence;
    });
    SheetButton(list, {630, 240, 760, 272}, "图元窗口", [](ButtonPage1& p) {
        p.operation = operation::Mmi;
        p.mmiType = mmi::Window;
        p.windowFile = "pop.wnd";
        p.popupLeft = 500;
        p.popupTop = 300;
        p.windowWidth = kPopupWindowWidth;
        p.windowHeight = kPopupWindowHeight;
    });

    Trend(list);

    // The alarm list across the picture under the trend, five lines of its six columns.
    auto alarms = Placed(std::make_shared<CAlarm>(CRect{20, 510, 780, 590}), code::CAlarm, list);
    alarms->backColour = kPlantBackground;
    alarms->lineCount = 5;
    alarms->stationFilter = 0; // every station's alarms
    alarms->backgroundColour = Rgb(0, 0, 0);
    alarms->alarmColour = Rgb(255, 0, 0);
    alarms->recoveryColour = Rgb(0, 255, 0);
    return list;
}

DrawObjectList StationPopupWindow()
{
    const SampleBlock valve = FindSampleBlock(kStation, runfile::TypeCode::ANMS);
    DrawObjectList list;
    Placed(std::make_shared<CSolidRect>(CRect{40, 30, 260, 140}, Rgb(0, 0, 0), Rgb(0, 102, 204), 2),
           code::CSolidRect, list);
    StepButton(list, {90, 150, 210, 185}, "设定值增", valve, "MSP", 1.0, 1.0, "增加给水设定值？");
    return list;
}

void WriteStationStart(const std::filesystem::path& programFolder)
{
    const std::filesystem::path graph = programFolder / "Project" / "Graph";
    std::filesystem::create_directories(graph);
    PictureHeader header;
    header.marker = kMarkerStartUp;
    header.properties.backColour = kPlantBackground;
    header.properties.pictureName = "给水系统";
    const DrawObjectList start = StationStartPicture();
    const PictureExtent e = ComputeExtent(start);
    header.properties.width = e.width;
    header.properties.height = e.height;
    writeFileAtomic(graph / "start.grap", StorePicture(header, start));
    // Lines 1 (one picture), 5 (the picture folder) and 9 (the start picture) are read.
    writeFileAtomic(programFolder / "conf.txt",
                    utf8ToGbk("画面配置\r\n1\r\n\r\n\r\n图形目录\r\nProject\\Graph\r\n\r\n\r\n起始画面\r\n"
                              "start.grap\r\n\r\n"));
}

} // namespace dcs::sample
