// Sending the operator commands of the debug-operation panels.
#include "diagram/ui/blocks/control/operator_commands.h"

#include "diagram/blocks/control/control_rules.h"
#include "diagram/online/controller_link.h"
#include "diagram/online/online_texts.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

namespace {

void warn(ControllerLink& link, const std::string& text)
{
    link.Beep();
    link.log().Show(Message{text, "", MessageKind::Warning});
}

} // namespace

OperatorCommandOutcome SendOperatorCommand(ControllerLink* link, bool online, int station,
                                           std::span<const Bytes> frames)
{
    OperatorCommandOutcome out;
    if (!online || !link || frames.empty())
        return out;
    const auto partner = link->ComputeStationAddresses(station);
    if (!partner) {
        out.offline = true;
        return out;
    }
    // The frames of one press go on one connection to each controller, so that it takes them in the
    // order sent (a change, then its release); every frame that does not reach it is told.
    const bool noHost = link->Settings().hostAddress.empty();
    const std::size_t mainSent = noHost ? 0 : link->SendFramesToHost(station, frames);
    const bool toPartner = partner->problem.empty() && !partner->address.empty();
    const std::size_t partnerSent = toPartner ? link->SendFrames(partner->address, station, frames) : 0;
    out.mainCopies = static_cast<int>(mainSent);
    out.partnerCopies = static_cast<int>(partnerSent);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (noHost)
            warn(*link, kMsgNoHostAddress);
        else if (i >= mainSent)
            warn(*link, kMsgMainUnreachable);
        if (!partner->problem.empty())
            warn(*link, partner->problem);
        else if (toPartner && i >= partnerSent)
            warn(*link, kMsgPartnerUnreachable);
    }
    return out;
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
    ControllerLink* link = context.link;
    const bool online = context.online;
    QObject::connect(b, &QPushButton::clicked, b, [link, online, station, frames = std::move(frames)] {
        if (!online || !link)
            return;
        const std::vector<Bytes> f = frames();
        SendOperatorCommand(link, online, station, f);
    });
    return b;
}

} // namespace dcs::diagram
