// Building the command and release buffers with the controller's frame encoder, and reading a
// stored command string back into the page.
#include "graphics/model/command_buffers.h"

#include "graphics/model/button_pages.h"
#include "protocol/command_frame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace dcs::graphics {

namespace {

// Translates between the button page and the stored command members. The Build functions copy the
// page's addressing into the members and encode frames through Put; the ReadBack functions go the
// other way, the direct one by parsing the command string and the database one by decoding the
// command buffer. This table links the page's block list to the frame's block kinds and is
// searched in both directions: position 2, for example, stands for DGMS, kind 3.
constexpr int kKindOfPosition[] = {command_block::ANMS,      command_block::SETPOINT, command_block::DGMS,
                                   command_block::DSETPOINT, command_block::DEVICE,   command_block::ANMSEX};

// Encodes the frame into the buffer and sets its length.
void Put(const protocol::CommandFrame& frame, CommandBuffer& buffer, int& length)
{
    // The copy below has no bounds check, so a new kind of frame must fit into kCommandBufferSize.
    // Bytes behind the new length keep what the buffer held before.
    Bytes bytes;
    protocol::encodeCommandFrame(bytes, frame);
    // Every frame built here is at most 35 bytes.
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    length = static_cast<int>(bytes.size());
}

// The decimal number at the start of `text` (up to the next blank); 0 when there is none.
double NumberAt(std::string_view text)
{
    // Cutting at the blank isolates one number: "5.000 1.000" gives 5. When there is no blank, the
    // whole rest is taken.
    text = text.substr(0, text.find(' '));
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)end;
    // from_chars also accepts "inf" and "nan", hence the finite check; these, an empty text and a
    // number out of range all give 0.
    return ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

// Clamps before the cast because converting a double outside the int range is undefined. 2.9 gives
// 2, -2.9 gives -2 and 3e9 gives 2147483647, while NaN and the infinities give 0.
std::int32_t TruncatedValue(double v)
{
    if (!std::isfinite(v))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(v, lo, hi)));
}

// "%5.3f" without regard to the locale (three decimals make at least five characters).
std::string Fixed3(double v)
{
    // The largest double has 309 digits before the point; with sign, point and three decimals that
    // is 314 characters, so the buffer is large enough.
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.000");
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

} // namespace

std::span<const std::uint8_t> CommandMembers::CommandFrame() const
{
    // Clamping keeps the span inside the array even if the length member is negative or above 100.
    return {command.data(), static_cast<std::size_t>(std::clamp(commandLength, 0, kCommandBufferSize))};
}

std::span<const std::uint8_t> CommandMembers::ReleaseFrame() const
{
    return {release.data(), static_cast<std::size_t>(std::clamp(releaseLength, 0, kCommandBufferSize))};
}

int CommandKindOfListPosition(int position)
{
    // A position outside the list falls back to ANMS instead of reading past the table.
    if (position < 0 || position >= static_cast<int>(std::size(kKindOfPosition)))
        return command_block::ANMS;
    return kKindOfPosition[position];
}

std::optional<int> ListPositionOfCommandKind(int kind)
{
    for (int i = 0; i < static_cast<int>(std::size(kKindOfPosition)); ++i)
        if (kKindOfPosition[i] == kind)
            return i;
    return std::nullopt;
}

std::string AnalogCommandText(const char* code, double amplitude, double speed)
{
    // ReadBackCommand finds the two numbers by these single blanks, so the layout must stay as it
    // is.
    return std::string(code) + " " + Fixed3(amplitude) + " " + Fixed3(speed);
}

std::string DatabaseCommandText(int command, double amplitude, double speed)
{
    switch (command) {
    case db_command::DAO: return AnalogCommandText("DAO", amplitude, speed);
    case db_command::EAO: return "EAO " + Fixed3(amplitude);
    case db_command::DDO: return "DDO " + std::to_string(TruncatedValue(amplitude));
    default: return {};
    }
}

void BuildDirectCommand(const ButtonPage1& page, CommandMembers& m)
{
    m.text = page.command;
    m.station = page.station;
    m.page = page.page;
    m.blockNumber = page.blockNumber;
    m.pageBlock = page.pageBlock;
    m.blockKind = CommandKindOfListPosition(page.blockKind);
    // A string shorter than three characters gives a shorter code, which matches no branch below,
    // so both buffers stay as they were.
    m.code = m.text.substr(0, std::min<std::size_t>(3, m.text.size()));

    if (m.code == "MAO" || m.code == "MSP") {
        // The frame takes its numbers from page.amplitude and page.speed, not from the command
        // string, so the page has to keep both in step.
        protocol::CommandFrame frame{m.station, {}, {}};
        if (m.code == "MAO")
            frame.command = protocol::MAO{m.blockKind, m.blockNumber, page.amplitude, page.speed};
        else
            frame.command = protocol::MSP{m.blockKind, m.blockNumber, page.amplitude, page.speed};
        Put(frame, m.command, m.commandLength);
        Put({m.station, protocol::HAO{m.blockKind, m.blockNumber}, {}}, m.release, m.releaseLength);
    } else if (m.code == "MDS" || m.code == "MDO") {
        // The digit sits at index 4, behind the three letters and a blank: "MDS 1" gives 1. A
        // string that is too short or has another character there gives 0.
        const char c = m.text.size() >= 5 ? m.text[4] : '\0';
        const std::int32_t digit = c >= '0' && c <= '9' ? c - '0' : 0;
        protocol::CommandFrame frame{m.station, {}, {}};
        if (m.code == "MDS")
            frame.command = protocol::MDS{m.blockKind, m.blockNumber, digit};
        else
            frame.command = protocol::MDO{m.blockKind, m.blockNumber, digit};
        // These commands have no release frame; the release buffer and its length keep their
        // earlier contents.
        Put(frame, m.command, m.commandLength);
    }
}

void BuildDatabaseCommand(const ButtonPage1& page, CommandMembers& m)
{
    const int point = page.dbPointNumber;
    switch (page.commandIndex) {
    case db_command::DAO:
        m.code = "DAO";
        Put({page.station, protocol::DAO{db_point_kind::AO, point, page.dbAmplitude, page.dbSpeed}, {}}, m.command,
            m.commandLength);
        Put({page.station, protocol::HDA{db_point_kind::AO, point}, {}}, m.release, m.releaseLength);
        break;
    case db_command::EAO:
        m.code = "EAO";
        Put({page.station, protocol::EAO{db_point_kind::AO, point, page.dbAmplitude}, {}}, m.command,
            m.commandLength);
        break;
    case db_command::DDO:
        m.code = "DDO";
        Put({page.station, protocol::DDO{db_point_kind::DO, point, TruncatedValue(page.dbAmplitude)}, {}}, m.command,
            m.commandLength);
        break;
    // An unknown command returns before the addressing below, so the members stay entirely
    // unchanged.
    default: return;
    }
    // The button keeps the point in its page fields: the number in "page", the kind in "number in page".
    m.station = page.station;
    m.page = point;
    m.pageBlock = page.commandIndex == db_command::DDO ? db_point_kind::DO : db_point_kind::AO;
}

void ReadBackDatabaseCommand(const CommandMembers& m, ButtonPage1& page)
{
    page.station = m.station;
    page.dbPointNumber = m.page;
    page.dbKind = m.pageBlock;
    // The command is recognised from the encoded frame, not from the code member. If decoding
    // fails, only the station, point number and kind have been set.
    const auto frame = protocol::decodeCommandFrame(ByteView(m.CommandFrame().data(), m.CommandFrame().size()));
    if (!frame)
        return;
    if (const auto* dao = std::get_if<protocol::DAO>(&frame->command)) {
        page.commandIndex = db_command::DAO;
        page.dbAmplitude = dao->step;
        page.dbSpeed = dao->rate;
    } else if (const auto* eao = std::get_if<protocol::EAO>(&frame->command)) {
        page.commandIndex = db_command::EAO;
        page.dbAmplitude = eao->value;
    } else if (const auto* ddo = std::get_if<protocol::DDO>(&frame->command)) {
        page.commandIndex = db_command::DDO;
        // The frame holds the truncated integer, so an amplitude entered as 2.9 comes back as 2.
        page.dbAmplitude = ddo->state;
    } else {
        return;
    }
    // Reached only after one of the three commands was recognised, so the text is built from the
    // values just decoded.
    page.dbCommand = DatabaseCommandText(page.commandIndex, page.dbAmplitude, page.dbSpeed);
}

void ReadBackCommand(const CommandMembers& m, ButtonPage1& page)
{
    page.station = m.station;
    page.page = m.page;
    page.blockNumber = m.blockNumber;
    page.pageBlock = m.pageBlock;
    page.command = m.text;
    // Kinds without a list position, PID and EDEVICE, leave the page's block selection as it was.
    if (const auto position = ListPositionOfCommandKind(m.blockKind))
        page.blockKind = *position;

    const std::string_view s = m.text;
    const std::string_view five = s.substr(0, 5);
    // The command list depends on the block kind, so the same string can mean different positions:
    // "MDS 1" is 3 for ANMS but 1 for DEVICE. A string that matches nothing leaves commandIndex
    // alone.
    switch (m.blockKind) {
    case command_block::ANMS:
    case command_block::ANMSEX:
        if (StartsWith(s, "MAO"))
            page.commandIndex = 0;
        else if (StartsWith(s, "MSP"))
            page.commandIndex = 1;
        else if (five == "MDS 0")
            page.commandIndex = 2;
        else if (five == "MDS 1")
            page.commandIndex = 3;
        if (StartsWith(s, "MAO") || StartsWith(s, "MSP")) {
            // In "MAO 5.000 1.000" the blanks are at 3 and 9, which gives amplitude 5 and speed 1.
            // If a number's blank is missing, the page keeps its old value.
            const auto first = s.find(' ');
            if (first != std::string_view::npos) {
                page.amplitude = NumberAt(s.substr(first + 1));
                const auto second = s.find(' ', first + 1);
                if (second != std::string_view::npos)
                    page.speed = NumberAt(s.substr(second + 1));
            }
        }
        break;
    case command_block::SETPOINT:
    case command_block::DSETPOINT: page.commandIndex = 0; break;
    case command_block::DGMS: {
        constexpr std::string_view kDgms[] = {"MDO 0", "MDO 1", "MDS 0", "MDS 1"};
        // The index in kDgms is the list position, so "MDO 1" selects 1 and "MDS 0" selects 2.
        for (int i = 0; i < 4; ++i)
            if (five == kDgms[i])
                page.commandIndex = i;
        break;
    }
    case command_block::DEVICE:
        // The size test has to come before five[4], since "MDS " alone passes the prefix test with
        // only four characters.
        if (StartsWith(five, "MDS ") && five.size() == 5 && five[4] >= '0' && five[4] <= '5')
            page.commandIndex = five[4] - '0';
        break;
    default: break;
    }
}

} // namespace dcs::graphics
