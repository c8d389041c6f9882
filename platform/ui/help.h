// Help topics as HTML files in a Qt text browser. A help file of the system ("DOVOhelp.chm") is the
// folder of the same name, installed with the programs (beside the executable, programsFolder()),
// holding its topics as HTML files; a topic is written as the system writes it,
// "DOVOhelp.chm::/首页.htm", and the file alone (or with "::/" and no page) opens its "index.htm".
#pragma once

#include "platform/log/log.h"

#include <QTextBrowser>

#include <filesystem>
#include <optional>
#include <string_view>

namespace dcs::ui {

// The page of a topic below the programs folder; nothing for a topic that names no file.
std::optional<std::filesystem::path> helpPage(std::string_view topic);

// Shows the topic's page in the program's help window (made on first use, then reused) and returns
// that window; when the page is missing, tells so through `log` and returns nullptr. The window's
// title is `title`, or the help file's name without ".chm" when none is given.
QTextBrowser* showHelp(std::string_view topic, Log& log, const QString& title = {});

} // namespace dcs::ui
