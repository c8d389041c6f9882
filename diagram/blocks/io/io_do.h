// CIoDo: 数字量输出端功能块 (type 23), a point terminal: its point written (DO) is the terminal record.
#pragma once

#include "diagram/blocks/io/io_terminal.h"

namespace dcs::diagram {

class CIoDo : public CIoTerminal {
    DCS_DECLARE_BLOCK(CIoDo)
public:
    CIoDo() = default;
    explicit CIoDo(const CRect& rect);
};

} // namespace dcs::diagram
