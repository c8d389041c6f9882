// The operator commands of the debug-operation panels: each button sends its frames to the running
// controller of the block's station, only while the editor is debugging, first to the controller
// host and then to the partner unit, the frames of one press on one connection to each, so that
// each controller takes them in the order sent; nothing is logged. A
// button whose block kind the controller passes over is disabled and says why. A command that
// goes out in parts (a press, then its release) keeps its connections open in between.
#pragma once

#include "diagram/online/controller_link.h"
#include "platform/bytes/bytes.h"

#include <QPushButton>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QGridLayout;

namespace dcs::diagram {

struct BlockDialogContext;

// What one button press sent.
struct OperatorCommandOutcome {
    bool offline = false;  // the station is offline (told): nothing was sent
    int mainCopies = 0;    // frames the controller host took
    int partnerCopies = 0; // frames the partner unit took
    int told = 0;          // messages told (each a box, which takes the button-up of a press)
};

// An operator command sent in parts: the first part as SendOperatorCommand sends it, each later
// part on the connections of the first, to the controllers that took the first (none when it went
// nowhere), and told the same way. The connections close when the command goes.
class PartedOperatorCommand {
public:
    PartedOperatorCommand(ControllerLink* link, bool online, int station);
    PartedOperatorCommand(const PartedOperatorCommand&) = delete;
    PartedOperatorCommand& operator=(const PartedOperatorCommand&) = delete;

    OperatorCommandOutcome First(std::span<const Bytes> frames);
    OperatorCommandOutcome Next(std::span<const Bytes> frames);

private:
    // `noHost`: the first part found no controller host address.
    OperatorCommandOutcome Send(std::span<const Bytes> frames, bool noHost);

    ControllerLink* m_link;
    bool m_online;
    int m_station;
    bool m_started = false;
    std::string m_partnerProblem; // why the partner gets no copy (told with each frame)
    std::optional<CommandConnection> m_main, m_partner;
};

// Sends `frames` in order on one connection to the main and then on one to the partner controller
// of `station`; the station's addresses are computed once. Offline editing (or no link) sends
// nothing and tells nothing. Each frame that did not reach a host that cannot be reached (or no
// host address) and a partner that cannot be reached is told with a beep, frame by frame, the
// main's before the partner's.
OperatorCommandOutcome SendOperatorCommand(ControllerLink* link, bool online, int station,
                                           std::span<const Bytes> frames);

// A debug-operation button: its caption, its object name "button<id>", and `frames` (built when
// it is pressed, from the values on screen) sent through the context's link. Disabled with a
// tooltip when the controller does not act on commands of blocks of `typeCode`.
QPushButton* OperatorButton(QWidget* parent, const QString& caption, int id, int typeCode,
                            const BlockDialogContext& context, int station,
                            std::function<std::vector<Bytes>()> frames);

} // namespace dcs::diagram
