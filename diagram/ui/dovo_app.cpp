// Dovo's start-up.
#include "diagram/ui/dovo_app.h"

#include "diagram/blocks/io/io_drawing.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/ui/core/controller_addresses.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/core/station_rules.h"
#include "diagram/ui/core/station_status.h"
#include "diagram/ui/core/user_rights.h"
#include "diagram/ui/main_frame.h"
#include "diagram/ui/printer_page_size.h"
#include "diagram/ui/station_select_dlg.h"
#include "platform/ipc/program_window.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "platform/ui/feedback.h"
#include "platform/ui/launcher_check.h"
#include "platform/ui/single_instance.h"
#include "pointdb/point_database.h"

#include <QApplication>

namespace dcs::diagram {

// Carries Dovo from a log and its options to a frame showing one station's diagram. Each step
// builds on what the earlier ones left: the point database gives the stations to offer,
// CreateFrame makes the document and the frame, and the station choice writes m_station, which
// names the file to read and the lock to take. A step that fails answers false, and InitInstance
// then ends through Fail, which gives back the lock and closes the frame. Later on,
// RefreshStationStatus reads the status memory opened on the way.
CDovoApp::CDovoApp(Log& log, DovoOptions options) : m_log(log), m_options(options), m_session(log) {}

CDovoApp::~CDovoApp()
{
    // The frame goes first because its view refers to the document and the application. Left to
    // the members' reverse order of declaration, the status memory would be destroyed before the
    // frame.
    m_frame.reset();
    m_statusMemory.close();
}

bool CDovoApp::Fail(End end)
{
    // m_lockTaken is set for LockOutcome::Locked alone, so a lock this instance never gained is
    // not released. Clearing it keeps a second call from releasing twice.
    if (m_lockTaken && m_doc) {
        m_session.Release(m_doc->m_station);
        m_lockTaken = false;
    }
    m_frame.reset();
    m_end = end;
    return false;
}

bool CDovoApp::CheckUserRights()
{
    std::string user;
    if (auto name = LoggedOnUserName()) {
        user = *name;
    } else {
        ui::beep();
        m_log.Show(Message{kUserNotFound, "", MessageKind::Warning});
        // An unknown user name does not end the start-up; the rights are then looked up for the
        // default user.
        user = kDefaultUser;
    }
    const UserRights rights = ReadUserRights(UserTablePath(), user);
    m_rights = rights.rights;
    if (UseOfRights(m_rights) != RightsUse::Refused)
        return true;
    // A damaged table is told ahead of the refusal, and only when the rights read from it are
    // refused.
    if (rights.source == UserRights::Source::Damaged)
        m_log.Show(Message{FormatText(kUserTableDamaged, rights.error), "", MessageKind::Error});
    ui::beep();
    m_log.Show(Message{kUserRefused, "", MessageKind::Warning});
    return false;
}

void CDovoApp::LoadPointDatabase()
{
    LoadOptions options;
    options.resetAoWord9 = true;
    // The dcs:: prefix is needed: inside this member the plain name would find the member itself.
    const LoadResult r = dcs::LoadPointDatabase(g_pointDatabase, programFolder(), options);
    // A missing database offers no station; one that cannot be read is told, naming the file, then
    // also offers none. The reader's own account of it goes to standard error.
    if (!r.ok() && r.status != LoadResult::Status::NotFound) {
        const std::string text = pointDatabaseFailureText(r);
        if (r.message != text)
            StreamLog().message("Dovo: " + r.message);
        m_log.Show(Message{FormatText(kPointDatabaseDamaged, text), "", MessageKind::Error});
    }
}

bool CDovoApp::CreateFrame()
{
    RegisterBlockClasses();
    // The document must exist before the frame, whose view binds a reference to it when it is
    // constructed.
    m_doc = std::make_unique<CDovoDoc>();
    ComputePageSize(*m_doc);
    m_doc->m_station = FirstStationNumber(g_pointDatabase, m_doc->m_station);
    m_doc->m_pageTitles[0] = "1:      ";
    // Uses the station numbers of the loaded point database, so LoadPointDatabase has to run
    // earlier.
    g_networkRegistries.Build(programFolder(), StationNumbers(g_pointDatabase));
    UseNetInputCopiesForDrawing(&g_networkRegistries);

    m_commands = std::make_unique<DocumentCommands>(*this);
    m_frame = std::make_unique<CMainFrame>(*this);
    if (!m_frame->OnCreate())
        return false;
    m_frame->show();
    m_frame->SetTitle(kTitle);
    return true;
}

bool CDovoApp::ChooseStation()
{
    if (m_options.station) {
        m_doc->m_station = *m_options.station;
    } else {
        CStationSelectDlg dlg(StationChoices(g_pointDatabase), m_frame.get());
        dlg.m_station = m_doc->m_station;
        if (dlg.exec() != QDialog::Accepted)
            return false;
        m_doc->m_station = dlg.m_station;
    }
    m_frame->SetTitle(StationTitle(m_doc->m_station));
    return true;
}

bool CDovoApp::TakeStation()
{
    const int station = m_doc->m_station;
    if (!DocumentCommands::FolderExists()) {
        m_log.Show(Message{kPathError, "", MessageKind::Warning});
        return false;
    }
    const bool exists = DocumentCommands::DiagramExists(station);
    std::optional<Bytes> data;
    // The file is read before the lock is asked for, so a damaged file ends the start-up with no
    // lock to give back.
    if (exists && !(data = m_commands->ReadDiagram(station)))
        return false;
    const LockOutcome outcome = m_session.TakeAtStart(station, exists);
    if (outcome == LockOutcome::Refused || outcome == LockOutcome::Failed)
        return false;
    // An outcome accepted above that is not Locked goes on with the flag false, and Fail then
    // leaves the session alone.
    m_lockTaken = outcome == LockOutcome::Locked;
    if (data)
        m_commands->LoadDiagram(*data, station);
    else
        m_commands->ShowStation();
    return true;
}

bool CDovoApp::InitInstance()
{
    // One running copy: a later start brings the first to the front, maximised, and ends.
    if (ui::activateRunningInstance(kAppName, ipc::ShowMode::Maximized))
        return Fail(End::AnotherInstance);

    // The launcher must run.
    const ipc::LauncherStatus launcher = ipc::checkLauncher();
    if (launcher.state == ipc::LauncherState::NoKey)
        m_log.Show(Message{kNoLauncherKey, "", MessageKind::Warning});
    if (launcher.state != ipc::LauncherState::Running) {
        ui::beep();
        m_log.Show(Message{ui::kLauncherMessage, "", MessageKind::Error});
        return Fail();
    }

    if (!CheckUserRights())
        return Fail();
    LoadPointDatabase();
    if (!CreateFrame())
        return Fail();
    if (!ChooseStation() || !TakeStation())
        return Fail();

    m_statusMemory = OpenStatusMemory();

    // The one step that can fail after the station lock was taken, which is when Fail has a lock
    // to release.
    const auto addresses = ReadControllerAddresses();
    if (!addresses) {
        m_log.Show(Message{kNoZalto, "", MessageKind::Warning});
        return Fail();
    }
    g_controllerHostAddress = addresses->host;
    g_peerAddress = addresses->peer;
    m_frame->UpdateCommandUI();
    return true;
}

int CDovoApp::RefreshStationStatus()
{
    if (!m_statusMemory.isOpen())
        return 0;
    // The diagram:: prefix reaches the free function, which this member of the same name would
    // otherwise hide.
    return diagram::RefreshStationStatus(*m_doc, ByteView(m_statusMemory.data(), m_statusMemory.size()),
                                         g_pointDatabase.stationCount());
}

} // namespace dcs::diagram
