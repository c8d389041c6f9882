// The row colours of the three lists.
#include "simulator/editing/row_colours.h"

#include <optional>

namespace dcs::simulator {

namespace {

// Colour number n (1..16) of the document.
COLORREF colour(const DocumentColours& colours, int n) { return colours[static_cast<std::size_t>(n - 1)]; }

// An empty `linked` means a row without a link: white when unselected, kUnlinkedSelection when
// selected. A linked row keeps its own colour and is darkened under the selection.
RowColours shown(std::optional<COLORREF> linked, bool selected)
{
    if (!selected)
        return {true, linked.value_or(kWhite), false};
    return {true, linked ? DarkenColour(*linked) : kUnlinkedSelection, true};
}

} // namespace

RowColours relationRowColours(const DocumentColours& colours, COLORREF invalid, const CRelationshipItem* relation,
                              bool selected)
{
    // Tested before `selected`, so a row without a relation stays undrawn even while selected.
    if (!relation)
        return {false, kWhite, false};
    // Invalidity wins over type and kind: an invalid relation gets `invalid` whatever it links.
    if (!relation->m_bValid)
        return shown(invalid, selected);
    const bool analog = relation->m_cSimType == kSimAnalog;
    const char kind = relation->m_cDcsKind;
    // Case matters in the kind letter: 'A' with an analog point gives colour 9, 'a' with the same
    // point colour 11.
    const bool toInput = kind == 'a' || kind == 'r' || kind == 't';
    std::optional<COLORREF> c;
    if (kind == 'A')
        c = colour(colours, analog ? 9 : 14);
    else if (kind == 'D')
        c = colour(colours, analog ? 13 : 10);
    else if (toInput)
        c = colour(colours, analog ? 11 : 16);
    else if (kind == 'd')
        c = colour(colours, analog ? 15 : 12);
    // A relation still being built (no DCS kind yet) is shown as an unlinked row.
    return shown(c, selected);
}

RowColours simulatorRowColours(const DocumentColours& colours, std::int32_t itemData, bool selected)
{
    const SimulatorItem item = decodeSimulatorItem(itemData);
    const bool analog = item.type == kSimAnalog;
    // Stays empty for a row without a mark, which `shown` then treats as unlinked.
    std::optional<COLORREF> c;
    if (item.mark == SimMark::Feeding)
        c = colour(colours, analog ? 7 : 8);
    else if (item.mark == SimMark::Written)
        c = colour(colours, analog ? 5 : 6);
    return shown(c, selected);
}

RowColours dcsRowColours(const DocumentColours& colours, int kindCode, bool mark, bool selected)
{
    std::optional<COLORREF> c;
    // Without the mark the kind code is not looked at. A marked row whose kind has no case below
    // also ends up as unlinked.
    if (mark) {
        switch (kindCode) {
        case kKindAI:
        case kKindRT:
        case kKindTC: c = colour(colours, 1); break;
        case kKindDI: c = colour(colours, 2); break;
        case kKindAO: c = colour(colours, 3); break;
        case kKindDO: c = colour(colours, 4); break;
        default: break;
        }
    }
    return shown(c, selected);
}

} // namespace dcs::simulator
