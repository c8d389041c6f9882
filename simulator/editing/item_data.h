// The numbers the editing lists keep with their rows: the simulator list's signed index with its
// link mark, the DCS list's kind code, link mark and point number in one word, the point tree's
// item data with the test that tells a point's kind from its parent, the kind letters and texts,
// and the darkened colour of a selected row.
#pragma once

#include "simulator/messages/colour_legend.h"

#include <cstdint>
#include <optional>

namespace dcs::simulator {

// ---- DCS kinds --------------------------------------------------------------------------------

// Kind codes of the DCS list's rows.
enum DcsKindCode : int { kKindNone = 0, kKindAI = 1, kKindDI = 2, kKindRT = 3, kKindTC = 4, kKindAO = 5, kKindDO = 6 };

// 'a', 'd', 'r', 't', 'A', 'D' for the codes 1..6; 0 for any other code.
char dcsKindLetter(int code);
// The code of a kind letter; kKindNone for any other letter.
int dcsKindCode(char letter);
// "AI", "DI", "RT", "TC", "AO", "DO" by kind letter; empty for any other letter.
const char* dcsKindText(char letter);

// The DCS list's item data: kind code in bits 28..30, link mark in bit 27, the point number in
// the other bits (bit 31 and bits 0..26).
constexpr std::uint32_t kDcsKindShift = 28;
constexpr std::uint32_t kDcsLinkMarkBit = 1u << 27;
constexpr std::uint32_t kDcsNumberMask = 0x87FFFFFFu;

std::int32_t dcsItemData(int code, bool mark, std::int32_t number);
int dcsItemKindCode(std::int32_t data);
bool dcsItemMark(std::int32_t data);
std::int32_t dcsItemNumber(std::int32_t data);

// Type codes of the frame's DCS point search: 1 AO, 2 DO, 3 AI, 4 DI, 5 RT, 6 TC.
char locateTypeLetter(int typeCode);

// ---- simulator list ---------------------------------------------------------------------------

// The simulator list's item data: the index for an analog point, minus the index for a digital
// one, with a link mark added in the direction of the sign.
constexpr std::int32_t kSimWrittenMark = 100000000; // written by a DCS output
constexpr std::int32_t kSimFeedingMark = 200000000; // feeds DCS inputs

enum class SimMark { None, Written, Feeding };

std::int32_t simulatorItemData(char type, std::int32_t index, SimMark mark);
// The mark from the document's bookkeeping: feeding (output count above 0) is tested first.
SimMark simulatorMarkOf(std::int32_t hasInput, std::int32_t outputCount);

struct SimulatorItem {
    char type = 0; // 'A' or 'D'
    std::int32_t index = 0;
    SimMark mark = SimMark::None;
};
SimulatorItem decodeSimulatorItem(std::int32_t data);

// "PVA" / "PVD" for the relation list, by simulator type letter; empty for another letter.
const char* simulatorTypeText(char type);

// ---- point tree -------------------------------------------------------------------------------

// Item data of the tree: s a station's position 1..n in the station list, n the number of
// stations, k the kind 1..6 under the first top item and 0..5 under the second.
constexpr std::int32_t kTreeTopData = -1;
std::int32_t treeStationData(int s);
std::int32_t treeKindData(int s, int k);
std::int32_t treeTypeStationData(int n, int k, int s);

// The kind code (1..6) of a point from its parent's item data b: a kind item of the first top
// item, or a station item of the second; nothing for any other item.
std::optional<int> treeKindOfParent(std::int32_t b, int n);

// ---- colours ----------------------------------------------------------------------------------

// A selected row's fill: the largest of red, green and blue divided by 3, the other two by 4; a
// tie goes to red first, then green.
COLORREF DarkenColour(COLORREF colour);

} // namespace dcs::simulator
