// The software switch and opening documents.
#include "platform/ui/programs.h"

#include "platform/paths/paths.h"
#include "platform/process/command_line.h"

#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <cctype>

#include <unistd.h>

namespace dcs::ui {

namespace {

bool isExecutableFile(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

bool endsWithExe(std::string_view name)
{
    if (name.size() < 4)
        return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".exe";
}

// The environment value through which a starter asks for a maximised main window.
constexpr const char* kShowMaximisedVariable = "DCS_SHOW_MAXIMIZED";

} // namespace

std::optional<std::filesystem::path> programPath(std::string_view executable)
{
    return programPath(programFolder(), executable);
}

std::optional<std::filesystem::path> programPath(const std::filesystem::path& folder, std::string_view executable)
{
    while (!executable.empty() && (executable.front() == '\\' || executable.front() == '/'))
        executable.remove_prefix(1);
    if (executable.empty())
        return std::nullopt;
    std::string_view bare = executable;
    if (endsWithExe(bare))
        bare.remove_suffix(4);
    for (std::string_view name : {bare, executable}) {
        if (name.empty())
            continue;
        const auto p = resolvePath(folder, name);
        if (isExecutableFile(p))
            return p;
    }
    return std::nullopt;
}

bool startProgram(std::string_view executable) { return startProgram(executable, {}, {}); }

bool startProgram(std::string_view executable, const std::vector<std::string>& arguments, StartOptions options)
{
    return startProgram(programFolder(), executable, arguments, options);
}

bool startProgram(const std::filesystem::path& folder, std::string_view executable, const std::vector<std::string>& arguments,
                  StartOptions options)
{
    const auto path = programPath(folder, executable);
    if (!path)
        return false;
    QProcess process;
    process.setProgram(QString::fromStdString(path->string()));
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    process.setArguments(args);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (options.maximised)
        environment.insert(kShowMaximisedVariable, "1");
    else
        environment.remove(kShowMaximisedVariable);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

bool startCommandLine(std::string_view line, StartOptions options) { return startCommandLine(programFolder(), line, options); }

bool startCommandLine(const std::filesystem::path& folder, std::string_view line, StartOptions options)
{
    const auto command = parseProgramCommand(line);
    return command && startProgram(folder, command->program, command->arguments, options);
}

bool openDocument(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

bool openUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

} // namespace dcs::ui
