// The report tree of the overview and the select-report dialog: one top-level item per report kind
// that has definitions (in kind order, with the kind's label), under it the definitions' names in
// list order.
#pragma once

#include "reports/model/report_forms.h"

#include <string>
#include <vector>

namespace dcs::reports {

struct ReportTreeKind {
    ReportKind kind = ReportKind::Shift;
    std::string label;
    std::vector<std::string> names;
};

std::vector<ReportTreeKind> BuildReportTree(const CTypedObList<CForm>& list);

} // namespace dcs::reports
