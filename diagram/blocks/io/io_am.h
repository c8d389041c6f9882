// CIoAm: 数值量功能块 (type 24), a point terminal: its bound numeric (AM) point is the terminal record.
#pragma once

#include "diagram/blocks/io/io_terminal.h"

namespace dcs::diagram {

class CIoAm : public CIoTerminal, public IPointBindings {
    DCS_DECLARE_BLOCK(CIoAm)
public:
    CIoAm() = default;
    explicit CIoAm(const CRect& rect);

    std::vector<int> BoundPointNumbers() const override { return {m_point.number}; }
};

} // namespace dcs::diagram
