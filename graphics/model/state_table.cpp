// Records of the state table.
#include "graphics/model/state_table.h"

#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Reads or writes the table field by field, not entry by entry: one value for all nine entries,
// then the next, with only the three switches kept together. The call order is the record format.
// The layout merely moves the flash colours, which follow the line colours in Earlier and t.on in
// Newest.
void ExchangeStateTable(CArchive& ar, StateTable& t, StateTableLayout layout)
{
    auto& e = t.entries;
    auto flashColours = [&] {
        for (StateTableEntry& x : e)
            ExchangeColour(ar, x.flashColour);
    };
    for (StateTableEntry& x : e)
        ExchangeColour(ar, x.fillColour);
    for (StateTableEntry& x : e)
        ExchangeColour(ar, x.lineColour);
    if (layout == StateTableLayout::Earlier)
        flashColours();
    for (StateTableEntry& x : e)
        ar.Exchange(x.name);
    for (StateTableEntry& x : e)
        ar.Exchange(x.extra);
    for (StateTableEntry& x : e)
        ar.Exchange(x.kind);
    for (StateTableEntry& x : e)
        ar.Exchange(x.number);
    for (StateTableEntry& x : e)
        ar.ExchangeAll(x.fillOn, x.lineOn, x.flashOn);
    ar.Exchange(t.on);
    if (layout == StateTableLayout::Newest)
        flashColours();
    ar.Exchange(t.flashOn);
}

} // namespace dcs::graphics
