// The link's state and start-up steps.
#include "simulator/veldix/core/veldix_link.h"

namespace dcs::veldix {

// Members are built in the order the class declares them, so m_config is filled before its ports
// and frame hooks are read, and the log, addresses and tables exist before the sockets and the
// exchange that take them.
VeldixLink::VeldixLink(Log& log, VeldixConfig config)
    : m_log(log), m_config(std::move(config)), m_sockets(m_messages, m_addresses, m_config.ports),
      m_exchange(m_links, m_settings, m_messages, m_addresses, m_sockets, m_config.frame)
{
    // wakePacking is replaced after the copy, so one set in the configuration has no effect.
    m_tickHooks = m_config.tick;
    m_tickHooks.wakePacking = [this] { m_exchange.wakePacking(); };
}

VeldixLink::~VeldixLink()
{
    // The exchange ends before its sockets close and before the document it works on is destroyed.
    m_exchange.OnCommStop();
    m_sockets.Close();
    m_document.reset();
}

std::optional<std::string> VeldixLink::LoadSimLibrary()
{
    auto loaded = SimLibrary::Load(SimLibrary::file());
    if (auto* error = std::get_if<std::string>(&loaded))
        return *error;
    m_library = std::get<std::shared_ptr<SimLibrary>>(loaded);
    return std::nullopt;
}

bool VeldixLink::FindOwnAddress()
{
    const auto own = veldix::FindOwnAddress(m_config.addressSource, m_log);
    if (!own)
        return false;
    m_own = *own;
    return true;
}

void VeldixLink::LoadControllerAddresses(const AddressDialogRun& run)
{
    veldix::LoadControllerAddresses(m_addresses, m_config.programFolder, m_own, run);
}

bool VeldixLink::OpenDocument(const std::filesystem::path& path)
{
    if (m_exchange.ExchangeRunning())
        m_exchange.OnCommStop();
    // The document is made once and keeps the library pointer held at that moment, so
    // LoadSimLibrary has to run before the first open.
    if (!m_document) {
        m_document = std::make_unique<CVELDIX_COM_W8DCSDoc>(CVELDIX_COM_W8DCSDoc::Context{
            m_config.programFolder, m_addresses, m_links, m_library, m_log, m_config.progress,
            m_config.beforeDatabaseRead, m_config.afterDatabaseRead});
    }
    return m_document->OnOpenDocument(path);
}

std::optional<std::string> VeldixLink::OpenSockets()
{
    // When the search fails, m_own keeps its earlier value and the sockets open with that.
    FindOwnAddress();
    return m_sockets.Open(m_own);
}

void VeldixLink::OnTimer()
{
    if (!m_document || !m_library)
        return;
    OnExchangeTick(m_document->m_relationArray, m_document->m_commandValues, m_library->fn(), m_settings, m_messages,
                   m_tickHooks);
}

} // namespace dcs::veldix
