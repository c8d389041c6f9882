// The jump to a connector's partner, as lookups on the document: which blocks are jump sources
// (page connectors and return-point connectors), the partner an input connector names, the inputs
// that name an output, and the pages whose outputs feed a page's input connectors.
#pragma once

#include "diagram/model/qv_obj.h"

#include <vector>

namespace dcs::diagram {

class CDovoDoc;

struct JumpConnector {
    int typeCode;
    bool input;            // an input connector (names its partner) or an output one (is named)
    int partnerType;       // outputs: the input type that names them; inputs: 0 (any block)
    const char* unlinked;  // message when nothing is linked
    const char* unlinkedChosen; // the same when it was chosen among several selected connectors
};

// The connector kind of a type code; null for blocks that are no jump source.
const JumpConnector* FindJumpConnector(int typeCode);

// The page and block number an input connector names (both 0: not linked).
ConnectorRef NamedPartner(const CQvObj& input);
// The input connectors of the matching kind that name an output connector, in document order.
std::vector<ConnectorRef> InputsNaming(const CDovoDoc& doc, const CQvObj& output);
// The first object with that page and block number; null when none.
CQvObj* FindPageBlock(const CDovoDoc& doc, int page, int block);

} // namespace dcs::diagram
