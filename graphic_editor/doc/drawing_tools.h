// The editor's drawing tools as data: the tool codes, the commands that choose them with their
// texts and side effects, and the creation table: for each object kind its class, kind name, how the
// mouse places it, and which of the common creation steps it takes. The kinds whose classes come
// with the dynamic objects have their rows here; their constructors are plugged in with
// RegisterCreator.
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/vertex_table.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace dcs::graphics {

namespace tool {
inline constexpr int kSelect = 0;
inline constexpr int kLine = 1;
inline constexpr int kSolidRect = 2;
inline constexpr int kHollowRect = 3;
inline constexpr int kSolRoundRect = 4;
inline constexpr int kHolRoundRect = 5;
inline constexpr int kSolEllipse = 6;
inline constexpr int kHolEllipse = 7;
inline constexpr int kSolSector = 8;
inline constexpr int kHolSector = 9;
inline constexpr int kSolPolygon = 10;
inline constexpr int kHolPolygon = 11;
inline constexpr int kFoldLine = 12;
inline constexpr int kText = 13;
inline constexpr int kClock = 14;
inline constexpr int kData = 15;
inline constexpr int kBar = 16;
inline constexpr int kTrendCurve = 17;
inline constexpr int kHistoryCurve = 18; // makes no object
inline constexpr int kXYCurve = 19;
inline constexpr int kButton = 20;
inline constexpr int kAlarm = 21;
inline constexpr int kAreaSelect = 23;
inline constexpr int kHotSpot = 25;
inline constexpr int kSwitch = 26;
inline constexpr int kPointer = 27;
inline constexpr int kBitmap = 28; // no tool: the insert-bitmap command
inline constexpr int kPopup = 40;
inline constexpr int kSevenSegment = 50; // makes no object
} // namespace tool

// What choosing a tool does besides setting the tool code.
enum class ToolEffect {
    None,
    HideCaret,          // the select tool
    SolidLine,          // the line tool: the next line is solid
    SolidFill,          // filled rectangle, ellipse, sector: solid fill
    CornerDialog,       // rounded rectangles: the corner ratio is asked
    SolidFillVertices,  // filled polygon: solid fill, no vertices yet
    NoVertices,         // outline polygon, polyline
    StartText,          // text colour from the foreground, no typed text
    DataFormat,         // number format "%5.4f"
    ButtonSeeds,        // the button tool takes the last opened picture's level and texts
};

struct ToolCommand {
    int command;
    const char* text; // menu or tool box text ("prompt\ntip" where the resources have both)
    int tool;
    ToolEffect effect;
};
std::span<const ToolCommand> ToolCommands();
const ToolCommand* FindToolCommand(int command);

// How the mouse places an object of a kind.
enum class Placement {
    Line,            // from the press to the release point; cancelled when moved less than 3 both ways
    SquareRect,      // the dragged rectangle, cancelled when small; Shift makes a square
    Rect,            // the dragged rectangle, cancelled when small
    NonEmptyRect,    // the dragged rectangle; nothing when it has no width or no height
    RectOrDefault,   // the dragged rectangle, or the default size from the press point when small
    RectOrClickSize, // the dragged rectangle; a release at the press point gives the default size
    AlarmRect,       // from the press point down to the release y; cancelled when small
    AtRelease,       // at the release point, as large as its text
    Vertices,        // vertices clicked one by one, closed by a double click
    Inserted,        // put in by a command, not by the mouse
    Text,            // typed text placed by a press and made by the next
};

struct CreationRow {
    int code;
    const char* className;
    const char* kindName;
    Placement placement;
    int small = 0;           // "small": moved less than this in x or in y
    CPoint defaultSize{0, 0};
    bool capturesMouse = false;
    bool ownerView = true;   // the object gets the view
    bool background = false; // the object takes the picture's background colour
    bool recordsUndo = true;
    bool invalidates = false;
};
std::span<const CreationRow> CreationTable();
const CreationRow* FindCreationRow(int code);

// The view's drawing attributes that new objects take.
struct DrawingAttributes {
    Color foreColor = 0;
    Color fillColor = 0xFFFFFF;
    int penWidth = 1;
    int dashed = 0;
    int dashStyle = 0;
    int fillPattern = 0; // 0 solid fill, 1 by fillKind
    int fillKind = 0;    // 0-5 hatches, 6 transparent, 7 gradient
    int hatchStyle = 0;
    int gradientSteps = 5;
    int gradientDirection = 0;
    float cornerRatio = 0.5f;
    int fontChosen = 0;
    LogFont logFont;
    std::string faceName;
    Color backColor = 0xFFFFFF;
    std::string numberFormat;
    std::string auxText;
    std::array<int, 2> barSettings{0, 0};
};

// What a kind's constructor is given.
struct CreationInput {
    const DrawingAttributes& attributes;
    CRect rect;           // the placed rectangle (normalised)
    CPoint press;
    CPoint release;
    int quadrant = 0;     // sectors: 1 right and down, 2 left and up, 3 right and up, 4 left and down
    const VertexArray* vertices = nullptr;
    int vertexCount = 0;
    std::string text{};   // the text tool's typed text
    CPoint textOrigin{};
    DrawContext* measure = nullptr; // measures texts in the view's logical units
    std::string fileName{}; // the bitmap's bare file name
};
using Creator = std::function<std::unique_ptr<CDraw>(const CreationInput&)>;

// The constructor of a kind; null while its class is not there.
const Creator& CreatorOf(int code);
// Plugs in a kind's constructor (the dynamic objects register theirs).
void RegisterCreator(int code, Creator creator);

// The rectangle a drag places for a kind (press to release, normalised), or nothing when the kind's
// rule cancels it. Kinds placed at the release point get the release point as an empty rectangle;
// the alarm window gets its left, top and bottom (its width comes from its constructor).
std::optional<CRect> PlacedRect(const CreationRow& row, CPoint press, CPoint release, bool shiftOnly);
// The line's end point after the Shift rule: vertical when atan(height / width) is at least
// 0.78539815, otherwise horizontal.
CPoint ShiftLineEnd(CPoint start, CPoint end);
// The sector quadrant of a drag.
int DragQuadrant(CPoint press, CPoint release);

// The font of new texts, clocks, data and switches: the chosen font, or Arial 20 units high of
// normal weight, ANSI character set and the swiss family.
LogFont CreationFont(const DrawingAttributes& attributes);

} // namespace dcs::graphics
