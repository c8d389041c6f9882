// The document's window commands.
#include "diagram/ui/document_commands.h"

#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/core/station_rules.h"
#include "diagram/ui/core/user_rights.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/main_frame.h"
#include "diagram/ui/online_commands.h"
#include "diagram/ui/station_select_dlg.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "platform/ui/orderly_stop.h"
#include "pointdb/point_database.h"

#include <QDialog>

#include <algorithm>

namespace dcs::diagram {

namespace {

std::filesystem::path diagramPath(int station)
{
    return resolvePath("\\Project\\Fbd\\dovo_" + std::to_string(station) + ".fbd");
}

} // namespace

DocumentCommands::DocumentCommands(CDovoApp& app) : m_app(app) {}

bool DocumentCommands::DiagramExists(int station)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(diagramPath(station), ec);
}

bool DocumentCommands::FolderExists()
{
    std::error_code ec;
    return std::filesystem::is_directory(resolvePath("\\Project\\Fbd"), ec);
}

std::optional<Bytes> DocumentCommands::ReadDiagram(int station)
{
    const auto path = diagramPath(station);
    try {
        Bytes data = readFile(path);
        // Loaded once into a scratch document, so that a damaged file is found before anything
        // (the lock, the open diagram) changes.
        CDovoDoc scratch;
        scratch.OpenBytes(data, path.string());
        return data;
    } catch (const std::exception& e) {
        m_app.log().Show(Message{FormatText(kCannotReadDiagram, std::string(e.what())), "", MessageKind::Error});
        return std::nullopt;
    }
}

void DocumentCommands::LoadDiagram(const Bytes& data, int station)
{
    CDovoDoc& doc = m_app.Document();
    DeleteContents();
    doc.OpenBytes(data, diagramPath(station).string());
    // The file is the station's by its name; the station whose lock this instance holds stays the
    // document's station even when the file stores another number.
    doc.m_station = station;
    ShowStation();
}

void DocumentCommands::ShowStation()
{
    if (CMainFrame* frame = m_app.MainFrame()) {
        frame->SetTitle(StationTitle(m_app.Document().m_station));
        if (frame->View())
            frame->View()->OnInitialUpdate();
    }
}

void DocumentCommands::DeleteContents()
{
    CDovoDoc& doc = m_app.Document();
    if (CMainFrame* frame = m_app.MainFrame()) {
        frame->SetTitle(StationTitle(doc.m_station));
        if (CDovoView* view = frame->View()) {
            view->Select(nullptr, false);
            // The view's modeless windows; a modal dialog that happens to be open is its caller's.
            for (QDialog* dialog : view->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
                if (!dialog->isModal() && dialog->isVisible())
                    dialog->close();
        }
    }
    doc.DeleteContents();
}

void DocumentCommands::ResetToEmpty()
{
    CDovoDoc& doc = m_app.Document();
    DeleteContents();
    doc.m_highestSequence = 0;
    doc.m_blockCount = 0;
    doc.m_lineCount = 0;
    doc.m_currentPage = 1;
    doc.m_currentPageText.clear();
    std::fill(doc.m_pageTitles.begin(), doc.m_pageTitles.end(), std::string());
    std::fill(doc.m_pagePeriods.begin(), doc.m_pagePeriods.end(), 1);
    std::fill(doc.m_pageWidths.begin(), doc.m_pageWidths.end(), static_cast<std::int16_t>(kMinPageWidth));
    std::fill(doc.m_pageHeights.begin(), doc.m_pageHeights.end(), static_cast<std::int16_t>(kMinPageHeight));
    doc.m_pageTitles[0] = "1:      ";
    ShowStation();
}

OnlineCommands* DocumentCommands::Online()
{
    CMainFrame* frame = m_app.MainFrame();
    return frame && frame->View() ? &frame->View()->Online() : nullptr;
}

bool DocumentCommands::OnNewDocument()
{
    CDovoDoc& doc = m_app.Document();
    Log& log = m_app.log();
    const int from = doc.m_station;
    OnlineCommands* online = Online();
    if (online)
        online->Debug().ClearBuffer();

    if (HasChangesToSave()) {
        const Answer a = log.Ask(
            Message{FormatText(kAskSaveOnSwitch, from), kQuestionCaption, MessageKind::Warning}, Buttons::YesNoCancel);
        if (a == Answer::Cancel)
            return false;
        if (a == Answer::Yes) {
            // Edits that cannot be saved are not dropped by the switch.
            if (!Save())
                return false;
        } else {
            doc.m_changed = 0;
        }
    } else if (g_readOnly != 0) {
        // Nothing of a station shown read-only is saved: its marks go as with "否".
        doc.m_changed = 0;
    }

    // Debugging of the station shown stops for the switch; should the switch end, the station
    // shown is still debugged and is asked for its pages again - unless the program is stopping
    // (a stop request ended the station choice): it asks for nothing more.
    if (online && g_debugRunning != 0 && !online->StopForStationSwitch())
        return false;
    const bool stopped = online && g_debugRunning != 0;
    const auto ended = [&] {
        if (stopped && !dcs::ui::stopPending())
            online->StartAfterStationSwitch();
        return false;
    };

    CStationSelectDlg dlg(StationChoices(g_pointDatabase), m_app.MainFrame());
    dlg.m_station = from;
    if (dlg.exec() != QDialog::Accepted)
        return ended();
    const int to = dlg.m_station;

    if (!FolderExists()) {
        log.Show(Message{kPathError, "", MessageKind::Warning});
        return ended();
    }
    const bool exists = DiagramExists(to);
    std::optional<Bytes> data;
    if (exists && !(data = ReadDiagram(to)))
        return ended();

    if (to != from) {
        const LockOutcome outcome = m_app.Session().SwitchTo(from, to, exists);
        if (outcome == LockOutcome::Refused || outcome == LockOutcome::Failed)
            return ended();
    }
    doc.m_station = to;
    g_debugRunning = (to >= 1 && to <= 50) ? doc.m_debugOn[static_cast<std::size_t>(to - 1)] : 0;

    const bool reset = !data;
    if (data)
        LoadDiagram(*data, to);
    else
        ResetToEmpty();
    if (online && g_debugRunning != 0)
        online->StartAfterStationSwitch();
    return reset;
}

bool DocumentCommands::HasChangesToSave() const
{
    return m_app.Document().m_changed == 1 && g_readOnly == 0;
}

bool DocumentCommands::SaveEnabled() const { return HasChangesToSave() && m_app.Rights() == kEditRights; }

bool DocumentCommands::Save()
{
    CDovoDoc& doc = m_app.Document();
    try {
        doc.Save();
    } catch (const std::exception&) {
        m_app.log().Show(Message{kCannotOpenFile, "", MessageKind::Error});
        return false;
    }
    g_networkRegistries.Renew(doc);
    return true;
}

void DocumentCommands::Open()
{
    const int station = m_app.Document().m_station;
    if (auto data = ReadDiagram(station))
        LoadDiagram(*data, station);
}

void DocumentCommands::SaveForOtherStation()
{
    CStationSelectDlg dlg(StationChoices(g_pointDatabase), m_app.MainFrame());
    dlg.m_station = 0;
    if (dlg.exec() != QDialog::Accepted || dlg.m_station == 0)
        return;
    const int target = dlg.m_station;
    if (!FolderExists()) {
        m_app.log().Show(Message{kPathError, "", MessageKind::Warning});
        return;
    }
    // The station shown read-only is another instance's to write; so is any station whose word
    // a running instance holds.
    const Message busy{FormatText(kStationBusy, target), kQuestionCaption, MessageKind::Warning};
    try {
        if ((g_readOnly != 0 && target == m_app.Document().m_station) || m_app.Session().ConfiguredElsewhere(target)) {
            m_app.log().Show(busy);
            return;
        }
    } catch (const std::exception& e) {
        m_app.log().Show(Message{FormatText(kLockFileError, std::string(e.what())), "", MessageKind::Error});
        return;
    }
    if (DiagramExists(target)) {
        const Answer a = m_app.log().Ask(
            Message{FormatText(kAskOverwrite, target), kQuestionCaption, MessageKind::Question}, Buttons::YesNoCancel);
        if (a != Answer::Yes)
            return;
    }
    try {
        const bool written = m_app.Session().WriteForStation(
            target, [&] { m_app.Document().SaveForOtherStation(target, diagramPath(target)); });
        if (!written)
            m_app.log().Show(busy);
    } catch (const std::exception&) {
        m_app.log().Show(Message{kCannotOpenFile, "", MessageKind::Error});
    }
}

} // namespace dcs::diagram
