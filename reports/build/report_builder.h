// The builder of the reports: what a build needs from its surroundings, and one operation per
// report kind.
#pragma once

#include "platform/log/log.h"
#include "protocol/history_request.h"
#include "reports/build/spreadsheet.h"
#include "reports/model/report_forms.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dcs::reports {

inline constexpr const char* kSpreadsheetFailedMessage = "创建Excel服务失败!";
inline constexpr const char* kHourFileMissing = "不能打开小时记录文件！";
inline constexpr const char* kDayFileMissing = "不能打开日记录文件！";
inline constexpr const char* kReplyTimeoutMessage = "等待历史站的应答超时，报表未生成。";

struct ReportEnvironment {
    std::filesystem::path programFolder; // holds Project/ and HisData/
    Log* log = nullptr;
    // A new spreadsheet for the report of a definition.
    std::function<std::unique_ptr<ISpreadsheet>(const CForm&)> spreadsheet;
    protocol::HistoryPorts ports;
    std::chrono::milliseconds replyTimeout{30000};
    // This computer's address ("%d.%d.%d.%d"), nothing when it cannot be had.
    std::function<std::optional<std::string>()> localAddress;
    // The addresses of this computer's interfaces (for the peers of the reply port).
    std::function<std::optional<std::vector<std::uint32_t>>()> localAddresses;
    // The present moment (seconds since 1970); the system clock when not set.
    std::function<std::int32_t()> now;
};

// The present moment of an environment.
std::int32_t presentMoment(const ReportEnvironment& env);

// The environment of the program: the program folder, the history ports with their test offset,
// the reply time-out setting, this computer's addresses, and workbooks from the templates in
// "\Project\Tabulo\Templates" written into the user's output folder and opened with `opener`.
ReportEnvironment programReportEnvironment(const std::filesystem::path& programFolder, Log& log,
                                           std::function<bool(const std::filesystem::path&)> opener);

class ReportBuilder : public IReportBuilder {
public:
    explicit ReportBuilder(ReportEnvironment environment) : m_env(std::move(environment)) {}

    void BuildReport(const CReliefForm& form) override;
    void BuildReport(const CDayForm& form) override;
    void BuildReport(const CMonthForm& form) override;
    void BuildReport(const CYearForm& form) override;
    void BuildReport(const CCurrentForm& form) override;
    void BuildReport(const CMemoryForm& form) override;
    void BuildReport(const CSoeForm& form) override;
    void BuildReport(const CSystemForm& form) override;

private:
    ReportEnvironment m_env;
};

} // namespace dcs::reports
