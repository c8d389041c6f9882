// CText: 插入文本 (type -1); no pins and no run record.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CText : public CQvRect {
    DCS_DECLARE_BLOCK(CText)
public:
    CText() = default;
    explicit CText(const CRect& rect);

    // The text annotation never enters the run file.
    void WriteRunRecord(CArchive&) override {}
    void ReadRunRecord(CArchive&) override {}
};

} // namespace dcs::diagram
