// Template titles.
#include "reports/manage/template_titles.h"

#include "platform/paths/paths.h"
#include "reports/build/workbook_spreadsheet.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace dcs::reports {

namespace {

// Lists the templates folder and keeps the stem of each entry that has a template extension, is no
// directory and passes IsBareTemplateTitle, the same test CheckProperties applies to a chosen
// title.
bool isTemplateExtension(std::string extension)
{
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".xlt" || extension == ".xltx";
}

} // namespace

// Two dots in a row are refused anywhere, so "a..b" fails while "a.b" passes.
bool IsBareTemplateTitle(std::string_view title)
{
    return !title.empty() && title != "." && title.find("..") == std::string_view::npos &&
           title.find_first_of("/\\") == std::string_view::npos;
}

std::optional<std::vector<std::string>> TemplateTitles(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder = templatesFolder(programFolder);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    // The set sorts the titles and merges "a.xlt" and "a.xltx" into one "a".
    std::set<std::string> titles;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        const std::filesystem::path name = it->path().filename();
        if (!isTemplateExtension(name.extension().string()) || it->is_directory(ec))
            continue;
        const std::string title = name.stem().string();
        if (IsBareTemplateTitle(title))
            titles.insert(title);
    }
    return std::vector<std::string>(titles.begin(), titles.end());
}

} // namespace dcs::reports
