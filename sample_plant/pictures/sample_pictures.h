// The sample project's pictures, built in code as the drawing tools would make them (type code,
// captions, index): one object of every static kind, a large picture of shapes, texts and groups,
// and the picture folder of the sample project with its tips and picture state file.
#pragma once

#include "graphics/model/object_list.h"

#include <filesystem>

namespace dcs::sample {

// A line, every filled and outline shape, a 3D shape, polygons, a polyline, texts in Chinese and a
// group, spread over 1000 x 600 units.
graphics::DrawObjectList EveryStaticShape();
// The dynamic objects of the picture of every shape, over the room the static shapes leave in
// 1000 x 600 units, on a picture of that background: numbers, a clock, a switch text, a button's
// colour link, a hot spot opening "pop.wnd", a bar, a pointer, shapes, a line and a polyline
// animated by the sample plant's points; drawn with the editor's tools and linked through their
// dialogs and the editor's apply steps.
void AddDynamicObjects(graphics::DrawObjectList& list, Color background);
// `count` objects in rows: shapes, lines, texts and groups of two shapes, in turn.
graphics::DrawObjectList ManyObjects(int count);

// "Project/Graph" below the program folder: "main.grap" (every static shape and the dynamic
// objects), "pop.wnd" (a pop-up window, its size in its header), "tips.txt", the picture state file "Project/tesklight.txt" and the operator stations'
// function keys "Project/keyboard.txt" (F2 "start.grap", F3 "main.grap"). Throws FileError.
void WriteSamplePictures(const std::filesystem::path& programFolder);

// The operator station's start picture of the sample plant: numeric displays of AI 1 to 3 and of
// the valve command AO 41, a bar of AI 3; the manual/auto station's "手动" and "自动" buttons and
// the keypad of its output and the held step "开大" of its output (with a confirmation); the feed pump's running DI 51 and start and stop outputs DO 61 and 62,
// its "启动" (with confirmation and identity check) and "停止" buttons on its drive; the alarm
// acknowledge and silence buttons, a button that opens the pop-up window "pop.wnd"; a trend of AI 1
// and 3, an alarm list and their labels.
graphics::DrawObjectList StationStartPicture();
// The pop-up window "pop.wnd" that the start picture's "图元窗口" opens: a filled rectangle and the
// held "MSP" step of the manual/auto station's set value, with a confirmation.
graphics::DrawObjectList StationPopupWindow();
// Its size in picture units, which its header states: what the editor's "..." takes for an object
// that opens it.
inline constexpr int kPopupWindowWidth = 300, kPopupWindowHeight = 200;
// "Project/Graph/start.grap" and the station's "conf.txt" (one picture, folder "Project\Graph").
void WriteStationStart(const std::filesystem::path& programFolder);

// "GraphLib" below the program folder: the background bitmaps of the seven standard operator
// faceplates ("<kind name>.bmp") and one library symbol, "水泵.dra". Throws FileError.
void WriteGraphLibrary(const std::filesystem::path& programFolder);

// The multi-picture station's auxiliary menu: buttons to the start picture and the shape picture.
graphics::DrawObjectList AuxiliaryMenuPicture();
// "Project/Graph/辅助菜单.grap" and "Project/InitShow.txt" (pictures 1000 x 600, the menu 1280 x 100
// at (0, 900), at most 6 pictures; start.grap, main.grap and the menu opened).
void WritePelmonLayout(const std::filesystem::path& programFolder);

} // namespace dcs::sample
