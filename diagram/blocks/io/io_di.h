// CIoDi: 数字量输入端功能块 (type 22), a point terminal: its bound DI point is the terminal record.
#pragma once

#include "diagram/blocks/io/io_terminal.h"

namespace dcs::diagram {

class CIoDi : public CIoTerminal {
    DCS_DECLARE_BLOCK(CIoDi)
public:
    CIoDi() = default;
    explicit CIoDi(const CRect& rect);
};

} // namespace dcs::diagram
