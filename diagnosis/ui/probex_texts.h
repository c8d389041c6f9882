// Probex's texts (UTF-8), resource numbers and command numbers.
#pragma once

#include "platform/ui/standard_menu.h"

#include <QString>

#include <string_view>

namespace dcs::diagnosis {

inline constexpr std::string_view kAppName = "Probex";
inline constexpr std::string_view kDocumentTitle = "自检";
// The frame's caption: the document title, a dash and the application title.
inline constexpr std::string_view kFrameTitle = "自检 - Probex";
inline constexpr std::string_view kMainWindowClass = "ProbexFrame";
inline constexpr std::string_view kHelpFile = "Probex.chm";

// The registered messages the frame takes.
inline constexpr std::string_view kMsgGetData = "GetData";
inline constexpr std::string_view kMsgNSGetData = "NSGetData";

namespace cmd {
inline constexpr int kLegend = 32771;
inline constexpr int kHelpFinder = 0xE143;
inline constexpr int kFilePrintPreview = 0xE109;
} // namespace cmd

// Menu 128.
inline constexpr ui::MenuPopup kProbexFileMenu = {"文件(&F)", {{{ui::cmd::kExit, "退出(&X)"}}}};
inline constexpr ui::MenuPopup kProbexHelpMenu = {
    "帮助(&H)", {{{cmd::kLegend, "图例"}, {-1, ""}, {cmd::kHelpFinder, "帮助主题"}, {ui::cmd::kAbout, "关于自检"}}}};

// About box 100.
inline constexpr std::string_view kAboutCaption = "关于 Probex";
inline constexpr std::string_view kAboutVersion = "自检 1.0 版";

// Legend dialog 138.
inline constexpr std::string_view kLegendCaption = "图例";
inline constexpr std::string_view kStationLegend = "站图例：";
inline constexpr std::string_view kCardLegend = "卡件图例：";
inline constexpr std::string_view kCanNet = "CAN网";
inline constexpr std::string_view kVorneNet = "VORNE网：";

inline QString QText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace dcs::diagnosis
