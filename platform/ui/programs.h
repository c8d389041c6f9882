// Starting the other programs of the system by executable name, always by full path from the
// folder that holds the running program's own executable (never through PATH), as the
// software-switch menus do; and opening documents and addresses with the desktop's default program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::ui {

// The folder in which programs are found by name: the folder of the running executable
// (executableFolder()), unless a test has put its stand-ins elsewhere with setProgramsFolder.
std::filesystem::path programsFolder();
// Finds programs in `folder` from now on (tests); an empty path returns to the executable's folder.
void setProgramsFolder(std::filesystem::path folder);
// For tests: programs are found in `folder` while this lives.
class ScopedProgramsFolder {
public:
    explicit ScopedProgramsFolder(std::filesystem::path folder) { setProgramsFolder(std::move(folder)); }
    ~ScopedProgramsFolder() { setProgramsFolder({}); }
    ScopedProgramsFolder(const ScopedProgramsFolder&) = delete;
    ScopedProgramsFolder& operator=(const ScopedProgramsFolder&) = delete;
};

// The program of that name in the programs folder. The name may be written as the system writes it
// ("\Dovo.exe", "dovo.exe", "Probex"): a leading backslash and the ".exe" ending are dropped and
// the name is found without regard to case. Nothing when no executable file of that name is there;
// the path tried is then written to standard error, once for each path.
std::optional<std::filesystem::path> programPath(std::string_view executable);
// The same in a given folder, without a word when it is missing.
std::optional<std::filesystem::path> programPath(const std::filesystem::path& folder, std::string_view executable);

// Starts the program with no arguments and leaves it running on its own; false when it is not
// there or cannot be started.
bool startProgram(std::string_view executable);

// How a started program shows its main window: normal, or maximised where the caller asks (the
// wish reaches the started program as DCS_SHOW_MAXIMIZED=1 in its environment).
struct StartOptions {
    bool maximised = false;
};

// Starts the program of that name in the programs folder (found as programPath finds it) by full
// path, with the program folder of the project data (programFolder()) as its working folder, each
// argument passed as it stands (no shell sees them); false when it is not there or cannot be
// started.
bool startProgram(std::string_view executable, const std::vector<std::string>& arguments, StartOptions options = {});
// The same with a given working folder (a station's program folder, which a test may place
// elsewhere).
bool startProgram(const std::filesystem::path& workingFolder, std::string_view executable,
                  const std::vector<std::string>& arguments, StartOptions options = {});

// Starts a stored command line (split without a shell, see parseProgramCommand): its first word
// names the program, of which only the last path component counts ("C:\KR7700\Trend.exe" is the
// programs folder's Trend), and the other words are its arguments. False for a blank line or a
// program the folder does not hold.
bool startCommandLine(std::string_view line, StartOptions options = {});
bool startCommandLine(const std::filesystem::path& workingFolder, std::string_view line, StartOptions options = {});

// Opens a file with the desktop's default program for it; false when that fails.
bool openDocument(const std::filesystem::path& file);
// Opens an address ("mailto:...", "http://...") with the desktop's default program.
bool openUrl(const std::string& url);

} // namespace dcs::ui
