// The lists of page 223 and its control states.
#include "graphics/model/button_pages.h"

#include "graphics/model/command_buffers.h"
#include "graphics/model/display_dialog_data.h"

#include <algorithm>
#include <initializer_list>

namespace dcs::graphics {

namespace {

// Holds the fixed lists of page 223 and derives the page's control states from its members.
// UpdateControls first enables and shows controls by operation, then fills the station, kind and
// command lists, and hides the hot-spot exclusions last; later steps override earlier ones, so
// their order matters. It changes nothing but its result. Commands are found by position in the
// direct-kind list, so that list, the position constants and the switch in CommandsOfKind have to
// change together.
constexpr const char* kMmi[] = {"切换底图", "弹出窗口", "执行程序", "报警消音", "报警确认"};
constexpr const char* kPu[] = {"直接操作", "数字键盘"};
constexpr const char* kDirectKinds[] = {"模拟手动站(ANMS)",        "设定值(SETPOINT)",   "数字手动站(DGMS)",
                                        "数字设定值(DSETPOINT)", "数字手操器(DEVICE)", "扩展模拟手动站(ANMSEX)"};
constexpr const char* kKeypadKinds[] = {"模拟手动站输出(ANMS)", "设定值(SETPOINT)", "模拟手动站设定值(ANMSSET)",
                                        "扩展模拟手动站输出(ANMSEX)", "扩展模拟手动站设定值(ANMSEXSET)"};

constexpr BlockCommand kAnms[] = {{"模拟量输出", "MAO"}, {"模拟量设定值", "MSP"}, {"手动", "MDS 0"}, {"自动", "MDS 1"}};
constexpr BlockCommand kSetpoint[] = {{"模拟量输出", "MAO"}};
constexpr BlockCommand kDgms[] = {{"数字量置0", "MDO 0"}, {"数字量置1", "MDO 1"}, {"手动", "MDS 0"}, {"自动", "MDS 1"}};
constexpr BlockCommand kDevice[] = {{"手动", "MDS 0"}, {"自动", "MDS 1"}, {"开启", "MDS 2"},
                                    {"关闭", "MDS 3"}, {"停止", "MDS 4"}, {"确认", "MDS 5"}};

// Zero-based positions in kDirectKinds. They do not apply to kKeypadKinds, which has another
// order: its position 3 is the ANMSEX output.
constexpr int kDirectDSetpoint = 3;
constexpr int kDirectAnmsEx = 5;

// Indexing the map creates a missing entry as enabled and visible, so an id that is never passed
// to Set or Show has no entry in the result.
void Set(Page223Controls& c, std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        c.controls[id].enabled = enabled;
}

void Show(Page223Controls& c, std::initializer_list<int> ids, bool visible)
{
    for (int id : ids)
        c.controls[id].visible = visible;
}

template <class T, std::size_t N>
std::vector<std::string> Texts(const T (&items)[N])
{
    std::vector<std::string> v;
    for (const auto& i : items) {
        if constexpr (std::is_same_v<T, BlockCommand>)
            v.emplace_back(i.text);
        else
            v.emplace_back(i);
    }
    return v;
}

// A wanted -1 means no choice yet and picks the first item; other values outside the list give -1.
// For two items, -1 gives 0, 1 gives 1 and 2 gives -1.
int SelectionIn(int wanted, std::size_t count)
{
    if (wanted == -1 && count > 0)
        return 0;
    return wanted >= 0 && static_cast<std::size_t>(wanted) < count ? wanted : -1;
}

} // namespace

std::span<const char* const> MmiActionList() { return kMmi; }
std::span<const char* const> PuTypeList() { return kPu; }
std::span<const char* const> DirectKindList() { return kDirectKinds; }
std::span<const char* const> KeypadKindList() { return kKeypadKinds; }

std::span<const BlockCommand> CommandsOfKind(int position)
{
    switch (position) {
    case 1:
    case kDirectDSetpoint: return kSetpoint;
    case 2: return kDgms;
    case 4: return kDevice;
    default: return kAnms; // ANMS, ANMSEX and anything beyond the table
    }
}

// Only MAO and MSP take the two numbers; other formats are returned as they stand. Kind 2 with
// index 1 gives "MDO 1" whatever the amplitude and speed.
std::string CommandStringOf(int kindPosition, int index, double amplitude, double speed)
{
    const auto commands = CommandsOfKind(kindPosition);
    if (index < 0 || static_cast<std::size_t>(index) >= commands.size())
        return {};
    const std::string_view format = commands[static_cast<std::size_t>(index)].format;
    if (format == "MAO" || format == "MSP")
        return AnalogCommandText(commands[static_cast<std::size_t>(index)].format, amplitude, speed);
    return std::string(format);
}

Page223Controls UpdateControls(const ButtonPage1& p, std::span<const int> stations)
{
    using namespace c223;
    Page223Controls c;
    // Every control that the page changes starts enabled and visible.
    Show(c, {AmplitudeLabel, SpeedLabel, Amplitude, Speed}, false);
    const std::initializer_list<int> block = {PuType, Station, Command, Kind, BlockNumber, Prompt,
                                              Amplitude, Speed, Confirm, Password};
    const std::initializer_list<int> database = {Ao, Do, DbCommand, BrowseAo, BrowseDo, DbAmplitude, DbSpeed,
                                                 DbConfirm, DbPassword, DbPrompt};
    switch (p.operation) {
    case operation::Mmi:
        Set(c, block, false);
        Set(c, database, false);
        Set(c, {Mmi, PopupLeft, PopupTop}, true);
        // Positions 0 to 2 (picture, window, program) enable the button; silencing and
        // acknowledging do not.
        Set(c, {Choose}, p.mmiType < mmi::Silence);
        Show(c, {PopupLabel, PopupLeftLabel, PopupTopLabel, PopupLeft, PopupTop}, p.mmiType == mmi::Window);
        break;
    case operation::Pu: {
        Set(c, block, true);
        Set(c, {Mmi, PopupLeft, PopupTop, Choose}, false);
        Set(c, database, false);
        // Command and value controls are hidden for the digital setpoint and for the keypad, whose
        // command list also stays empty below.
        const bool noCommand = p.blockKind == kDirectDSetpoint || p.puType == pu_type::Keypad;
        Show(c, {CommandLabel, Command, Amplitude, Speed, AmplitudeLabel, SpeedLabel}, !noCommand);
        break;
    }
    // Takes the database operation and also any value that is neither Mmi nor Pu.
    default: {
        Set(c, block, false);
        Set(c, {Mmi, PopupLeft, PopupTop, Choose}, false);
        Set(c, database, false);
        Set(c, {Ao, Do, DbConfirm, DbPassword, DbPrompt}, true);
        // Until AO or DO is chosen, the database command list stays empty and its amplitude, speed
        // and browse controls stay disabled.
        if (p.dbKind == 3 || p.dbKind == 5) {
            const bool ao = p.dbKind == 3;
            c.dbKindRadio = p.dbKind;
            c.dbCommands = ao ? std::vector<std::string>{"DAO", "EAO"} : std::vector<std::string>{"DDO"};
            // commandIndex numbers the commands of both kinds together, DAO 0, EAO 1, DDO 2. The
            // DO list holds DDO alone, so 2 is subtracted and DDO becomes item 0.
            c.dbCommandSelection = SelectionIn(ao ? p.commandIndex : p.commandIndex - 2, c.dbCommands.size());
            Set(c, {DbCommand, DbAmplitude}, true);
            Set(c, {ao ? BrowseAo : BrowseDo}, true);
            Set(c, {DbSpeed}, p.commandIndex == db_command::DAO);
        }
        break;
    }
    }

    c.mmiSelection = p.mmiType >= 0 && p.mmiType < static_cast<int>(std::size(kMmi)) ? p.mmiType : 0;

    for (int s : stations)
        if (s != kExternalDataStation)
            c.stations.push_back(s);
    // A station missing from the list is replaced by the first one, so c.station can differ from
    // p.station. With no stations left, the selection stays -1 and the station 0.
    if (!c.stations.empty()) {
        const auto it = std::find(c.stations.begin(), c.stations.end(), p.station);
        c.stationSelection = it == c.stations.end() ? 0 : static_cast<int>(it - c.stations.begin());
        c.station = c.stations[static_cast<std::size_t>(c.stationSelection)];
    }

    // The same blockKind indexes either list. The keypad has five kinds, so position 5, valid for
    // direct operation, gives no selection here.
    if (p.puType == pu_type::Keypad) {
        c.kinds = Texts(kKeypadKinds);
        c.kindSelection = SelectionIn(p.blockKind, c.kinds.size());
    } else {
        c.kinds = Texts(kDirectKinds);
        c.kindSelection = SelectionIn(p.blockKind, c.kinds.size());
        // The checked selection is used rather than p.blockKind, so a kind of -1 counts as
        // position 0 and gets the ANMS commands.
        const int kind = c.kindSelection;
        for (const BlockCommand& bc : CommandsOfKind(kind))
            c.commands.emplace_back(bc.text);
        // Commands 0 and 1 of these kinds are MAO and MSP, the ones that take an amplitude and a
        // speed; MDS 0 and MDS 1 have no use for them.
        if (kind == 0 || kind == kDirectAnmsEx)
            Show(c, {Amplitude, Speed, AmplitudeLabel, SpeedLabel}, p.commandIndex == 0 || p.commandIndex == 1);
        else if (kind == 1)
            Show(c, {Amplitude, Speed, AmplitudeLabel, SpeedLabel}, true);
        c.commandSelection = SelectionIn(p.commandIndex, c.commands.size());
    }
    // Placed after the lists because it needs both final selections: direct operation, kind ANMSEX
    // and its first command, MAO.
    Show(c, {Electric}, p.puType != pu_type::Keypad && c.kindSelection == kDirectAnmsEx && c.commandSelection == 0);

    // Runs last so that nothing above can show these controls again. Only visibility changes; the
    // enabled states stay as set.
    if (p.hotSpotMode)
        Show(c, {ButtonTextLabel, ButtonText, Font, Confirm, PromptLabel, Prompt, Password, DbConfirm, DbPassword,
                 DbPromptLabel, DbPrompt},
             false);
    return c;
}

// A binding of -1 leaves both sections disabled.
Page225Enabling UpdateEnabling(const ButtonPage2& p) { return {p.binding == 0, p.binding == 1}; }

} // namespace dcs::graphics
