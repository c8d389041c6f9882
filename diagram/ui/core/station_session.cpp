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

// Runs in a single Update, so setting the new word and clearing the old one reach the file
// together. When it returns false, the words, m_holder and m_heldStation are as before; a
// FileError is left to the caller.
bool StationSession::TakeWord(int station, int releaseStation)
{
    // A station outside 1..50 gives -1, and its step below is skipped. Callers pass 0 as
    // releaseStation when there is no word to clear.
    const int k = LockWordIndex(station);
    const int r = LockWordIndex(releaseStation);
    return m_file.Update([&](LockWords& words) {
        // Kept local until the station is won, so that a refusal does not drop the holder lock of
        // the station still being edited.
        std::optional<FileLock> holder;
        if (k >= 0) {
            // A running instance holds the station; a word of 1 without a holder was left by an
            // instance that ended, and the station is free.
            holder = m_file.TryHold(station);
            if (!holder)
                return false;
            words[k] = 1;
        }
        if (r >= 0)
            words[r] = 0;
        m_holder = std::move(holder); // the station left behind is no longer held
        m_heldStation = station;
        return true;
    });
}

LockOutcome StationSession::Locked(int station, bool diagramExists)
{
    // Callers come here only after TakeWord returned false, so the station counts as locked and
    // the step is either to refuse or to ask.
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
    // Read before anything changes it. In a read-only view the word of `from` belongs to another
    // instance and must not be cleared.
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
    // A refusal leaves before the release, so the editor goes on with `from` under its old lock
    // and g_readOnly keeps its value.
    if (outcome != LockOutcome::ReadOnly)
        return outcome;
    // This must come before g_readOnly becomes 1, because Release does nothing in a read-only
    // instance and the word of `from` would stay 1.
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
    } catch (const FileError& e) {
        ShowFileError(e);
        return false;
    }
    // The holder lock goes only after the word is cleared; if the file cannot be written, the
    // station stays held.
    if (station == m_heldStation)
        m_holder.reset();
    return true;
}

bool StationSession::WriteForStation(int station, const std::function<void()>& write)
{
    bool written = false;
    // Update serves only for its lock here. TakeWord goes through Update too, so no instance can
    // take a station between the check and the end of `write`.
    m_file.Update([&](LockWords&) {
        std::optional<FileLock> probe;
        // The station held by this instance is not probed, since its own holder lock would make
        // TryHold fail and refuse the write. Stations outside 1..50 have no holder lock and are
        // written without a probe.
        if (LockWordIndex(station) >= 0 && HeldStation() != station) {
            // Held while writing, so that no instance takes the station meanwhile.
            probe = m_file.TryHold(station);
            if (!probe)
                return false;
        }
        write();
        written = true;
        return false; // the words stay as they are
    });
    return written;
}

bool StationSession::ConfiguredElsewhere(int station)
{
    if (LockWordIndex(station) < 0 || HeldStation() == station)
        return false;
    bool elsewhere = false;
    m_file.Update([&](LockWords&) {
        // The lock got by this probe is dropped at once. Probing inside Update keeps another
        // instance's TakeWord from meeting it and taking the station for a configured one.
        elsewhere = !m_file.TryHold(station);
        return false;
    });
    return elsewhere;
}

} // namespace dcs::diagram
