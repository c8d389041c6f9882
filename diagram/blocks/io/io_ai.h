// CIoAi: 模拟量输入端功能块 (type 20), the analog input terminal. Besides the terminal record it
// keeps the kind of its point, which selects the list the number refers to.
#pragma once

#include "diagram/blocks/io/io_terminal.h"

namespace dcs::diagram {

class CIoAi : public CIoTerminal {
    DCS_DECLARE_BLOCK(CIoAi)
public:
    CIoAi() = default;
    explicit CIoAi(const CRect& rect);

    std::int32_t m_subKind = 0; // 0 analog input (AI), 1 resistance thermometer (RT), 2 thermocouple (TC)

protected:
    // Stored: number, kind, tag. Run record and online frame: number, kind.
    void SerializeParams(CArchive& ar) override;
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
