// The record tree's 18 × 18 icons: one per top-level record kind and one for the recall groups, each
// in a plain form and in the form the selected node shows.
#pragma once

#include "history/editor/parvek_doc.h"

#include <QIcon>

namespace dcs::history {

QIcon TreeIcon(RecordKind kind, bool selected);

} // namespace dcs::history
