// Sending the operator commands of the debug-operation panels.
#include "diagram/ui/blocks/control/operator_commands.h"

#include "diagram/blocks/control/control_rules.h"
#include "diagram/online/controller_link.h"
#include "diagram/online/online_texts.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

PartedOperatorCommand::PartedOperatorCommand(ControllerLink* link, bool online, int station)
    : m_link(link), m_online(online), m_station(station)
{
}

OperatorCommandOutcome PartedOperatorCommand::First(std::span<const Bytes> frames)
{
    OperatorCommandOutcome out;
    if (!m_online || !m_link || frames.empty() || m_started)
        return out;
    m_started = true;
    const auto partner = m_link->ComputeStationAddresses(m_station);
    if (!partner) {
        out.offline = true;
        out.told = 1;
        return out;
    }
    if (!m_link->Settings().hostAddress.empty())
        m_main.emplace(m_link->Settings().hostAddress, m_station);
    m_partnerProblem = partner->problem;
    if (m_partnerProblem.empty() && !partner->address.empty())
        m_partner.emplace(partner->address, m_station);
    out = Send(frames, m_link->Settings().hostAddress.empty());
    // A later part goes on only to the controllers that took the first.
    if (out.mainCopies == 0)
        m_main.reset();
    if (out.partnerCopies == 0)
        m_partner.reset();
    m_partnerProblem.clear();
    return out;
}

OperatorCommandOutcome PartedOperatorCommand::Next(std::span<const Bytes> frames)
{
    if (!m_started || frames.empty())
        return {};
    return Send(frames, false);
}

OperatorCommandOutcome PartedOperatorCommand::Send(std::span<const Bytes> frames, bool noHost)
{
    // The frames go on one connection to each controller, so that it takes them in the order sent
    // (a change, then its release); every frame that does not reach it is told.
    OperatorCommandOutcome out;
    const std::size_t mainSent = m_main ? m_link->SendFrames(*m_main, frames) : 0;
    const std::size_t partnerSent = m_partner ? m_link->SendFrames(*m_partner, frames) : 0;
    out.mainCopies = static_cast<int>(mainSent);
    out.partnerCopies = static_cast<int>(partnerSent);
    const auto warn = [&](const std::string& text) {
        m_link->Beep();
        m_link->log().Show(Message{text, "", MessageKind::Warning});
        ++out.told;
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (noHost)
            warn(kMsgNoHostAddress);
        else if (m_main && i >= mainSent)
            warn(kMsgMainUnreachable);
        if (!m_partnerProblem.empty())
            warn(m_partnerProblem);
        else if (m_partner && i >= partnerSent)
            warn(kMsgPartnerUnreachable);
    }
    return out;
}

OperatorCommandOutcome SendOperatorCommand(ControllerLink* link, bool online, int station,
                                           std::span<const Bytes> frames)
{
    PartedOperatorCommand command(link, online, station);
    return command.First(frames);
}

QPushButton* OperatorButton(QWidget* parent, const QString& caption, int id, int typeCode,
                            const BlockDialogContext& context, int station,
                            std::function<std::vector<Bytes>()> frames)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString("button%1").arg(id));
    b->setAutoDefault(false);
    if (!ControllerTakesOperatorCommands(typeCode)) {
        b->setEnabled(false);
        b->setToolTip(QString::fromUtf8(kMsgCommandsNotTaken));
        return b;
    }
    QObject::connect(b, &QPushButton::clicked, b, [context, station, frames = std::move(frames)] {
        // Whether the editor debugs is asked at the press: debugging may have ended since the panel opened.
        if (!context.Online() || !context.link)
            return;
        const std::vector<Bytes> f = frames();
        SendOperatorCommand(context.link, true, station, f);
    });
    return b;
}

} // namespace dcs::diagram
