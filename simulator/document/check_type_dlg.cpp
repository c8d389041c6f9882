// The check choice dialog's logic.
#include "simulator/document/check_type_dlg.h"

namespace dcs::simulator {

std::optional<CheckOptions> CCheckTypeDlg::options() const
{
    if (m_bNoCheck)
        return std::nullopt;
    return CheckOptions{m_nRadioA == 1, m_nRadioB == 0};
}

} // namespace dcs::simulator
