// The topic tables and the "HelpID" decoding.
#include "reports/help_viewers/core/help_topics.h"

#include "platform/registry/registry.h"

#include <algorithm>
#include <variant>

namespace dcs::help_viewers {

// Turns topic numbers into page paths. An entry's position is its number, counted from 1 in this
// table and from 0 in the next, so inserting or reordering entries changes what callers get. For
// the second table, ReadHelpIdTopic brings the registry value to bytes, VorbelTopicOfBytes makes a
// number of them and VorbelTopic a path. Numbers out of range don't fail but fall back.
const std::array<std::string_view, kTabuloHelpTopics> kTabuloHelpPages = {
    "SOE报表属性.htm",
    "八种报表的属性.htm",
    "报表管理菜单.htm",
    "报表管理系统程序的工作区.htm",
    "报表管理系统软件菜单详解.htm",
    "报表管理系统软件的启动和退出.htm",
    "报表管理系统软件概述.htm",
    "报表管理系统文件配置要求.htm",
    "报表显示.htm",
    "报表总览.htm",
    "查找帮助主题.htm",
    "窗格.htm",
    "打印帮助主题.htm",
    "当您遇到问题时.htm",
    "复制帮助主题.htm",
    "更改帮助窗口.htm",
    "更改窗口大小.htm",
    "更改颜色.htm",
    "更改字体.htm",
    "欢迎使用报表管理系统软件.htm",
    "即时报表属性.htm",
    "技术支持.htm",
    "技术支持服务方式.htm",
    "年报属性.htm",
    "日报属性.htm",
    "如何使用帮助系统.htm",
    "软件切换.htm",
    "删除报表.htm",
    "添加报表.htm",
    "文件操作.htm",
    "系统事件报表属性.htm",
    "选择数据点.htm",
    "隐藏和显示目录.htm",
    "月报属性.htm",
    "在已查看的帮助主题中移动.htm",
    "值报属性.htm",
    "追忆报表属性.htm",
};

// Entry 0 is also the page for numbers out of range, so it has to stay first.
const std::array<std::string_view, kVorbelTopics> kVorbelPages = {
    "欢迎使用系统数据库组态软件.htm",
    "导入、导出.htm",
    "报警组设置.htm",
    "模入量.htm",
    "热电阻.htm",
    "热电偶.htm",
    "模出量.htm",
    "开入量.htm",
    "开出量.htm",
    "数值量.htm",
    "逻辑量.htm",
    "时间量.htm",
    "增加工程师站.htm",
    "删除工程师站.htm",
    "增加操作员站.htm",
    "删除操作员站.htm",
    "增加现场控制站.htm",
    "删除过程站.htm",
    "站配置总览.htm",
    "增加卡件.htm",
    "删除卡件.htm",
    "卡件配置总览.htm",
    "选择显示列.htm",
    "查询.htm",
    "单点查询.htm",
};

// Topic 37 takes entry 36, the last; 0, 38 or a negative number adds no page and returns the
// prefix alone.
std::string TabuloHelpTopic(std::int64_t topic)
{
    std::string path(kTabuloHelpPrefix);
    if (topic >= 1 && topic <= static_cast<std::int64_t>(kTabuloHelpTopics))
        path += kTabuloHelpPages[static_cast<std::size_t>(topic - 1)];
    return path;
}

int VorbelTopicOfBytes(ByteView helpId)
{
    // The zero fill makes missing bytes count as 0, so an empty value gives topic 0.
    std::array<std::uint8_t, kHelpIdBytes> buffer{};
    std::copy_n(helpId.begin(), std::min(helpId.size(), buffer.size()), buffer.begin());
    // The bytes are signed: 3 and 1 give 13, while 0xFF and 0 give -1.
    const int topic = static_cast<std::int8_t>(buffer[0]) + 10 * static_cast<std::int8_t>(buffer[1]);
    // As unsigned, a negative number becomes huge, so one comparison rejects both ends.
    return static_cast<unsigned>(topic) < kVorbelTopics ? topic : 0;
}

int ReadHelpIdTopic()
{
    const auto key = registry::Key::open(registry::Hive::CurrentUser, kHelpIdKey);
    if (!key)
        return 0;
    const auto value = key->value(kHelpIdValue);
    if (!value)
        return 0;
    Bytes bytes;
    if (const auto* s = std::get_if<std::string>(&*value)) {
        bytes.assign(s->begin(), s->end());
    } else if (const auto* n = std::get_if<std::uint32_t>(&*value)) {
        bytes.resize(4);
        // The low byte comes first: 13 becomes 13, 0, 0, 0 and stays topic 13, but 256 becomes 0,
        // 1, 0, 0 and gives topic 10.
        storeLE<std::uint32_t>(bytes.data(), *n);
    } else {
        bytes = std::get<registry::Binary>(*value);
    }
    return VorbelTopicOfBytes(bytes);
}

std::string VorbelTopic(int topic)
{
    // The range is checked here again because callers may pass a number that didn't come from
    // ReadHelpIdTopic.
    const auto i = static_cast<std::size_t>(static_cast<unsigned>(topic) < kVorbelTopics ? topic : 0);
    return std::string(kVorbelHelpFile) + "::/" + std::string(kVorbelPages[i]);
}

} // namespace dcs::help_viewers
