// The display's geometry.
#include "diagnosis/model/probex_layout.h"

namespace dcs::diagnosis {

// Each list holds its rowCount row lines first and then rowCount - 1 connectors, so the connector
// below row i sits at index rowCount + i: Buses(3).a[4] joins rows 1 and 2. A count of 0 leaves
// both lists empty.
BusLines Buses(int rowCount)
{
    BusLines lines;
    for (int i = 0; i < rowCount; ++i) {
        lines.a.push_back({{kBusLeftA, RowY(i)}, {kBusRightA, RowY(i)}});
        lines.b.push_back({{kBusLeftB, RowY(i) + kNetBOffset}, {kBusRightB, RowY(i) + kNetBOffset}});
    }
    // The serpentine: to the next row at the right after an even row, at the left after an odd one.
    for (int i = 0; i + 1 < rowCount; ++i) {
        const bool right = i % 2 == 0;
        const int xa = right ? kBusRightA : kBusLeftA;
        const int xb = right ? kBusRightB : kBusLeftB;
        lines.a.push_back({{xa, RowY(i)}, {xa, RowY(i + 1)}});
        lines.b.push_back({{xb, RowY(i) + kNetBOffset}, {xb, RowY(i + 1) + kNetBOffset}});
    }
    return lines;
}

// k counts from 0 and fills a row before starting the next: k = 6 gives row 1, column 1.
Slot OverviewSlot(int k) { return {k / kSlotsPerRow, k % kSlotsPerRow}; }

CRect UnitIcon(Slot s)
{
    const int left = kIconLeft + kColumnPitch * s.column;
    // Row 1 gives 220, which is 50 below that row's A bus at y = 170.
    const int top = kRowPitch * s.row + kIconTop;
    return {left, top, left + kIconWidth, top + kIconHeight};
}

CRect PartnerIcon(Slot s)
{
    CRect r = UnitIcon(s);
    r.left += kPartnerOffset;
    r.right += kPartnerOffset;
    return r;
}

// row must be the row the icon was placed in, or the drop starts on another row's bus.
Segment DropA(const CRect& icon, int row) { return {{icon.left + kDropA, RowY(row)}, {icon.left + kDropA, icon.top}}; }

Segment DropB(const CRect& icon, int row)
{
    // Measured from the icon passed in, so unit, partner and card icons share the same rule.
    const int x = icon.left + kDropA + kDropOffsetB;
    return {{x, RowY(row) + kNetBOffset}, {x, icon.top}};
}

CPoint OverviewScrollSize(int rowCount) { return {1024, kRowPitch * rowCount + 150}; }

Slot CardSlot(int k) { return {k / kCardsPerRow, k % kCardsPerRow}; }

CRect CardIcon(Slot s)
{
    const int left = kIconLeft + kCardColumnPitch * s.column;
    const int top = kCardRowPitch * s.row + kIconTop;
    return {left, top, left + kIconWidth, top + kIconHeight};
}

CPoint CardScrollSize(int cardRowCount) { return {800, kCardRowPitch * cardRowCount + 200}; }

Picture UnitPicture(std::int32_t state, bool master)
{
    switch (state) {
    case -1:
        return Picture::Red;
    case 1:
    case 4:
        return Picture::Olive;
    case 2:
        // Only states 2 and 5 look at the role; a standby is blue in state 2 and olive in state 5.
        return master ? Picture::Green : Picture::Blue;
    case 5:
        return master ? Picture::Green : Picture::Olive;
    default:
        return Picture::Grey;
    }
}

} // namespace dcs::diagnosis
