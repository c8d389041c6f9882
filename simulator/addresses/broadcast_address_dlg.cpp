// The address dialog's logic.
#include "simulator/addresses/broadcast_address_dlg.h"
#include "simulator/addresses/address_text.h"

namespace dcs::simulator {

// Moves addresses between the dialog's stored octets, its two address controls and the list of
// local addresses. OnInitDialog copies m_controller and m_broadcast into the controls, so they
// have to be filled before it is called. OnLocalBroadcast changes the controls alone, and OnOK
// carries them back into the data once no field is blank.
void IpAddressControl::set(const std::array<std::uint8_t, 4>& octets)
{
    for (std::size_t i = 0; i < 4; ++i)
        fields[i] = octets[i];
}

// A blank field is an optional without a value; a field holding 0 counts as filled.
bool IpAddressControl::allFilled() const
{
    for (const auto& f : fields)
        if (!f)
            return false;
    return true;
}

namespace {
std::array<std::uint8_t, 4> octetsOf(const IpAddressControl& c)
{
    // The 0 for a blank field does not reach the data through OnOK, which checks allFilled first.
    std::array<std::uint8_t, 4> o{};
    for (std::size_t i = 0; i < 4; ++i)
        o[i] = c.fields[i].value_or(0);
    return o;
}
} // namespace

void CBroadcastAddressDlg::OnInitDialog(const LocalAddressTable& local, const std::string& communicationAddress)
{
    m_controllerControl.set(m_controller);
    m_broadcastControl.set(m_broadcast);
    m_addressList = local.entries;
    m_listSelection = -1;
    // The first equal entry is selected; without a match the selection stays -1 and OnOK takes the
    // front entry.
    if (m_addressList.size() > 1)
        for (std::size_t i = 0; i < m_addressList.size(); ++i)
            if (m_addressList[i] == communicationAddress) {
                m_listSelection = static_cast<int>(i);
                break;
            }
    m_listEnabled = m_addressList.size() != 1;
    m_localBroadcast = false;
    m_communicationAddress = communicationAddress;
}

void CBroadcastAddressDlg::OnLocalBroadcast(bool ticked, const LocalAddressTable& local,
                                            const std::string& controllerAddress, const std::string& broadcastAddress)
{
    m_localBroadcast = ticked;
    if (ticked) {
        m_controllerControl.set(addressOctets(local.first()));
        m_broadcastControl.set(addressOctets(kLocalBroadcastAddress));
    } else {
        m_controllerControl.set(addressOctets(controllerAddress));
        m_broadcastControl.set(addressOctets(broadcastAddress));
    }
    m_controllerControl.enabled = !ticked;
    m_broadcastControl.enabled = !ticked;
}

std::optional<std::string> CBroadcastAddressDlg::OnOK()
{
    // Both checks come before the stores below, so a refused OK leaves the octets and the
    // communication address as they were.
    if (!m_broadcastControl.allFilled())
        return std::string(kBadBroadcastText);
    if (!m_controllerControl.allFilled())
        return std::string(kBadControllerText);
    m_broadcast = octetsOf(m_broadcastControl);
    m_controller = octetsOf(m_controllerControl);
    // The range check lets a selection past the end fall through to the front entry.
    if (m_listSelection >= 0 && static_cast<std::size_t>(m_listSelection) < m_addressList.size())
        m_communicationAddress = m_addressList[static_cast<std::size_t>(m_listSelection)];
    else if (!m_addressList.empty())
        m_communicationAddress = m_addressList.front();
    return std::nullopt;
}

} // namespace dcs::simulator
