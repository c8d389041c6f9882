// The configuration tool's message texts.
#pragma once

#include <string>

namespace dcs::zentoc {

inline constexpr const char* kCannotConnect = "连接过程站失败！";
inline constexpr const char* kBootPutFailed = "下装.boot文件错误";
inline constexpr const char* kSysinitPutFailed = "下装sysinit文件错误";
inline constexpr const char* kPartnerMapGetFailed = "上传netmap12文件错误";
inline constexpr const char* kOwnMapGetFailed = "上传netmap.dpu文件错误";
inline constexpr const char* kMergedMapPutFailed = "下装netmap文件错误";

// "找不到" followed by a file's full path.
inline std::string notFoundMessage(const std::string& path) { return "找不到" + path; }
// A base address in the point database without three octets.
inline std::string badBaseAddressMessage(const std::string& base)
{
    return "点数据库中的网络地址无效：" + base;
}

} // namespace dcs::zentoc
