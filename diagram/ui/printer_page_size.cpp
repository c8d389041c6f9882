// The default printer's page size.
#include "diagram/ui/printer_page_size.h"

#include "diagram/model/dovo_doc.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <cmath>

namespace dcs::diagram {

// Derives the document's page size from the default printer. DefaultPrinterPaper gives the paper
// in tenths of a millimetre, or nothing, and ComputePageSize hands either result to
// PageSizeOfPaper and stores the size only if it differs.
std::optional<PaperTenthsMm> DefaultPrinterPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return std::nullopt;
    const QPageSize paper = printer.defaultPageSize();
    if (!paper.isValid())
        return std::nullopt;
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    // Rounds to the nearest tenth, so 215.9 mm gives 2159 even if the product falls just below it.
    return PaperTenthsMm{static_cast<int>(std::lround(mm.width() * 10)), static_cast<int>(std::lround(mm.height() * 10))};
}

bool ComputePageSize(CDovoDoc& doc)
{
    const CPoint size = PageSizeOfPaper(DefaultPrinterPaper());
    if (size == doc.m_pageSize)
        return false;
    doc.m_pageSize = size;
    return true;
}

} // namespace dcs::diagram
