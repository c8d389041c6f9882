// Quenda's log file and standard error.
#include "history/app/quenda_log.h"

#include "platform/settings/settings.h"

namespace dcs::history {

// Sends each message to a size-bounded file, if one was opened, and then to standard error, so a
// missing file loses nothing there.
QuendaLog::QuendaLog(const std::filesystem::path& programFolder)
    : m_file(BoundedFileLog::open(programFolder / "Quenda.log", settings::logMaxBytes()))
{
}

void QuendaLog::Show(const Message& message)
{
    if (m_file)
        m_file->Show(message);
    m_stderr.Show(message);
}

} // namespace dcs::history
