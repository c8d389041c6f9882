// The texts that Dovo's online functions show or write, exactly as the program has them.
#pragma once

namespace dcs::diagram {

// Holds the captions, messages and log patterns of the online functions as character constants.
// Patterns with %d or %s are filled by position, so the number, order and type of their specifiers
// must match the arguments at the calls. ForcingLogText passes the same five numbers to whichever
// of the eight forcing and holding patterns logPattern picks, so those eight must keep one common
// argument order.
inline constexpr const char* kOnlineErrorCaption = "错误";

// Controller link.
inline constexpr const char* kMsgStationOffline = "第 %d 站离线，不能在线修改！";
inline constexpr const char* kMsgNoHostAddress =
    "网卡故障！未能在线修改主站中的DOVO图模块参数！\n请检查本站和目标站的网卡。";
inline constexpr const char* kMsgMainUnreachable = "找不到服务器！未能在线修改主站中的DOVO图模块参数！";
inline constexpr const char* kMsgPartnerUnreachable = "找不到服务器！未能在线修改从站中的DOVO图模块参数！";
// Why no partner address could be formed although a partner network is usable.
inline constexpr const char* kMsgNoNodeRecord = "找不到第%d号站的站节点记录！未能在线修改从站中的DOVO图模块参数！";
// Takes the station number first and the address text second, as ComputePartnerAddress passes
// them.
inline constexpr const char* kMsgBadNodeAddress =
    "第%d号站的网络地址“%s”无效！未能在线修改从站中的DOVO图模块参数！";
// Reported when adding 50 to the last octet or 1 to the third takes it past 255.
inline constexpr const char* kMsgPartnerAddressRange =
    "第%d号站从站的网络地址超出范围！未能在线修改从站中的DOVO图模块参数！";

// The online-change log.
inline constexpr const char* kLogFolder = "HisData\\Dovo";
// A date pattern in the strftime style: four-digit year and two-digit month, so the file name
// changes once a month.
inline constexpr const char* kLogFileFormat = "%Y%m.dovo";
// Here %d is the day of the month, not an integer argument as in the messages. The space at the
// end is part of the pattern.
inline constexpr const char* kLogTimeFormat = "%Y年%m月%d日%H:%M:%S ";
inline constexpr const char* kMsgLogPathError = "路径错误，请设置工作路径!";
inline constexpr const char* kMsgCannotOpenLog = "不能打开记录文件!";
inline constexpr const char* kMsgCannotCreateLog = "不能生成记录文件!";
// Four integers: station, page, block number and the sequence number used for calculation.
inline constexpr const char* kLogParameterChange = "在线修改了第%d号站第%d页第%d号模块(模块计算用序号为:%d)参数";

// Forcing and holding: station, page, block number, sequence number, index within the kind.
inline constexpr const char* kLogForceAnalog = "强制第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个模拟量输出";
inline constexpr const char* kLogForceDigital = "强制第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个数字量输出";
inline constexpr const char* kLogHoldAnalog = "保持第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个模拟量输出";
inline constexpr const char* kLogHoldDigital = "保持第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个数字量输出";
inline constexpr const char* kLogReleaseForceAnalog =
    "取消第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个模拟量输出强制";
inline constexpr const char* kLogReleaseForceDigital =
    "取消第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个数字量输出强制";
inline constexpr const char* kLogReleaseHoldAnalog =
    "取消第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个模拟量输出保持";
inline constexpr const char* kLogReleaseHoldDigital =
    "取消第%d号站第%d页第%d号模块(模块计算用序号为:%d)第%d个数字量输出保持";

// Online debugging.
inline constexpr const char* kMsgNoServerOnDebug = "No Server found(OnDebug)";
inline constexpr const char* kMsgNoServerOnStatistics = "No Server found(OnStatistics)";
inline constexpr const char* kMsgNoServerOnPageSwitch = "No Server found(OnPageSwitch)";
inline constexpr const char* kMsgNoServer = "No Server found";
inline constexpr const char* kMsgNoServerOnNewDocument = "No Server found(OnNewDocument)";
inline constexpr const char* kMsgSocketFailed = "Fail to Create Dovo Socket";
inline constexpr const char* kMsgReceiveError = "Wrong";
inline constexpr const char* kMsgDebugStationOffline = "第%d号站离线！";

} // namespace dcs::diagram
