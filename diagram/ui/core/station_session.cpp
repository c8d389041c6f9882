// Taking, moving and releasing the station lock.
#include "diagram/ui/core/station_session.h"

#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/core/station_rules.h"
#include "platform/file/file.h"

namespace dcs::diagram {

StationSession::StationSession(Log& log, StationLockFile file) : m_log(log), m_file(std::move(file)) {}

void StationSession::ShowFileError(const std::exception& e)
{
    m_log.Show(Message{FormatText(kLockFileError, std::string(e.what())), "", MessageKind::Error});
}

bool StationSession::TakeWord(int station, int releaseStation)
{
    const int k = LockWordIndex(station);
    const int r = LockWordIndex(releaseStation);
    return m_file.Update([&](LockWords& words) {
        if (k >= 0 && words[k] == 1)
            return false;
        if (k >= 0)
            words[k] = 1;
        if (r >= 0)
            words[r] = 0;
        return true;
    });
}

LockOutcome StationSession::Locked(int station, bool diagramExists)
{
    if (StationLockStep(diagramExists, true) == LockStep::RefuseUnsaved) {
        m_log.Show(Message{FormatText(kLockedUnsaved, station), "", MessageKind::Warning});
        return LockOutcome::Refused;
    }
    const Answer a = m_log.Ask(Message{FormatText(kAskReadOnly, station), kQuestionCaption, MessageKind::Question},
                               Buttons::YesNo);
    return a == Answer::Yes ? LockOutcome::ReadOnly : LockOutcome::Refused;
}

LockOutcome StationSession::TakeAtStart(int station, bool diagramExists)
{
    try {
        if (TakeWord(station, 0)) {
            g_readOnly = 0;
            return LockOutcome::Locked;
        }
    } catch (const FileError& e) {
        ShowFileError(e);
        return LockOutcome::Failed;
    }
    const LockOutcome outcome = Locked(station, diagramExists);
    if (outcome == LockOutcome::ReadOnly)
        g_readOnly = 1;
    return outcome;
}

LockOutcome StationSession::SwitchTo(int from, int to, bool diagramExists)
{
    const bool heldFrom = g_readOnly == 0;
    try {
        if (TakeWord(to, heldFrom ? from : 0)) {
            g_readOnly = 0;
            return LockOutcome::Locked;
        }
    } catch (const FileError& e) {
        ShowFileError(e);
        return LockOutcome::Failed;
    }
    const LockOutcome outcome = Locked(to, diagramExists);
    if (outcome != LockOutcome::ReadOnly)
        return outcome;
    if (heldFrom)
        Release(from);
    g_readOnly = 1;
    return outcome;
}

bool StationSession::Release(int station)
{
    if (g_readOnly == 1)
        return true;
    try {
        m_file.Set(station, 0);
        return true;
    } catch (const FileError& e) {
        ShowFileError(e);
        return false;
    }
}

} // namespace dcs::diagram
