// The item data of the editing lists and the darkened selection colour.
#include "simulator/editing/item_data.h"

#include <array>
#include <cstdlib>

namespace dcs::simulator {

namespace {

// Packs what a list row stands for into one signed 32-bit number and unpacks it again, so an
// encoder and its decoder have to change together. DCS rows use bit fields, simulator rows use the
// sign plus decimal offsets, and tree items use negative ranges whose bounds depend on the number
// of stations. The kind codes index both tables here, with slot 0 for no kind.
constexpr std::array<char, 7> kLetters = {0, 'a', 'd', 'r', 't', 'A', 'D'};
constexpr std::array<const char*, 7> kTexts = {"", "AI", "DI", "RT", "TC", "AO", "DO"};

} // namespace

char dcsKindLetter(int code) { return code >= kKindAI && code <= kKindDO ? kLetters[static_cast<std::size_t>(code)] : 0; }

int dcsKindCode(char letter)
{
    for (int code = kKindAI; code <= kKindDO; ++code)
        if (letter != 0 && kLetters[static_cast<std::size_t>(code)] == letter)
            return code;
    return kKindNone;
}

const char* dcsKindText(char letter) { return kTexts[static_cast<std::size_t>(dcsKindCode(letter))]; }

std::int32_t dcsItemData(int code, bool mark, std::int32_t number)
{
    // Code 2 with the mark and number 5 gives 0x20000000 | 0x08000000 | 5 = 0x28000005. A number
    // that uses any of bits 27..30 loses them here and does not come back from dcsItemNumber.
    const std::uint32_t word = (static_cast<std::uint32_t>(code & 7) << kDcsKindShift) | (mark ? kDcsLinkMarkBit : 0u) |
                               (static_cast<std::uint32_t>(number) & kDcsNumberMask);
    return static_cast<std::int32_t>(word);
}

int dcsItemKindCode(std::int32_t data) { return static_cast<int>((static_cast<std::uint32_t>(data) >> kDcsKindShift) & 7u); }

bool dcsItemMark(std::int32_t data) { return (static_cast<std::uint32_t>(data) & kDcsLinkMarkBit) != 0; }

std::int32_t dcsItemNumber(std::int32_t data)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(data) & kDcsNumberMask);
}

char locateTypeLetter(int typeCode)
{
    // The order differs from DcsKindCode: 1 is 'A' here but 'a' there, so the two sets of codes
    // cannot be exchanged.
    switch (typeCode) {
    case 1: return 'A';
    case 2: return 'D';
    case 3: return 'a';
    case 4: return 'd';
    case 5: return 'r';
    case 6: return 't';
    default: return 0;
    }
}

std::int32_t simulatorItemData(char type, std::int32_t index, SimMark mark)
{
    const std::int32_t magnitude =
        index + (mark == SimMark::Written ? kSimWrittenMark : mark == SimMark::Feeding ? kSimFeedingMark : 0);
    return type == 'A' ? magnitude : -magnitude;
}

SimMark simulatorMarkOf(std::int32_t hasInput, std::int32_t outputCount)
{
    if (outputCount > 0)
        return SimMark::Feeding;
    return hasInput == 1 ? SimMark::Written : SimMark::None;
}

SimulatorItem decodeSimulatorItem(std::int32_t data)
{
    SimulatorItem item;
    item.type = data >= 0 ? 'A' : 'D';
    std::int32_t magnitude = data >= 0 ? data : -data;
    // The larger mark is tested first because it would also pass the test for the smaller one. A
    // digital point 7 that feeds inputs arrives as -200000007 and leaves as type 'D', index 7.
    if (magnitude >= kSimFeedingMark) {
        item.mark = SimMark::Feeding;
        magnitude -= kSimFeedingMark;
    } else if (magnitude >= kSimWrittenMark) {
        item.mark = SimMark::Written;
        magnitude -= kSimWrittenMark;
    }
    item.index = magnitude;
    return item;
}

const char* simulatorTypeText(char type) { return type == 'A' ? "PVA" : type == 'D' ? "PVD" : ""; }

std::int32_t treeStationData(int s) { return -(10 + s); }

std::int32_t treeKindData(int s, int k) { return -(100 + 10 * s + k); }

std::int32_t treeTypeStationData(int n, int k, int s) { return -(107 + 10 * n + k * n + s); }

std::optional<int> treeKindOfParent(std::int32_t b, int n)
{
    const std::int64_t limit = -(10LL * n + 106);
    // With n = 3 the limit is -136. Station 2 with kind 5 has -(100 + 20 + 5) = -125, and 125 % 10
    // gives the 5 back.
    if (b >= limit && b < -110) {
        const int k = static_cast<int>((-static_cast<std::int64_t>(b)) % 10);
        return k >= kKindAI && k <= kKindDO ? std::optional<int>(k) : std::nullopt;
    }
    // With n = 3, k = 2 and s = 3 the data is -146, and (146 - 108 - 30) / 3 = 2, so the kind code
    // is 3.
    if (b < limit && n > 0) {
        // -(107 + 10n + k n + s) with s in 1..n: k = (-b - 108 - 10n) / n.
        const std::int64_t k = (-static_cast<std::int64_t>(b) - 108 - 10LL * n) / n;
        if (k >= 0 && k <= 5)
            return static_cast<int>(k) + 1;
    }
    return std::nullopt;
}

COLORREF DarkenColour(COLORREF colour)
{
    int r = static_cast<int>(colour & 0xFF);
    int g = static_cast<int>((colour >> 8) & 0xFF);
    int b = static_cast<int>((colour >> 16) & 0xFF);
    // Integer division rounds down: (200, 100, 40) becomes (66, 25, 10).
    if (r >= g && r >= b) {
        r /= 3;
        g /= 4;
        b /= 4;
    } else if (g >= b) {
        r /= 4;
        g /= 3;
        b /= 4;
    } else {
        r /= 4;
        g /= 4;
        b /= 3;
    }
    return RGB(r, g, b);
}

} // namespace dcs::simulator
