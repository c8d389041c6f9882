// CIoNetDi: 站与站之间传递数据用的数字量输入功能块 (type 29); reads a CIoNetDo of another station or an external logic point.
#pragma once

#include "diagram/blocks/io/io_net_connector.h"

namespace dcs::diagram {

class CIoNetDi : public CIoNetInput {
    DCS_DECLARE_BLOCK(CIoNetDi)
public:
    CIoNetDi() = default;
    explicit CIoNetDi(const CRect& rect);
};

} // namespace dcs::diagram
