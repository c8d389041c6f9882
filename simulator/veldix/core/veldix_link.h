// The link's program-wide state and its start-up steps without the window: the message log, the
// addresses, the simulator library, the document with its link tables, the three sockets, the
// exchange settings, the exchange tick and the start and stop of the exchange. The window program
// drives it: its frame's timer calls OnTimer, its menus the commands.
#pragma once

#include "platform/log/log.h"
#include "simulator/addresses/address_book.h"
#include "simulator/addresses/local_addresses.h"
#include "simulator/veldix/core/controller_addresses.h"
#include "simulator/veldix/core/exchange_settings.h"
#include "simulator/veldix/core/exchange_tick.h"
#include "simulator/veldix/core/link_tables.h"
#include "simulator/veldix/core/message_log.h"
#include "simulator/veldix/core/program_sockets.h"
#include "simulator/veldix/core/sim_library.h"
#include "simulator/veldix/core/value_exchange.h"
#include "simulator/veldix/core/veldix_doc.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace dcs::veldix {

struct VeldixConfig {
    std::filesystem::path programFolder;
    ProgramPorts ports;
    simulator::LocalAddressSource addressSource = simulator::systemAddressSource();
    ExchangeFrameHooks frame;
    TickHooks tick;            // wakePacking is the exchange's own
    OpenProgress progress;
    std::function<void()> beforeDatabaseRead;
    std::function<void()> afterDatabaseRead;
};

class VeldixLink {
public:
    VeldixLink(Log& log, VeldixConfig config);
    ~VeldixLink();
    VeldixLink(const VeldixLink&) = delete;
    VeldixLink& operator=(const VeldixLink&) = delete;

    // Loads the simulator interface library ($ZEMFI_LIBRARY, else "zemfi.so" beside the
    // executable); the start-up error naming the file otherwise.
    std::optional<std::string> LoadSimLibrary();
    // The own address (step 4 and 11 of the start-up); false after "在获取主信息时出错!".
    bool FindOwnAddress();
    // The addresses of "Zalto.txt" through the address dialog (step 5).
    void LoadControllerAddresses(const AddressDialogRun& run);
    // Opens a document. A running exchange is stopped first, so that no thread works on the
    // tables while they are rebuilt; the user starts it again.
    bool OpenDocument(const std::filesystem::path& path);
    // The three sockets (steps 9 to 12, the own address found again); the system's error text.
    std::optional<std::string> OpenSockets();

    // The exchange timer's tick (main thread).
    void OnTimer();
    void OnCommStart() { m_exchange.OnCommStart(); }
    void OnCommStop() { m_exchange.OnCommStop(); }

    Log& log() { return m_log; }
    MessageLog& messageLog() { return m_messages; }
    simulator::AddressBook& addresses() { return m_addresses; }
    ExchangeSettings& settings() { return m_settings; }
    LinkTables& links() { return m_links; }
    ProgramSockets& sockets() { return m_sockets; }
    ValueExchange& exchange() { return m_exchange; }
    const std::shared_ptr<SimLibrary>& simLibrary() const { return m_library; }
    CVELDIX_COM_W8DCSDoc* document() { return m_document.get(); }
    const OwnAddress& ownAddress() const { return m_own; }

private:
    Log& m_log;
    VeldixConfig m_config;
    TickHooks m_tickHooks; // the configured ones, the packing thread woken by the exchange
    MessageLog m_messages;
    simulator::AddressBook m_addresses;
    ExchangeSettings m_settings;
    LinkTables m_links;
    ProgramSockets m_sockets;
    ValueExchange m_exchange;
    std::shared_ptr<SimLibrary> m_library;
    std::unique_ptr<CVELDIX_COM_W8DCSDoc> m_document;
    OwnAddress m_own;
};

} // namespace dcs::veldix
