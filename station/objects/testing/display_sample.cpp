// The sample picture of the station's lines, texts, clocks and value displays.
#include "station/objects/testing/display_sample.h"

#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/objects/bar.h"
#include "station/objects/clock.h"
#include "station/objects/data.h"
#include "station/objects/fold_line.h"
#include "station/objects/line.h"
#include "station/objects/my_bitmap.h"
#include "station/objects/pointer.h"
#include "station/objects/severn_num_pipe.h"
#include "station/objects/switch.h"
#include "station/objects/text.h"

namespace dcs::station::test {

namespace {

namespace code = graphics::type_code;

// Builds one picture of value displays, digits, texts, a clock, switches, bars, lines, polylines
// and bitmaps, and supplies the point values that animate it. The small builders set the fields
// that objects of a class share; DisplaySamplePicture then adds what is special to each object and
// appends it to the list, with an object that lies on a gauge face appended after that face.
// Picture and values are tied by point numbers alone: SetDisplaySampleTick changes the fixture and
// leaves the picture as it is, so one picture can serve a run of ticks.
constexpr Color kWhite = Rgb(255, 255, 255);
// Paired by index with five rising limits, so blue belongs to the lowest limit and red to the
// highest.
const std::array<Color, 5> kBandColours{Rgb(0, 120, 255), Rgb(0, 200, 255), Rgb(0, 200, 0), Rgb(255, 200, 0),
                                        Rgb(255, 40, 40)};

// Kind 4 gives the name "DI_n" and any other kind "AI_n". An object made with the defaults still
// carries kind 0, number 1 and the name "AI_1" of station 1, so a caller that wants another
// binding has to overwrite these fields.
template <class T>
std::shared_ptr<T> make(int typeCode, int pointKind = 0, int pointNumber = 1)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->backColour = kSampleBackground;
    o->station = 1;
    o->pointKind = pointKind;
    o->pointNumber = pointNumber;
    o->pointName = (pointKind == 4 ? "DI_" : "AI_") + std::to_string(pointNumber);
    return o;
}

LogFont font(const char* face, int height, int escapement = 0)
{
    LogFont f;
    f.height = height;
    f.weight = 400;
    f.charSet = 134;
    f.escapement = f.orientation = escapement;
    f.faceName = face;
    return f;
}

std::shared_ptr<CData> data(int x, int y, int number, const char* format)
{
    auto d = make<CData>(code::CData, 0, number);
    d->textOrigin = {x, y};
    // A fixed 10 x 10 box at the text's origin, not the measured size of the text; the text may
    // well be wider than this.
    d->shapeRect = d->position = {x, y, x + 10, y + 10};
    d->font = font("宋体", 20);
    d->faceName = "宋体";
    d->valueFormat = format;
    d->textColour = kWhite;
    d->backgroundColour = Rgb(0, 0, 0);
    d->transparent = 0;
    return d;
}

std::shared_ptr<CBar> bar(const CRect& r, int direction, int number)
{
    auto b = make<CBar>(code::CBar, 0, number);
    b->shapeRect = b->position = r;
    b->direction = direction;
    b->barColour = Rgb(0, 180, 0);
    b->backgroundColour = Rgb(230, 230, 230);
    b->maxFill = 100;
    // The scale runs from 0 to 100, while the sample's AI 1 is 15 + 20 * tick: it stays on the
    // scale up to tick 4 (95) and passes the maximum at tick 5 (115).
    b->maxValue = 100.0;
    b->minValue = 0.0;
    return b;
}

std::shared_ptr<CMyBitmap> gauge(const CRect& r)
{
    auto b = make<CMyBitmap>(code::CMyBitmap);
    b->shapeRect = b->position = b->baseRect = r;
    b->fileName = "gauge.bmp";
    // The face is made at the size of the rectangle, so {480, 270, 520, 300} gets an image of 40 x
    // 30 and its rim stays 2 pixels wide at one pixel per unit.
    b->TakeImage(GaugeFaceBitmap(r.right - r.left, r.bottom - r.top));
    return b;
}

} // namespace

Bytes GaugeFaceBitmap(int width, int height)
{
    // Rows of a BMP file are padded to a multiple of four bytes: a width of 30 needs 90 bytes of
    // colour and gets a row of 92.
    const int row = (width * 3 + 3) / 4 * 4;
    // The pixels start after 54 bytes, the 14-byte file header and the 40-byte info header; a
    // 24-bit image needs no palette between them.
    const auto size = static_cast<std::uint32_t>(54 + row * height);
    // Starting from zeros matters: header fields not set below, compression among them, must read
    // as 0, and so do the padding bytes of each row.
    Bytes b(size, 0);
    // Stores the number low byte first, as the format demands: 54 becomes 36 00 00 00 in
    // hexadecimal.
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + std::size_t(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A positive height means that rows are stored from the bottom up, so y = 0 in the loop below
    // is the lowest row of the picture.
    put32(22, static_cast<std::uint32_t>(height));
    // Planes and bits per pixel are 16-bit fields; both values fit the low byte, and the high byte
    // stays 0 from the fill.
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool rim = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            // Integer arithmetic that cannot overflow a byte: with a height of 100, row 50 gets
            // 170 + 30 = 200, and no row reaches 230. As rows run upwards, the face grows lighter
            // towards its top.
            const auto shade = static_cast<std::uint8_t>(rim ? 90 : 170 + 60 * y / height);
            const std::size_t at = 54 + std::size_t(y) * std::size_t(row) + std::size_t(x) * 3;
            b[at] = shade;                                     // blue
            b[at + 1] = shade;                                 // green
            b[at + 2] = static_cast<std::uint8_t>(rim ? 90 : 235); // red
        }
    return b;
}

void WriteDisplaySampleLibrary(const std::filesystem::path& programFolder)
{
    // The folder has to exist before the file is written; create_directories accepts one that is
    // already there, so the call can be repeated.
    std::filesystem::create_directories(programFolder / "GraphLib");
    writeFileAtomic(programFolder / "GraphLib" / "gauge.bmp", GaugeFaceBitmap(160, 100));
}

// Each call makes new objects, so a test may alter its picture without touching another's.
// Coordinates are picture units within 720 x 420, and moving objects are placed so that they stay
// inside over the values 0 to 100.
graphics::DrawObjectList DisplaySamplePicture()
{
    graphics::DrawObjectList list;

    // Numeric displays: AI 1 with its unit and text bands, AI 2 of the off-line station 2 (its
    // name), AI 3 in an exponent format.
    auto pressure = data(20, 20, 1, "%6.2f");
    pressure->showUnit = 1;
    pressure->unit = "MPa";
    pressure->textBands.on = 1;
    pressure->textBands.limits = {20, 40, 60, 80, 100};
    pressure->textBands.colours = kBandColours;
    list.push_back(pressure);
    auto offline = data(20, 50, 2, "%5.1f");
    // Replaces the station 1 that make set. The name stays "AI_2", which is the text to expect
    // while the station is off line.
    offline->station = 2;
    list.push_back(offline);
    // The literal text is part of the format: by printf's rules the value 5 of tick 0 reads "流量
    // 5.00e+00".
    auto exponent = data(20, 80, 3, "流量 %.2e");
    exponent->backgroundBands.on = 1;
    exponent->backgroundBands.limits = {10, 20, 30, 40, 50};
    exponent->backgroundBands.colours = {Rgb(0, 0, 80), Rgb(0, 60, 0), Rgb(80, 80, 0), Rgb(100, 0, 0), Rgb(140, 0, 0)};
    list.push_back(exponent);

    // Seven-segment digits of AI 4: hundreds to hundredths.
    for (int p = 3; p <= 7; ++p) {
        auto digit = make<CSevernNumPipe>(code::CSevernNumPipe, 0, 4);
        // Digits are 30 wide and 34 apart, and the two after the decimal point stand 8 further
        // right. Position 5 (units) starts at 308 and position 6 (tenths) at 350, which leaves a
        // gap of 12 instead of 4.
        const int x = 240 + (p - 3) * 34 + (p >= 6 ? 8 : 0);
        digit->shapeRect = digit->position = {x, 20, x + 30, 76};
        digit->backgroundColour = Rgb(20, 20, 20);
        digit->litColour = Rgb(255, 40, 40);
        digit->unlitColour = Rgb(60, 30, 30);
        digit->digitPosition = p;
        list.push_back(digit);
    }

    // Texts: across and down the picture.
    auto title = make<CText>(code::CText);
    title->shapeRect = title->position = {440, 20, 700, 44};
    title->text = "锅炉汽包压力";
    title->fontChosen = 1;
    title->font = font("宋体", 24);
    title->faceName = "宋体";
    title->textColour = Rgb(255, 255, 0);
    list.push_back(title);
    auto down = make<CText>(code::CText);
    down->shapeRect = down->position = {680, 60, 700, 200};
    down->text = "给水泵出口";
    down->fontChosen = 1;
    // The escapement makes the text run downwards, which is why the rectangle is narrow and tall:
    // 20 wide, as the font is high, and 140 long.
    down->font = font("宋体", 20, graphics::kDownwardEscapement);
    down->faceName = "宋体";
    down->textColour = kWhite;
    down->backgroundColour = Rgb(0, 0, 120);
    down->transparent = 0;
    list.push_back(down);

    // A clock and two switches (DI 1; bit 1 of the device block).
    auto clock = make<CClock>(code::CClock);
    clock->shapeRect = clock->position = {440, 60, 640, 84};
    clock->format = "%Y-%m-%d %H:%M:%S";
    clock->font = font("Arial", 18);
    clock->faceName = "Arial";
    clock->secondColour = Rgb(0, 255, 255);
    clock->transparent = 1;
    // A fixed count instead of the machine's time, so that pictures made at different moments
    // start out alike.
    clock->time.seconds = 1700000000;
    list.push_back(clock);
    auto pump = make<CSwitch>(code::CSwitch, 4, 1);
    pump->textOrigin = {440, 100};
    pump->shapeRect = pump->position = {440, 100, 500, 122};
    pump->font = font("宋体", 20);
    pump->faceName = "宋体";
    pump->text0 = "停止";
    pump->text1 = "运行";
    pump->text0Colour = Rgb(255, 255, 255);
    pump->text1Colour = Rgb(0, 0, 0);
    pump->background0 = Rgb(200, 0, 0);
    pump->background1 = Rgb(0, 220, 0);
    pump->transparent = 0;
    list.push_back(pump);
    auto valve = make<CSwitch>(code::CSwitch);
    valve->textOrigin = {540, 100};
    valve->shapeRect = valve->position = {540, 100, 600, 122};
    valve->font = font("宋体", 20);
    valve->faceName = "宋体";
    valve->text0 = "阀关";
    valve->text1 = "阀开";
    valve->text0Colour = Rgb(255, 120, 120);
    valve->text1Colour = Rgb(120, 255, 120);
    valve->transparent = 1;
    // This switch takes its state from a bit of a packed word, so the kind and number that make
    // filled in by default do not describe its source; station, block and bit below do.
    valve->connectionKind = graphics::switch_link::PackedPoint;
    valve->packedStation = kDeviceBlockStation;
    valve->packedBlock = kDeviceBlock;
    // Bit 1 has the mask 0x2, the value that SetDisplaySampleTick stores on odd ticks.
    valve->packedBit = 1;
    valve->pointName = "7-1";
    list.push_back(valve);

    // Bars in the four directions (the downward one as the editor shows it), banded upward one.
    auto up = bar({20, 140, 50, 300}, graphics::bar_direction::Up, 1);
    up->bands.on = 1;
    up->bands.limits = {20, 40, 60, 80, 100};
    up->bands.colours = kBandColours;
    list.push_back(up);
    list.push_back(bar({120, 140, 280, 164}, graphics::bar_direction::Right, 2));
    list.push_back(bar({120, 180, 144, 300}, graphics::bar_direction::Down, 3));
    list.push_back(bar({160, 190, 280, 214}, graphics::bar_direction::Left, 4));

    // A pointer beside the upward bar, pointing right and travelling up its height.
    auto pointer = make<CPointer>(code::CPointer, 0, 1);
    // Centred on y = 300, the bottom edge of the upward bar, so that the pointer at rest marks the
    // bar's zero.
    pointer->shapeRect = pointer->position = {56, 294, 68, 306};
    pointer->direction = graphics::pointer_direction::Right;
    pointer->travelAxis = graphics::pointer_axis::Up;
    // Equal to the bar's height (140 to 300), and both follow AI 1 over 100: at 50 the pointer
    // should be 80 units up, at y = 220. Change the bar and this has to change with it.
    pointer->travel = 160;
    pointer->maxValue = 100.0;
    pointer->colour = Rgb(255, 220, 0);
    list.push_back(pointer);

    // A needle over a gauge face: AI 2 turns it from left (0) to right (100).
    list.push_back(gauge({300, 140, 460, 240}));
    auto needle = make<CLine>(code::CLine, 0, 2);
    needle->position = {320, 229, 380, 235};
    needle->start = {320, 232};
    // The end lies at the middle of the gauge face, which spans x = 300 to 460.
    needle->end = {380, 232};
    needle->direction = 0;
    needle->lineWidth = 3;
    needle->lineColours = {Rgb(200, 0, 0), 0, 0};
    needle->rotationBlock = true;
    needle->rotate = 1;
    needle->rotationLow = 0;
    needle->rotationHigh = 100;
    needle->startAngle = 0;
    // 180 degrees over the values 0 to 100 is 1.8 degrees a unit, so AI 2 at 25 (tick 1) stands
    // for 45 degrees.
    needle->endAngle = 180;
    // The base points repeat start and end; if the needle is placed elsewhere, both pairs have to
    // move together.
    needle->baseStart = {320, 232};
    needle->baseEnd = {380, 232};
    list.push_back(needle);

    // A dashed static line and a line banded by AI 3.
    auto dashed = make<CLine>(code::CLine);
    dashed->position = {20, 317, 300, 323};
    dashed->direction = 0;
    dashed->dashed = 1;
    dashed->dashKind = 0;
    dashed->lineColours = {kWhite, 0, 0};
    list.push_back(dashed);
    auto banded = make<CLine>(code::CLine, 0, 3);
    banded->position = {20, 330, 300, 360};
    banded->direction = 2;
    banded->lineWidth = 4;
    banded->colourLinkOn = 1;
    banded->rangeColours = kBandColours;
    // Limits chosen against AI 3, which is 5 + 10 * tick: 5, 15, 25, 35 and 45 fall into a new
    // band on each of the first five ticks.
    banded->rangeValues = {10, 20, 30, 40, 50};
    list.push_back(banded);

    // Polylines: banded by AI 4 and moving right with AI 2.
    auto zigzag = make<CFoldLine>(code::CFoldLine, 0, 4);
    zigzag->shapeRect = zigzag->position = zigzag->moveOrigin = {480, 140, 680, 200};
    zigzag->vertexCount = 5;
    // Vertices are fractions of the rectangle: (0.25, 0) in {480, 140, 680, 200} is the point
    // (530, 140).
    zigzag->vertices[0] = {0.0f, 1.0f};
    zigzag->vertices[1] = {0.25f, 0.0f};
    zigzag->vertices[2] = {0.5f, 1.0f};
    zigzag->vertices[3] = {0.75f, 0.0f};
    zigzag->vertices[4] = {1.0f, 1.0f};
    zigzag->lineWidth = 3;
    zigzag->colourLinkOn = 1;
    zigzag->rangeColours = kBandColours;
    zigzag->rangeValues = {20, 40, 60, 80, 100};
    list.push_back(zigzag);
    auto arrow = make<CFoldLine>(code::CFoldLine, 0, 2);
    arrow->shapeRect = arrow->position = arrow->moveOrigin = {480, 220, 520, 250};
    arrow->vertexCount = 3;
    arrow->vertices[0] = {0.0f, 0.0f};
    arrow->vertices[1] = {1.0f, 0.5f};
    arrow->vertices[2] = {0.0f, 1.0f};
    arrow->lineWidth = 3;
    arrow->lineColour = Rgb(255, 140, 0);
    arrow->moveOn = 1;
    arrow->moveLow = 0.0;
    arrow->moveHigh = 100.0;
    // 160 units over 0 to 100: AI 2 at 25 shifts the arrow by 40, and at 100 its right edge
    // reaches 680, still inside the picture.
    arrow->moveDistance = 160;
    arrow->moveDirection = 0;
    list.push_back(arrow);

    // Bitmaps: one moving down with AI 2, one blinking while DI 3 is 1, a transparent display on it.
    auto moving = gauge({480, 270, 520, 300});
    moving->linkKind = graphics::bitmap_link::Analog;
    moving->pointNumber = 2;
    moving->moveFlag = 1;
    moving->moveMaximum = 100.0;
    // One unit of travel per unit of value: at 100 the bitmap's lower edge goes from 300 to 400,
    // above the picture's bottom at 420.
    moving->moveDistance = 100;
    moving->moveDirection = 3;
    list.push_back(moving);
    auto blinking = gauge({560, 270, 700, 330});
    blinking->linkKind = graphics::bitmap_link::Digital;
    blinking->pointKind = 4;
    blinking->pointNumber = 3;
    blinking->blink = 1;
    blinking->digitalBlinkCondition = 1;
    list.push_back(blinking);
    // Unlike the off-line display, this one keeps station 1, so it has a live value of AI 2 to
    // show; "%%" prints a percent sign.
    auto onBitmap = data(320, 150, 2, "%5.1f%%");
    onBitmap->transparent = 1;
    onBitmap->textColour = Rgb(0, 0, 160);
    list.push_back(onBitmap);
    return list;
}

// Call it for every tick before drawing. SetSampleTick has to run first, because it writes the
// device word too and would undo the word set here.
void SetDisplaySampleTick(PointFixture& points, int tick)
{
    SetSampleTick(points, tick);
    points.tables->statusRecords[1].online = 1;
    points.tables->statusRecords[2].online = 0;
    // Bit 1 changes on every tick this way; with the plain tick number, as SetSampleTick stores
    // it, it would change on every second one.
    points.SetDeviceWord(tick % 2 ? 0x2 : 0);
}

} // namespace dcs::station::test
