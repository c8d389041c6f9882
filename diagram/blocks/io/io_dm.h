// CIoDm: 逻辑量功能块 (type 25), a point terminal: its bound logic (DM) point is the terminal record.
#pragma once

#include "diagram/blocks/io/io_terminal.h"

namespace dcs::diagram {

class CIoDm : public CIoTerminal, public IPointBindings {
    DCS_DECLARE_BLOCK(CIoDm)
public:
    CIoDm() = default;
    explicit CIoDm(const CRect& rect);

    std::vector<int> BoundPointNumbers() const override { return {m_point.number}; }
};

} // namespace dcs::diagram
