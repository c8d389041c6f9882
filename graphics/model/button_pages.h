// What the clickable objects' property pages show and give back: page 223 "基本属性" (what a click
// does: an operator-station action, a block command or a database write; the button's caption,
// font, face colour and confirmations) and page 225 "动态属性" (the button's face colour bound to a
// digital point); the sheets "热点属性" (page 223 alone, in hot-spot mode) and "按钮属性". Also the
// page's fixed lists and `UpdateControls`, the page's control states as a function of its members.
#pragma once

#include "platform/draw/draw_context.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace dcs::graphics {

// The page's radio "操作命令".
namespace operation {
inline constexpr int Mmi = 0, Pu = 1, Database = 2;
}
// The operator-station actions of list 1000, by position.
namespace mmi {
inline constexpr int Picture = 0, Window = 1, Program = 2, Silence = 3, Acknowledge = 4;
}
// The block operation types of list 1001.
namespace pu_type {
inline constexpr int Direct = 0, Keypad = 1;
}

// The face colour of a new button and of a page that opens.
inline constexpr Color kButtonGrey = 0xC0C0C0;

// Page 223 "基本属性" (CButtonProp1).
struct ButtonPage1 {
    int hotSpotMode = 0; // 1: the caption, font, confirmation, prompt and password controls are hidden
    int blockKind = 0;   // position in the block-kind list 1004
    int station = 0;     // list 1002
    std::string faceName;
    int windowHeight = 0, windowWidth = 0;
    std::string programPath;
    std::string windowPath;
    std::string windowFile;  // bare name
    std::string pictureFile; // bare name
    std::string buttonText;  // 1469
    int popupLeft = 0, popupTop = 0; // 1475, 1476
    int operation = operation::Mmi;  // 1461
    int page = 0, pageBlock = 0;     // 1478, 1479 (shown only)
    int blockNumber = 0;             // 1474
    std::string command;             // 1470 (shown only)
    int confirm = 0;                 // 1480, and 1492 of the database section
    std::string prompt;              // 1473, and 1477 of the database section
    int password = 0;                // 1483, and 1494 of the database section
    double amplitude = 0.0, speed = 0.0; // 1471, 1472
    std::string fileShown;           // 1484
    int electric = 0;                // 1485 "ELECTRIC方式"
    std::string dbCommand;           // 1497 (shown only)
    double dbAmplitude = 0.0, dbSpeed = 0.0; // 1495, 1496
    LogFont logFont;
    int mmiType = mmi::Picture;      // 1000
    int puType = pu_type::Direct;    // 1001
    int commandIndex = 0;            // 1003, or the database command 0 DAO, 1 EAO, 2 DDO
    int dbKind = 0;                  // 3 AO, 5 DO; 0 none chosen yet
    std::string dbPointName;
    int dbPointNumber = 0;
    Color back = kButtonGrey;        // "背景色.."
};

// Page 225 "动态属性" (CButtonProp2).
struct ButtonPage2 {
    int pointNumber = 0;
    int pointKind = 0;
    int station = 0;
    int packedStation = 0, packedBit = 0, packedKind = 0; // the inactive packed-point section
    std::string pointName;
    int packedBlock = 0;
    int binding = -1; // -1 none, 0 digital point "开关量", 1 packed point "打包点"
    Color digital0 = 0x000000FF, digital1 = 0x0000FF00;
    Color packed0 = 0x000000FF, packed1 = 0x0000FF00;
};

inline constexpr const char* kHotSpotSheetTitle = "热点属性";
inline constexpr const char* kButtonSheetTitle = "按钮属性";

// The sheet of a hot spot (page 223 alone) or of a button (both pages).
struct ButtonSheet {
    std::string title;
    bool withDynamicPage = false;
    ButtonPage1 basic;
    ButtonPage2 dynamic;
};

// The fixed lists of page 223.
std::span<const char* const> MmiActionList();
std::span<const char* const> PuTypeList();
std::span<const char* const> DirectKindList();
std::span<const char* const> KeypadKindList();
// The block commands of a direct block-kind position (a position outside the table: ANMS's).
struct BlockCommand {
    const char* text;
    const char* format; // "MAO %5.3f %5.3f" style: "MAO", "MSP" take amplitude and speed; else literal
};
std::span<const BlockCommand> CommandsOfKind(int position);
// The command string of command `index` of a kind (amplitude and speed for "MAO" and "MSP"); empty
// for an index outside the list.
std::string CommandStringOf(int kindPosition, int index, double amplitude, double speed);

// Control ids of page 223. Static labels without an id of their own get one here.
namespace c223 {
inline constexpr int Mmi = 1000, PuType = 1001, Station = 1002, Command = 1003, Kind = 1004, DbCommand = 1145,
                     Ao = 1160, Do = 1161, AmplitudeLabel = 1445, SpeedLabel = 1446, ButtonText = 1469,
                     CommandText = 1470, Amplitude = 1471, Speed = 1472, Prompt = 1473, BlockNumber = 1474,
                     PopupLeft = 1475, PopupTop = 1476, DbPrompt = 1477, Page = 1478, PageBlock = 1479,
                     Confirm = 1480, Font = 1481, Choose = 1482, Password = 1483, FileShown = 1484,
                     Electric = 1485, ButtonTextLabel = 1487, PromptLabel = 1488, BrowseAo = 1489,
                     BrowseDo = 1490, DbConfirm = 1492, DbPassword = 1494, DbAmplitude = 1495, DbSpeed = 1496,
                     DbCommandText = 1497, Background = 1498, Border = 1499,
                     // labels
                     PopupLabel = 2001, PopupLeftLabel = 2002, PopupTopLabel = 2003, CommandLabel = 2004,
                     DbPromptLabel = 2005;
} // namespace c223

struct ControlState {
    bool enabled = true;
    bool visible = true;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

// What UpdateControls gives the page: the state of every control it touches, the lists with their
// selections and the members it sets.
struct Page223Controls {
    std::map<int, ControlState> controls;
    std::vector<int> stations; // list 1002
    int stationSelection = -1;
    int station = 0;           // m_nStation after the update
    std::vector<std::string> kinds; // list 1004
    int kindSelection = -1;
    std::vector<std::string> commands; // list 1003 (empty for the keypad)
    int commandSelection = -1;
    std::vector<std::string> dbCommands; // list 1145
    int dbCommandSelection = -1;
    int dbKindRadio = 0; // 3 "AO", 5 "DO", 0 neither set
    int mmiSelection = 0;
};

// The control states of page 223 for its members, `stations` the process stations of the point
// database in list order (station 50 is left out of the page's list).
Page223Controls UpdateControls(const ButtonPage1& page, std::span<const int> stations);

// Page 225: 1469 and 1481 "点名..." only for a digital binding; 1000, 1002, 1003 and 1473 only for
// a packed one.
struct Page225Enabling {
    bool pointName = false;
    bool packed = false;
};
Page225Enabling UpdateEnabling(const ButtonPage2& page);

} // namespace dcs::graphics
