// CIoNetDo: 站与站之间传递数据用的数字量输出功能块 (type 30); publishes its input to the other stations; stores the common record alone.
#pragma once

#include "diagram/blocks/io/io_net_connector.h"

namespace dcs::diagram {

class CIoNetDo : public CIoNetOutput {
    DCS_DECLARE_BLOCK(CIoNetDo)
public:
    CIoNetDo() = default;
    explicit CIoNetDo(const CRect& rect);
};

} // namespace dcs::diagram
