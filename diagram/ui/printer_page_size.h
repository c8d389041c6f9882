// The document's printable page size from the default printer of the system.
#pragma once

#include "diagram/ui/core/page_size.h"

#include <optional>

namespace dcs::diagram {

class CDovoDoc;

// The paper of the default printer; nothing when no printer is set up.
std::optional<PaperTenthsMm> DefaultPrinterPaper();

// The document takes the page size of the default printer's paper, or the default page without a
// printer; true when its size changed. Run once when the document is made, before it has a view.
bool ComputePageSize(CDovoDoc& doc);

} // namespace dcs::diagram
