// CIoNetAo: 站与站之间传递数据用的模拟量输出功能块 (type 28); publishes its input to the other stations; stores the common record alone.
#pragma once

#include "diagram/blocks/io/io_net_connector.h"

namespace dcs::diagram {

class CIoNetAo : public CIoNetOutput {
    DCS_DECLARE_BLOCK(CIoNetAo)
public:
    CIoNetAo() = default;
    explicit CIoNetAo(const CRect& rect);
};

} // namespace dcs::diagram
