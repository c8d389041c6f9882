// The automatic matching command of the main frame.
#include "simulator/ui/auto_match_command.h"
#include "simulator/transfer/auto_match.h"
#include "simulator/ui/command_progress.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/match_stations_dialog.h"
#include "simulator/ui/percent_progress_ctrl.h"

#include <memory>
#include <vector>

namespace dcs::simulator {

namespace {

// Sets the document ready again when the command ends, whichever way.
class ReadyAgain {
public:
    // Clears the flag at once, so the object has to be created before the first return that should
    // be covered.
    explicit ReadyAgain(CNexloDoc& doc) : m_doc(doc) { m_doc.m_bReady = 0; }
    ~ReadyAgain() { m_doc.m_bReady = 1; }
    ReadyAgain(const ReadyAgain&) = delete;
    ReadyAgain& operator=(const ReadyAgain&) = delete;

private:
    CNexloDoc& m_doc;
};

} // namespace

void OnAutoMatch(CMainFrame& frame)
{
    NexloSession& session = frame.session();
    session.StopExchange();
    CNexloDoc& doc = session.doc();
    // Lives until the function returns, so the returns for no stations and for a cancelled dialog
    // also set the flag back to 1.
    const ReadyAgain ready(doc);
    if (doc.m_stations.g_stationNumbers.empty())
        return;

    CMatchStationsDlg choice;
    MatchStationsDialog dialog(choice, &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // All stations are taken, however many the database has.
    const bool all = choice.m_nChoice != 1;
    // Only the first m_nStations entries of the choice count; the vector must hold at least that
    // many.
    const std::vector<std::int32_t> stations =
        all ? doc.m_stations.g_stationNumbers
            : std::vector<std::int32_t>(choice.m_stations.begin(), choice.m_stations.begin() + choice.m_nStations);

    {
        // The inner block ends the progress display before the views are filled again.
        CommandProgress progress(frame, kPreparingAutoMatch);
        // Set by the first callback and dereferenced by the second, so the total has to be
        // reported before any percentage.
        CPercentProgressCtrl* control = nullptr;
        AutoMatchPoints(
            doc, doc, session.app().simulator().tables(), stations, all,
            [&](std::int32_t total) { control = &progress.control(0, total, 1); },
            [&](std::int32_t percent) {
                // The doubled percent sign in the format prints one: 42 gives " 正在自动对点, 已进行
                // 42%...".
                control->SetWindowText(QString::asprintf(kAutoMatchProgress, percent));
                control->StepIt();
            });
    }
    // The hook is optional; calling an empty std::function would throw.
    if (session.hooks().updateAllViews)
        session.hooks().updateAllViews();
    doc.SetModifiedFlag(true);
}

} // namespace dcs::simulator
