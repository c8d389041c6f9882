// The operator command members of the clickable objects (hot spot, button): the command and
// release buffers, two ready-made frames of the controller command channel that the operator
// stations send as stored, with the command string and the block they address. The buffers are
// built from the "基本属性" page when its sheet closes with OK, and read back into the page before
// it opens again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dcs::graphics {

struct ButtonPage1;

// The capacity of each buffer; the stored lengths of a new object.
inline constexpr int kCommandBufferSize = 100;
inline constexpr int kInitialCommandLength = 35;
inline constexpr int kInitialReleaseLength = 19;
// The filler of a buffer that was never built.
inline constexpr std::uint8_t kBufferFiller = '0';

// Block kinds inside the controller command frames.
namespace command_block {
inline constexpr int ANMS = 0, SETPOINT = 1, PID = 2, DGMS = 3, DSETPOINT = 4, DEVICE = 5, EDEVICE = 6,
                     ANMSEX = 7;
}

// Point kinds of the database commands (the graphic objects' numbering).
namespace db_point_kind {
inline constexpr int AO = 3, DO = 5;
}

// The database commands of the page's list 1145, by `m_nCommand`.
namespace db_command {
inline constexpr int DAO = 0, EAO = 1, DDO = 2;
}

using CommandBuffer = std::array<std::uint8_t, kCommandBufferSize>;

struct CommandMembers {
    std::string code;   // the first three characters of the command string
    std::string text;   // the command string ("MAO 5.000 1.000", "MDS 1", ...)
    int station = 1;
    int blockKind = 0;  // command block kind (command_block)
    int blockNumber = 1;
    int page = 1;
    int pageBlock = 1;  // number in page
    CommandBuffer command = FilledBuffer();
    int commandLength = kInitialCommandLength;
    CommandBuffer release = FilledBuffer();
    int releaseLength = kInitialReleaseLength;

    static CommandBuffer FilledBuffer()
    {
        CommandBuffer b;
        b.fill(kBufferFiller);
        return b;
    }
    // The used bytes of each buffer.
    std::span<const std::uint8_t> CommandFrame() const;
    std::span<const std::uint8_t> ReleaseFrame() const;
    friend bool operator==(const CommandMembers&, const CommandMembers&) = default;
};

// The direct list of the page's block kinds, by list position: the command block kind.
int CommandKindOfListPosition(int position);
// The list position of a command block kind; nothing for 2, 6 and kinds outside the table.
std::optional<int> ListPositionOfCommandKind(int kind);

// Builds the command members from the page's direct block command (its command string, station,
// block-type position, block number, page, number in page, amplitude and speed). "MAO" and "MSP"
// write a 35-byte command and a 19-byte "HAO" release buffer, "MDS" and "MDO" a 23-byte command
// buffer; any other code leaves both buffers.
void BuildDirectCommand(const ButtonPage1& page, CommandMembers& members);
// Builds the database command (`m_nCommand` DAO, EAO or DDO on the point of `m_nDbPointNumber`)
// into the buffers: "DAO" with its "HDA" release, "EAO" 27 bytes, "DDO" 23 bytes with the value
// truncated toward zero. The code, station and point go into the members the button keeps them in.
void BuildDatabaseCommand(const ButtonPage1& page, CommandMembers& members);
// Fills the page from stored command members: station, page, block, number in page and command
// string, the block-type position and, from the string, the command position, amplitude and speed.
void ReadBackCommand(const CommandMembers& members, ButtonPage1& page);
// Fills the database section of the page from a stored database command: the station, point
// number and kind, and from the command buffer the command (DAO, EAO, DDO), amplitude, speed and
// the command text; a buffer that holds no database command leaves those as the page has them.
void ReadBackDatabaseCommand(const CommandMembers& members, ButtonPage1& page);

// The command strings of the page ("%5.3f" numbers, decimal point whatever the locale).
std::string AnalogCommandText(const char* code, double amplitude, double speed);
std::string DatabaseCommandText(int command, double amplitude, double speed);

} // namespace dcs::graphics
