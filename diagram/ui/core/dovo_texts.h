// The texts Dovo shows: window titles, captions and messages, exactly as the program has them.
#pragma once

namespace dcs::diagram {

inline constexpr const char* kAppName = "Dovo";             // profile section and program caption
inline constexpr const char* kMainWindowClass = "DovoMainFrame";
inline constexpr const char* kTitle = "DOVO图组态系统";
inline constexpr const char* kStationTitle = "DOVO图组态系统—%d号站";
inline constexpr const char* kQuestionCaption = "DOVO图组态";

// Start-up.
inline constexpr const char* kNoLauncherKey = "qvReturnCode != ERROR_SUCCESS";
inline constexpr const char* kUserNotFound = "找不到该用户！";
inline constexpr const char* kDefaultUser = "NoUser";
inline constexpr const char* kUserRefused = "用户名无效，不能使用DOVO图组态系统！";
inline constexpr const char* kUserTableDamaged = "用户表文件已损坏：%s";
inline constexpr const char* kPathError = "路径错误，请设置工作路径!";
inline constexpr const char* kAskReadOnly = "%d号站正在进行组态，是否以只读方式打开?";
inline constexpr const char* kLockedUnsaved = "%d号站正在进行组态，而且尚未保存，不能查看！";
inline constexpr const char* kNoZalto = "找不到虚拟DPU配置文件Zalto.txt";
inline constexpr const char* kPointDatabaseDamaged = "测点数据库不能读取：%s";
inline constexpr const char* kLockFileError = "站锁文件不能读写：%s";

// Document.
inline constexpr const char* kAskSaveOnClose = "是否将改动保存到文件dovo_%d.qv？";
inline constexpr const char* kAskSaveOnSwitch = "是否将改动保存到文件dovo_%d.fbd？";
inline constexpr const char* kAskOverwrite = "已经存在文件dovo_%d.qv，是否将其覆盖？";
inline constexpr const char* kCannotOpenFile = "错误: 不能打开文件！";
inline constexpr const char* kCannotReadDiagram = "图文件不能读取：%s";
// Saving for a station that another instance configures (or, read-only, for the station shown).
inline constexpr const char* kStationBusy = "%d号站正在进行组态，不能另存到该站！";

// The help file and its first topic.
inline constexpr const char* kHelpTopic = "DOVOhelp.chm::/首页.htm";

// The registered window message that the frame answers with 0.
inline constexpr const char* kGetDataMessage = "dovoGetData";

} // namespace dcs::diagram
