/*
 * Builds the command and input services when the controller calls its hooks, and runs their loops
 * on the controller's worker threads. Frames collect in the queue until processCommands takes them
 * as one batch and executes them with a context made for that scan. The hooks and workers hold
 * plain pointers into this object, so it must outlive them.
 */
#include "controller/commands/command_services.h"
#include "platform/settings/settings.h"

#include "controller/commands/command_groups.h"
#include "platform/log/log.h"

#include <cstdlib>

namespace dcs::controller {

CommandServices::CommandServices(CommandServiceOptions options)
    : m_options(std::move(options)), m_processor(standardCommandTable())
{
}

CommandServices::~CommandServices() = default;

ControllerHooks CommandServices::hooks()
{
    ControllerHooks h;
    h.startCommandChannel = [this](Controller& c) { startCommandChannel(c); };
    h.processCommands = [this](Controller& c) { processCommands(c); };
    h.startInputReceiver = [this](Controller& c) { startInputReceiver(c); };
    return h;
}

void CommandServices::startCommandChannel(Controller& c)
{
    const ControllerSettings& s = c.settings();
    m_replies = std::make_unique<ReplyChannel>(s.simulatorHostAddress, m_options.replyPort);
    // The queue comes before the channel, which keeps a reference to it, and shares the
    // controller's own lock.
    m_queue = std::make_unique<CommandQueue>(c.lock());
    PeerFilter peers = m_options.peers ? *m_options.peers
                                       : commandPeerFilter(s, c.log(), dcs::settings::commandPeers());
    CommandChannelLimits limits;
    limits.idle = dcs::settings::commandIdleTimeout();
    m_channel = std::make_unique<CommandChannel>(*m_queue, c.flags(), std::move(peers), c.log(), limits);
    // A port given in the options wins even when it is 0; the station's port is used only when
    // none was set.
    const auto port = m_options.commandPort.value_or(static_cast<std::uint16_t>(s.commandPort));
    if (!m_channel->open(port))
        return; // the process runs without a command channel
    CommandChannel* channel = m_channel.get();
    c.startWorker([channel] { channel->serve(); }, [channel] { channel->stop(); });
}

void CommandServices::processCommands(Controller& c)
{
    // No queue exists until startCommandChannel has run. takeLocked below relies on the controller
    // lock being held already.
    if (!m_queue)
        return;
    const auto batch = m_queue->takeLocked();
    if (batch.empty())
        return;
    CommandContext context{c.tables(), c.flags(), c.log(), c.scan().context().trace, m_replies.get(), &c,
                           c.scanCount() > 0 ? 1 : 0};
    m_processor.execute(context, batch);
}

void CommandServices::startInputReceiver(Controller& c)
{
    const ControllerSettings& s = c.settings();
    const auto host = parseDottedAddress(s.simulatorHostAddress);
    // Without a host the receiver is still built and opened; only the log line tells of it.
    if (!host)
        c.log().message("no simulator host address in Zalto.txt: input datagrams are not taken");
    m_input = std::make_unique<InputReceiver>(c.tables().points, c.lock(), host, c.log());
    if (!m_input->open(m_options.inputPort.value_or(static_cast<std::uint16_t>(s.inputPort))))
        return;
    InputReceiver* input = m_input.get();
    ControllerFlags& flags = c.flags();
    c.startWorker([input, &flags] { input->serve(flags.receiveEnabled); }, [input] { input->stop(); });
}

} // namespace dcs::controller
