// The start-up of VELDIX_COM_W8DCS.
#include "simulator/veldix/ui/veldix_program.h"

#include "simulator/veldix/ui/broadcast_address_dialog.h"

namespace dcs::veldix {

// Brings the program up step by step and returns false at the first step that fails. The frame is
// made first because the link used by the later steps is reached through it, and it stays in
// m_frame even after a failure.
bool CVELDIX_COM_W8DCSApp::InitInstance(const std::vector<std::string>& args, AddressDialogRun run)
{
    m_frame = std::make_unique<CMainFrame>(m_log, m_options);
    VeldixLink& link = m_frame->link();
    if (const auto error = link.LoadSimLibrary()) {
        m_log.Show(Message{*error, "VELDIX_COM_W8DCS", MessageKind::Error});
        return false;
    }
    link.FindOwnAddress();
    // A caller's run is used unchanged; the default one looks the own address up anew whenever its
    // callback is called.
    if (!run)
        run = addressDialogRun(
            [this] {
                m_frame->link().FindOwnAddress();
                return m_frame->link().ownAddress().text;
            },
            m_log);
    m_frame->setAddressDialogRun(run);
    link.LoadControllerAddresses(run);

    const std::filesystem::path document =
        args.empty() ? startDocumentPath(m_options.programFolder) : std::filesystem::path(args.front());
    if (!m_frame->OpenDocumentFile(document))
        return false;
    m_frame->showMaximized();

    if (const auto error = link.OpenSockets()) {
        m_log.Show(Message{*error, "VELDIX_COM_W8DCS", MessageKind::Error});
        return false;
    }
    return true;
}

} // namespace dcs::veldix
