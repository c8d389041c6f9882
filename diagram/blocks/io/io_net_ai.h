// CIoNetAi: 站与站之间传递数据用的模拟量输入端功能块 (type 27); reads a CIoNetAo of another station or an external numeric point.
#pragma once

#include "diagram/blocks/io/io_net_connector.h"

namespace dcs::diagram {

class CIoNetAi : public CIoNetInput {
    DCS_DECLARE_BLOCK(CIoNetAi)
public:
    CIoNetAi() = default;
    explicit CIoNetAi(const CRect& rect);
};

} // namespace dcs::diagram
