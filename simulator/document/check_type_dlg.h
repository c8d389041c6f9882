// The check choice dialog ("检测类型设置") without its window: the box "不检查点名" and the two
// radio pairs of the simulator side ("仿真机侧点确认", 1024/1025) and of the DCS side ("DCS侧点确认",
// 1026/1027), each "按点名" (0) or "按索引号" (1). The check takes the DCS-side choice from the
// first pair (1: by point number) and the simulator-side choice from the second pair (0: by
// index, 1: by name), as the relation tables in use have always been checked.
#pragma once

#include "simulator/points/open_check.h"

#include <cstdint>
#include <optional>

namespace dcs::simulator {

struct CCheckTypeDlg {
    static constexpr int kDialog = 137;
    static constexpr const char* kCaption = "检测类型设置";
    static constexpr const char* kNoCheckText = "不检查点名";

    std::int32_t m_bNoCheck = 1;
    std::int32_t m_nRadioA = 1;
    std::int32_t m_nRadioB = 1;

    // The four radio buttons are enabled exactly while the box is cleared.
    bool radiosEnabled() const { return m_bNoCheck == 0; }
    // What OK asks for: nothing when the box is ticked (no check), else the check's choices.
    std::optional<CheckOptions> options() const;
};

} // namespace dcs::simulator
