// The tip of the day: the tips file "\Project\Graph\tips.txt" below the working folder holds one
// tip a line (GBK text); empty lines and lines that begin with a blank, a tab or ";" are no tips.
// The profile section "Tip" keeps the byte position of the next tip ("FilePos"), the file's time
// stamp ("TimeStamp"; a changed file starts again from its beginning) and whether the tips show at
// start ("StartUp": 0 or absent shows them, 1 does not).
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dcs::graphics {

// The file's status change time as the C library's date-and-time text ("Mon Dec 14 02:58:00 2024"),
// trailing white space taken off; empty when the file has no status.
std::string TipsTimeStamp(const std::filesystem::path& file);

class TipsFile {
public:
    // Nothing when the file cannot be read.
    static std::optional<TipsFile> Open(const std::filesystem::path& file);

    // The next tip from the current position (UTF-8, without its line end): lines that are no tip
    // are passed, and at the end of the file it goes on from the start. Nothing when one whole pass
    // finds no tip.
    std::optional<std::string> NextTip();
    // Moves to a byte position (a position past the end reads as the end).
    void Seek(std::uint64_t position);
    std::uint64_t Position() const { return m_pos; }

private:
    explicit TipsFile(Bytes bytes) : m_bytes(std::move(bytes)) {}
    // The line at the position, moving past it; nothing at the end of the file.
    std::optional<std::string> ReadLine();
    Bytes m_bytes;
    std::size_t m_pos = 0;
};

// What the tip dialog shows and stores.
class TipOfTheDay {
public:
    // Reads the profile, opens the file, starts from 0 when its time stamp changed (storing the new
    // one) and reads the first tip.
    explicit TipOfTheDay(const std::filesystem::path& tipsFile);
    // Stores the position of the next tip ("FilePos") when the file was open.
    ~TipOfTheDay();
    TipOfTheDay(const TipOfTheDay&) = delete;
    TipOfTheDay& operator=(const TipOfTheDay&) = delete;

    bool ShowAtStart() const { return m_showAtStart; }
    // The tip, or why there is none ("Tips file does not exist ...").
    const std::string& Text() const { return m_text; }
    // "下一条" can be used: the file was opened.
    bool NextEnabled() const { return m_file.has_value(); }
    void Next();
    // "关闭": stores whether the tips show at start.
    void Close(bool showAtStart);

private:
    std::optional<TipsFile> m_file;
    std::string m_text;
    bool m_showAtStart = true;
};

// The tips file of the working folder.
std::filesystem::path TipsFilePath();

} // namespace dcs::graphics
