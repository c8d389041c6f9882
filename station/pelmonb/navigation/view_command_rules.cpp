// The rules of the picture view's menu commands and pointer feedback.
#include "station/pelmonb/navigation/view_command_rules.h"

#include "graphics/model/clickable.h"
#include "graphics/model/type_codes.h"
#include "platform/paths/paths.h"
#include "station/core/file_names.h"

#include <array>

namespace dcs::station::pelmonb {

namespace code = graphics::type_code;
using namespace std::chrono_literals;

// Answers questions about a picture view from the arguments alone, apart from the picture lookup,
// which works on a folder. The functions keep no state and do not call one another, so they can be
// asked in any order. Where a rule does not apply, the optional results come back empty and the
// caller has nothing to do.
bool ViewCommandEnabled(PopupCommand command, bool menuView)
{
    switch (command) {
    case PopupCommand::BrowseBackground:
    case PopupCommand::AlwaysOnTop:
    case PopupCommand::ZoomIn:
    case PopupCommand::WindowRestore:
    case PopupCommand::ZoomRestore:
        return !menuView;
    default:
        return true;
    }
}

std::optional<SiblingProgram> SiblingProgramFor(PopupCommand command)
{
    // Entries are returned by value, and their names are views of string literals, so a result
    // stays valid after the call.
    static constexpr std::array kPrograms{
        SiblingProgram{PopupCommand::StartLauncher, "Ignivo.exe", false, 0ms},
        SiblingProgram{PopupCommand::StartAlarm, "Alarm.exe", false, 0ms},
        SiblingProgram{PopupCommand::StartDiagnosis, "Probex.exe", true, 100ms},
        SiblingProgram{PopupCommand::StartTrend, "Trend.exe", false, 0ms},
        SiblingProgram{PopupCommand::StartDatabase, "Database.exe", false, 0ms},
        SiblingProgram{PopupCommand::StartDiagramEditor, "dovo.exe", false, 0ms},
    };
    for (const SiblingProgram& p : kPrograms)
        if (p.command == command)
            return p;
    return std::nullopt;
}

WindowRect WindowRestoreRect(int screenWidth, int menuTop)
{
    return {0, 0, 2 * screenWidth / 3, 2 * menuTop / 3};
}

bool ShowsHandCursor(const graphics::CDraw& object)
{
    // The action kind exists just on clickable objects; for others the cast gives null and the
    // hand is not shown.
    const auto* clickable = dynamic_cast<const graphics::ClickableObject*>(&object);
    if (!clickable)
        return false;
    const int kind = clickable->actionKind;
    // These range checks rely on the numeric order of the action constants: a button accepts kinds
    // up to Acknowledge, a hot spot stops earlier at Keypad.
    if (object.typeCode == code::CQVButton)
        return kind >= graphics::action::Picture && kind <= graphics::action::Acknowledge;
    if (object.typeCode == code::CHot)
        return kind >= graphics::action::Picture && kind <= graphics::action::Keypad;
    return false;
}

std::optional<CPoint> PendingReleasePoint(const CRect& pressed, bool pressPending, int x, int y)
{
    // An empty rectangle contains no point, so without this check every pointer position would
    // count as having left it.
    const bool empty = pressed.left >= pressed.right || pressed.top >= pressed.bottom;
    const bool inside = x >= pressed.left && x < pressed.right && y >= pressed.top && y < pressed.bottom;
    if (empty || !pressPending || inside)
        return std::nullopt;
    // One pixel in from the corner: a press on (10, 20, 50, 60) is released at (11, 21).
    return CPoint{pressed.left + 1, pressed.top + 1};
}

std::optional<std::filesystem::path> PictureInFolder(const std::filesystem::path& pictureFolder,
                                                     const std::string& name)
{
    // The name is checked before it is joined to the folder, since an absolute path or a parent
    // step could lead out of it.
    if (!IsPlainFileName(name))
        return std::nullopt;
    return resolvePath(pictureFolder, name);
}

} // namespace dcs::station::pelmonb
