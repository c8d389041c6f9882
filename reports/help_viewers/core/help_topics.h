// The help topics of the two viewers. TabuloHelp maps the number the report program broadcasts
// with "GetHTMLHelp" to a page of "TabuloHelp.chm" (37 topics); Vorbel maps the registry value
// "HelpID", which the database program writes, to a page of "KR7700系统数据库组态软件帮助.chm"
// (25 topics). Topics are written "<file>.chm::/<page>".
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dcs::help_viewers {

inline constexpr std::string_view kTabuloHelpPrefix = "TabuloHelp.chm::/";
inline constexpr std::size_t kTabuloHelpTopics = 37;
// Topic 1 .. 37 at index 0 .. 36.
extern const std::array<std::string_view, kTabuloHelpTopics> kTabuloHelpPages;

// "TabuloHelp.chm::/" and the page of the topic; the bare prefix for any number outside 1..37.
std::string TabuloHelpTopic(std::int64_t topic);

inline constexpr std::string_view kVorbelHelpFile = "KR7700系统数据库组态软件帮助.chm";
inline constexpr std::size_t kVorbelTopics = 25;
extern const std::array<std::string_view, kVorbelTopics> kVorbelPages;

// The key of "HelpID" under the current user (its spelling as the database program writes it).
inline constexpr std::string_view kHelpIdKey = "software\\Local KR7700 DCS\\DateBase\\Initialization\\";
inline constexpr std::string_view kHelpIdValue = "HelpID";
inline constexpr std::size_t kHelpIdBytes = 8;

// The topic of the value's bytes (only the first 8 are read): first byte + 10 x second byte, both
// signed; a number outside 0..24 as unsigned gives 0.
int VorbelTopicOfBytes(ByteView helpId);
// The topic that "HelpID" names now: an integer value as its four little-endian bytes, a binary
// value as stored, a string as its bytes; 0 when the key or the value is missing.
int ReadHelpIdTopic();
// "KR7700系统数据库组态软件帮助.chm::/" and the page of a topic 0..24.
std::string VorbelTopic(int topic);

} // namespace dcs::help_viewers
