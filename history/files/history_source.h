// The bytes of a history file as its readers see them, and the cursor that the walkers read units
// through.
//
// A file is opened read-only and without a lock, and its length is taken when it is opened: bytes
// that the recording service appends later are not looked at. The walkers hand out whole units
// only, so a unit that is being written at that moment (or was cut short by a crash) is not there
// for them.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dcs::history {

// What a reader found: the file is missing, cannot be read, or it is there.
enum class SourceStatus { Opened, Missing, Unreadable };

class HistorySource {
public:
    // A file opened for reading; see status().
    static HistorySource openFile(const std::filesystem::path& path);
    // Bytes in memory (borrowed: they must outlive the source).
    static HistorySource fromBytes(ByteView bytes);

    HistorySource(HistorySource&& other) noexcept;
    HistorySource& operator=(HistorySource&& other) noexcept;
    HistorySource(const HistorySource&) = delete;
    HistorySource& operator=(const HistorySource&) = delete;
    ~HistorySource();

    SourceStatus status() const { return m_status; }
    // Why it could not be opened (empty when opened).
    const std::string& error() const { return m_error; }
    const std::filesystem::path& path() const { return m_path; }
    std::uint64_t size() const { return m_size; }

    // Reads up to `n` bytes at `offset` into `out`: fewer only where the file ends; -1 when the
    // file cannot be read there.
    long readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) const;
    // The bytes of a source in memory.
    std::optional<ByteView> inMemory() const;

private:
    HistorySource() = default;

    SourceStatus m_status = SourceStatus::Missing;
    std::string m_error;
    std::filesystem::path m_path;
    int m_fd = -1;
    ByteView m_bytes;
    bool m_memory = false;
    std::uint64_t m_size = 0;
};

// Reads a source unit by unit. A walker asks for the first n bytes of the current unit; the bytes
// stay in place until it asks for more or moves to the next unit.
class UnitCursor {
public:
    explicit UnitCursor(const HistorySource& source);

    // Where the current unit begins in the file.
    std::uint64_t unitStart() const { return m_unitStart; }
    // The bytes of the source behind the start of the current unit.
    std::uint64_t left() const { return m_source->size() - m_unitStart; }
    // The first `length` bytes of the current unit, or null when the source ends before them (or
    // cannot be read: then readFailed()).
    const std::uint8_t* need(std::size_t length);
    // The next unit begins `length` bytes behind this one's start.
    void finishUnit(std::size_t length) { m_unitStart += length; }
    bool readFailed() const { return m_readFailed; }

private:
    const HistorySource* m_source;
    std::optional<ByteView> m_memory;
    std::uint64_t m_unitStart = 0;
    Bytes m_buffer;                  // file bytes from m_bufferStart on
    std::uint64_t m_bufferStart = 0;
    std::size_t m_buffered = 0;
    bool m_readFailed = false;
};

// How a walk through a file ended.
enum class WalkEnd {
    Complete,     // the file ends where its last complete unit ends
    Incomplete,   // the file ends inside the unit behind the last complete one: its bytes so far
                  // are those of a unit (one cut short by a crash or a power loss), or a count or
                  // length in them claims more bytes than the file holds
    Damaged,      // behind the last complete unit lie bytes that no unit holds (see
                  // WalkResult::badAt): damage, or zeros the file system left for bytes it never wrote
    Unmeasurable, // a recall record whose length cannot be known (a group the definitions do not
                  // hold) or that cannot belong to the file; the walk cannot go past it
    ReadError,    // the file could not be read on
};

// Where and how a walk ended: `validEnd` is the end of the last complete unit.
struct WalkResult {
    WalkEnd end = WalkEnd::Complete;
    std::uint64_t validEnd = 0;
    std::uint64_t size = 0;
    // Damaged: where the field lies that no unit holds, and its length in bytes.
    std::uint64_t badAt = 0;
    std::size_t badLength = 0;
};

// What the walkers share: the cursor and how the walk ended.
class UnitWalker {
public:
    // Valid once next() has returned false.
    WalkResult result() const { return m_result; }

protected:
    explicit UnitWalker(const HistorySource& source) : m_cursor(source) {}
    // True when the walk is over: it ended before, or the source ends where the next unit would
    // begin (a complete end).
    bool ended();
    // Ends the walk at the start of the current unit; returns false, for next() to return.
    bool finish(WalkEnd end);
    // Ends it as Damaged at the field of `length` bytes that begins `at` bytes into the current
    // unit; returns false.
    bool damaged(std::size_t at, std::size_t length);

    UnitCursor m_cursor;

private:
    WalkResult m_result;
    bool m_done = false;
};

} // namespace dcs::history
