// The report builder of the program and its environment.
#include "reports/build/report_builder.h"

#include "platform/settings/settings.h"
#include "reports/build/history_station.h"
#include "reports/build/instant_report.h"
#include "reports/build/periodic_report.h"
#include "reports/build/recall_report.h"
#include "reports/build/report_exchange.h"
#include "reports/build/soe_report.h"
#include "reports/build/system_event_report.h"
#include "reports/build/workbook_spreadsheet.h"

#include <ctime>

namespace dcs::reports {

// Gathers what a build needs into one environment and sends each kind of form to its build
// function. The environment holds functions for the spreadsheet and the addresses, so these are
// obtained during a build and not when the program starts. The clock function is left unset here,
// which makes presentMoment fall back to the system clock.
ReportEnvironment programReportEnvironment(const std::filesystem::path& programFolder, Log& log,
                                           std::function<bool(const std::filesystem::path&)> opener)
{
    ReportEnvironment env;
    env.programFolder = programFolder;
    env.log = &log;
    // Folder and opener are copied into the function, but the log is held by reference and must
    // outlive the environment and its copies. Each call makes a new spreadsheet named after the
    // form.
    env.spreadsheet = [programFolder, &log, opener](const CForm& form) -> std::unique_ptr<ISpreadsheet> {
        return std::make_unique<WorkbookSpreadsheet>(templatesFolder(programFolder), std::filesystem::path(),
                                                     form.m_strFormName, opener, log);
    };
    env.ports = protocol::HistoryPorts::withOffset(settings::historyPortOffset());
    env.replyTimeout = reportReplyTimeout();
    env.localAddress = [] { return thisComputerAddress(); };
    env.localAddresses = [] { return localIPv4Addresses(); };
    return env;
}

// The temporary definition points into the form, which is enough because the build has ended
// before this call returns.
void ReportBuilder::BuildReport(const CReliefForm& form) { BuildPeriodicReport(periodicDefinition(form), m_env); }
void ReportBuilder::BuildReport(const CDayForm& form) { BuildPeriodicReport(periodicDefinition(form), m_env); }
void ReportBuilder::BuildReport(const CMonthForm& form) { BuildPeriodicReport(periodicDefinition(form), m_env); }
void ReportBuilder::BuildReport(const CYearForm& form) { BuildPeriodicReport(periodicDefinition(form), m_env); }
void ReportBuilder::BuildReport(const CCurrentForm& form) { BuildInstantReport(form, m_env); }
void ReportBuilder::BuildReport(const CMemoryForm& form) { BuildRecallReport(form, m_env); }
void ReportBuilder::BuildReport(const CSoeForm& form) { BuildSoeReport(form, m_env); }
void ReportBuilder::BuildReport(const CSystemForm& form) { BuildSystemEventReport(form, m_env); }

std::int32_t presentMoment(const ReportEnvironment& env)
{
    return env.now ? env.now() : static_cast<std::int32_t>(std::time(nullptr));
}

} // namespace dcs::reports
