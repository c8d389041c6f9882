// Help pages in a text browser.
#include "platform/ui/help.h"

#include "platform/paths/paths.h"
#include "platform/ui/programs.h"

#include <QPointer>
#include <QString>
#include <QUrl>

namespace dcs::ui {

// Turns a topic into the path of an HTML page and shows that page in a text browser. helpPage
// splits the topic and builds the path without looking at the disk. showHelp checks the file
// before it touches the window, so a missing page leaves an open help window as it was.
std::optional<std::filesystem::path> helpPage(std::string_view topic)
{
    std::string_view file = topic;
    std::string_view page = "index.htm";
    if (const auto at = topic.find("::"); at != std::string_view::npos) {
        file = topic.substr(0, at);
        page = topic.substr(at + 2);
        while (!page.empty() && (page.front() == '/' || page.front() == '\\'))
            page.remove_prefix(1);
        // The file with no page after "::/" opens at its index, as the file alone does.
        if (page.empty())
            page = "index.htm";
    }
    if (file.empty() || page.empty())
        return std::nullopt;
    return resolvePath(programsFolder(), std::string(file) + "\\" + std::string(page));
}

QTextBrowser* showHelp(std::string_view topic, Log& log, const QString& title)
{
    const auto page = helpPage(topic);
    // With an error code the check gives false instead of throwing, so a failing lookup ends in
    // the same warning.
    std::error_code ec;
    if (!page || !std::filesystem::is_regular_file(*page, ec)) {
        const std::string where = page ? page->string() : std::string(topic);
        log.Show(Message{"找不到帮助文件：" + where, "", MessageKind::Warning});
        return nullptr;
    }
    // Closing the window deletes it (WA_DeleteOnClose) and so empties this pointer; the next call
    // then makes a new one.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName("helpBrowser");
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(true);
        window->resize(800, 600);
    }
    const QString pagePath = QString::fromStdString(page->string());
    // Relative links and pictures are looked up in the page's own folder.
    window->setSearchPaths({QString::fromStdString(page->parent_path().string())});
    window->setSource(QUrl::fromLocalFile(pagePath));
    // Without a title of its own: the help file's name without ".chm".
    QString shownTitle = title.isEmpty() ? QString::fromStdString(page->parent_path().filename().string()) : title;
    if (title.isEmpty() && shownTitle.endsWith(".chm", Qt::CaseInsensitive))
        shownTitle.chop(4);
    window->setWindowTitle(shownTitle);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace dcs::ui
