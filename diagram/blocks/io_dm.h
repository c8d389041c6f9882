// CIoDm: 逻辑量功能块 (type 25), a point terminal: its bound logic (DM) point is the terminal record.
#pragma once

#include "diagram/blocks/io_terminal.h"

namespace dcs::diagram {

class CIoDm : public CIoTerminal {
    DCS_DECLARE_BLOCK(CIoDm)
public:
    CIoDm() = default;
    explicit CIoDm(const CRect& rect);
};

} // namespace dcs::diagram
