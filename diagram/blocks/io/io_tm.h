// CIoTm: 时间量功能块 (type 26), a point terminal: its bound time (TM) point is the terminal record.
#pragma once

#include "diagram/blocks/io/io_terminal.h"

namespace dcs::diagram {

class CIoTm : public CIoTerminal {
    DCS_DECLARE_BLOCK(CIoTm)
public:
    CIoTm() = default;
    explicit CIoTm(const CRect& rect);
};

} // namespace dcs::diagram
