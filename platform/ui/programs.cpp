// The software switch and opening documents.
#include "platform/ui/programs.h"

#include "platform/paths/paths.h"
#include "platform/process/command_line.h"
#include "platform/ui/orderly_stop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <cctype>
#include <iostream>
#include <mutex>
#include <set>

#include <unistd.h>

namespace dcs::ui {

namespace {

// The error_code overload turns a missing path or an unreadable folder into a plain false instead
// of an exception. The regular-file test comes as well as access(), since folders usually carry
// the execute bit too.
bool isExecutableFile(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

bool endsWithExe(std::string_view name)
{
    // A shorter name would make size() - 4 wrap round to a huge offset, and substr would throw.
    if (name.size() < 4)
        return false;
    // Lowered in a copy, as the view's characters belong to the caller. The cast to unsigned char
    // matters for bytes above 0x7F, for which tolower is undefined when char is signed.
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".exe";
}

// The environment value through which a starter asks for a maximised main window.
constexpr const char* kShowMaximisedVariable = "DCS_SHOW_MAXIMIZED";

// Guards the folder and the set below. It is not recursive, so no function here may call
// programsFolder or reportMissing while holding it.
std::mutex g_programsMutex;
std::filesystem::path g_programsFolder;               // empty: the executable's folder
std::set<std::filesystem::path> g_reportedMissing;    // paths already said to be missing

// The path a missing program was looked for under, said once on standard error.
void reportMissing(const std::filesystem::path& tried)
{
    {
        std::lock_guard lock(g_programsMutex);
        // insert gives false in second when the path is already in the set, so of several threads
        // missing the same program just one writes the line, and it does so after the lock is
        // released.
        if (!g_reportedMissing.insert(tried).second)
            return;
    }
    std::cerr << "program not found: " << tried.string() << std::endl;
}

// The name without leading backslashes or slashes.
std::string_view withoutLeadingSeparators(std::string_view executable)
{
    while (!executable.empty() && (executable.front() == '\\' || executable.front() == '/'))
        executable.remove_prefix(1);
    return executable;
}

// The name as it is looked up: no leading separators, no ".exe".
std::string_view bareName(std::string_view executable)
{
    executable = withoutLeadingSeparators(executable);
    // "\Dovo.exe" becomes "Dovo", while ".exe" alone becomes empty, which the callers must expect.
    // The result is a view into the caller's text.
    if (endsWithExe(executable))
        executable.remove_suffix(4);
    return executable;
}

} // namespace

std::filesystem::path programsFolder()
{
    {
        std::lock_guard lock(g_programsMutex);
        if (!g_programsFolder.empty())
            return g_programsFolder;
    }
    return executableFolder();
}

void setProgramsFolder(std::filesystem::path folder)
{
    std::lock_guard lock(g_programsMutex);
    g_programsFolder = std::move(folder);
}

std::optional<std::filesystem::path> programPath(std::string_view executable)
{
    // Read once, so that the search and the report name the same folder even if setProgramsFolder
    // runs in between.
    const std::filesystem::path folder = programsFolder();
    auto path = programPath(folder, executable);
    // A name of which nothing is left, such as "\" or ".exe", yields no report, as there is no
    // program name to show.
    if (!path && !bareName(executable).empty())
        reportMissing(resolvePath(folder, bareName(executable)));
    return path;
}

std::optional<std::filesystem::path> programPath(const std::filesystem::path& folder, std::string_view executable)
{
    executable = withoutLeadingSeparators(executable);
    if (executable.empty())
        return std::nullopt;
    // The bare name wins: "\Dovo.exe" is looked for as Dovo, then as Dovo.exe. For ".exe" the
    // first is empty and skipped.
    for (std::string_view name : {bareName(executable), executable}) {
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

bool startProgram(const std::filesystem::path& workingFolder, std::string_view executable,
                  const std::vector<std::string>& arguments, StartOptions options)
{
    const auto path = programPath(executable);
    if (!path)
        return false;
    QProcess process;
    process.setProgram(QString::fromStdString(path->string()));
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    process.setArguments(args);
    process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is removed as well as set: a program that was itself started maximised has it
    // in its own environment and would otherwise hand the wish on to each program it starts.
    if (options.maximised)
        environment.insert(kShowMaximisedVariable, "1");
    else
        environment.remove(kShowMaximisedVariable);
    process.setProcessEnvironment(environment);
    // startDetached takes program, arguments, folder and environment from the object, so they must
    // be set before this; the started program outlives the local QProcess.
    return startWithStopSignalsReset([&process] { return process.startDetached(); });
}

bool startCommandLine(std::string_view line, StartOptions options) { return startCommandLine(programFolder(), line, options); }

bool startCommandLine(const std::filesystem::path& workingFolder, std::string_view line, StartOptions options)
{
    const auto command = parseProgramCommand(line);
    return command && startProgram(workingFolder, command->program, command->arguments, options);
}

bool openDocument(const std::filesystem::path& file)
{
    // fromLocalFile takes the text as a path, so a "#" or "%" in a file name stays part of the
    // name; openUrl below parses its text as an address, where they have a meaning.
    return startWithStopSignalsReset(
        [&file] { return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string()))); });
}

bool openUrl(const std::string& url)
{
    return startWithStopSignalsReset([&url] { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); });
}

} // namespace dcs::ui
