// The report tree.
#include "reports/manage/report_tree.h"

namespace dcs::reports {

// Walks the whole list once per kind code, which groups the names by kind yet keeps list order
// inside each group; null entries are skipped and a kind without names gets no item.
std::vector<ReportTreeKind> BuildReportTree(const CTypedObList<CForm>& list)
{
    std::vector<ReportTreeKind> tree;
    for (std::int32_t code = 0; code <= static_cast<std::int32_t>(ReportKind::System); ++code) {
        ReportTreeKind node{static_cast<ReportKind>(code), std::string(reportKindLabel(static_cast<ReportKind>(code))), {}};
        for (const auto& form : list)
            if (form && form->m_nKind == code)
                node.names.push_back(form->m_strFormName);
        if (!node.names.empty())
            tree.push_back(std::move(node));
    }
    return tree;
}

} // namespace dcs::reports
