// The command and input channel of a running controller: command port, command queue and
// processor, reply channel and input receiver, plugged into the Controller through its hooks.
// Declare it before the Controller it serves: the Controller joins the service threads when it
// shuts down, and the services must outlive that.
#pragma once

#include "controller/commands/command_channel.h"
#include "controller/commands/command_processor.h"
#include "controller/runtime/controller.h"
#include "controller/commands/input_receiver.h"
#include "controller/commands/reply_channel.h"

#include <memory>
#include <optional>

namespace dcs::controller {

struct CommandServiceOptions {
    // Ports; unset: the station's (6300 + N, 6600 + N) and 7906. 0 takes a free port (tests).
    std::optional<std::uint16_t> commandPort;
    std::optional<std::uint16_t> inputPort;
    std::uint16_t replyPort = kReplyPort;
    // Allowed command peers; unset: commandPeerFilter() with the setting DCS_COMMAND_PEERS.
    std::optional<PeerFilter> peers;
};

class CommandServices {
public:
    explicit CommandServices(CommandServiceOptions options = {});
    ~CommandServices();
    CommandServices(const CommandServices&) = delete;
    CommandServices& operator=(const CommandServices&) = delete;

    ControllerHooks hooks();

    // Null until the controller has started them (or when they could not be opened).
    CommandQueue* queue() { return m_queue.get(); }
    CommandChannel* channel() { return m_channel.get(); }
    InputReceiver* input() { return m_input.get(); }
    ReplyChannel* replies() { return m_replies.get(); }

private:
    void startCommandChannel(Controller& c);
    void processCommands(Controller& c);
    void startInputReceiver(Controller& c);

    CommandServiceOptions m_options;
    CommandProcessor m_processor;
    std::unique_ptr<ReplyChannel> m_replies;
    std::unique_ptr<CommandQueue> m_queue;
    std::unique_ptr<CommandChannel> m_channel;
    std::unique_ptr<InputReceiver> m_input;
};

} // namespace dcs::controller
