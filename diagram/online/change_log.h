// The online-change log: one text file a month, "%Y%m.dovo" in "\HisData\Dovo" below the program
// folder, one GBK line per online change, forcing or holding that reached the main controller:
// the local time as "%Y年%m月%d日%H:%M:%S " followed by the action's text and CR LF.
#pragma once

#include "diagram/model/qv_obj.h"
#include "platform/clock/clock.h"
#include "platform/log/log.h"

#include <filesystem>
#include <string>

namespace dcs::diagram {

class OnlineChangeLog {
public:
    OnlineChangeLog(std::filesystem::path programFolder, SecondsClock clock, Log& log);

    // Appends one line with the text; false when it could not be written (the reason shown:
    // "路径错误，请设置工作路径!" without the log folder, "不能打开记录文件!" when the month's file
    // cannot be opened, "不能生成记录文件!" when it cannot be created).
    bool Append(const std::string& text);

    // The log folder and the line's file and text at a time.
    std::filesystem::path Folder() const;
    static std::string FileName(std::int32_t seconds);
    static std::string Line(std::int32_t seconds, const std::string& text);

private:
    std::filesystem::path m_programFolder;
    SecondsClock m_clock;
    Log& m_log;
};

// "在线修改了第%d号站第%d页第%d号模块(模块计算用序号为:%d)参数" for the block.
std::string ParameterChangeLogText(int station, const CQvObj& block);

} // namespace dcs::diagram
