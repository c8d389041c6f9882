// Ground of the block classes whose run record is read back against their kind: before the
// upload takes a run record, its type code and pin counts must be those that the block-kind
// catalogue gives the class, and the block's own pin arrays must have them too. A record that
// names other counts is refused whole and leaves the block as it was.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CKindBlock : public CAnalogBlock {
public:
    CKindBlock() = default;
    explicit CKindBlock(const CRect& rect) : CAnalogBlock(rect) {}

    // Throws ArchiveError (nothing read) when the record's type code or pin counts differ from
    // the catalogue's entry of the block's type code, or the block's pins differ from it.
    void ReadRunRecord(CArchive& ar) override;
};

} // namespace dcs::diagram
