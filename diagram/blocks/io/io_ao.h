// CIoAo: 模拟量输出端功能块 (type 21), a point terminal: its point written (AO) is the terminal record.
#pragma once

#include "diagram/blocks/io/io_terminal.h"

namespace dcs::diagram {

class CIoAo : public CIoTerminal {
    DCS_DECLARE_BLOCK(CIoAo)
public:
    CIoAo() = default;
    explicit CIoAo(const CRect& rect);
};

} // namespace dcs::diagram
