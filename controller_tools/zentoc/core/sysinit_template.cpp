// Editing the system-initialisation template.
#include "controller_tools/zentoc/core/sysinit_template.h"

#include "controller_tools/zentoc/core/zentoc_messages.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <system_error>

namespace dcs::zentoc {

// Turns the template text into the controller's form and puts the result in place as the
// system-initialisation file. The text edit works in memory, line by line; the file step reads the
// template, writes the edited text to a work file and renames that onto the target.
std::string editSysinitTemplate(std::string_view text, int value)
{
    // Only one character is taken, so 12 gives '1' and the line keeps its length.
    const char digit = std::to_string(value).front();
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        const std::size_t lineEnd = end == std::string_view::npos ? text.size() : end;
        std::string line(text.substr(at, lineEnd - at));
        // The offset 3 points at the '0' of "dpu0". With '1', "dpu00" becomes "dpu10", and a
        // second "dpu0" in the line stays.
        if (const std::size_t found = line.find("dpu0"); found != std::string::npos)
            line[found + 3] = digit;
        out += line;
        out += '\r';
        if (end == std::string_view::npos)
            break;
        at = end + 1;
        if (text[end] == '\r' && at < text.size() && text[at] == '\n')
            ++at; // CR LF is one line end
    }
    return out;
}

bool makeSysinitFromTemplate(const std::filesystem::path& folder, int value, int variant, Log& log)
{
    const std::string b = std::to_string(variant);
    const auto templateFile = resolvePath(folder, "\\DPU\\tsysinit." + b);
    const auto workFile = resolvePath(folder, "\\DPU\\temp");
    const auto target = resolvePath(folder, "\\DPU\\sysinit." + b);
    Bytes text;
    try {
        text = readFile(templateFile);
    } catch (const FileError&) {
        log.Show({notFoundMessage(templateFile.string()), {}, MessageKind::Warning});
        return false;
    }
    try {
        writeFileAtomic(workFile, editSysinitTemplate(
                                      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), value));
    } catch (const FileError&) {
        return false; // the work file cannot be written: no message, as the template's edit fails
    }
    std::error_code ec;
    // The target changes only here, so a failure in an earlier step leaves the previous file in
    // place.
    std::filesystem::rename(workFile, target, ec);
    if (ec) {
        std::filesystem::remove(workFile, ec);
        return false;
    }
    return true;
}

} // namespace dcs::zentoc
