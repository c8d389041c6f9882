// Records and mode text of the timers.
#include "diagram/blocks/sources/timer_block.h"

namespace dcs::diagram {

namespace {

struct ModeText {
    const char* text;
    int x;
};
// Indexed by m_mode, so the order must match kTimerModes; longer symbols start further left.
constexpr ModeText kTimerModeTexts[] = {{"T", 26}, {"SP", 23}, {"LS", 23}, {"LRS", 19}, {"LSH", 19}};

} // namespace

void CTimerBlock::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_time, m_mode); }

void CTimerBlock::DrawModeText(const BlockFace& face, int depth) const
{
    // The mode comes unchecked from the archive, so it is tested before it indexes the table.
    if (m_mode < 0 || m_mode >= static_cast<int>(std::size(kTimerModeTexts)))
        return;
    const ModeText& m = kTimerModeTexts[m_mode];
    face.Text(15, {m.x, depth}, m.text);
}

} // namespace dcs::diagram
