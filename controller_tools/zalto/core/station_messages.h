// The manager's message texts.
#pragma once

#include <string>

namespace dcs::zalto {

inline constexpr const char* kCannotOpenDatabase = "打不开";
inline constexpr const char* kListenFailed = "侦听失败";
inline constexpr const char* kCaution = "注意!";
inline constexpr const char* kCloseAllQuestion = "确定关闭所有已运行的DPU?";
inline constexpr const char* kExitQuestion = "确定退出？该操作将关闭所有已运行的DPU?";

// "第7号站启动失败!"
inline std::string startFailedMessage(int station) { return "第" + std::to_string(station) + "号站启动失败!"; }
// "第7号站关闭失败!"
inline std::string stopFailedMessage(int station) { return "第" + std::to_string(station) + "号站关闭失败!"; }
// "第7号站已在运行!": a start of a station whose controller this manager runs.
inline std::string alreadyRunningMessage(int station) { return "第" + std::to_string(station) + "号站已在运行!"; }

} // namespace dcs::zalto
