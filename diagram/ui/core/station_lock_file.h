// The station lock file "\Project\Fbd\nus.fbd": 50 int32 words, little-endian, no header; word k
// is 1 while a Dovo instance configures station k + 1. Every change reads the whole file, changes
// words and writes the whole file, while an advisory lock on the lock file "nus.fbd.lock" beside
// it keeps the instances sharing the project from changing it at the same moment. The file itself
// keeps its format; it is replaced through a temporary file so that a reader never sees half of it.
//
// The instance that configures a station also keeps an advisory lock on "nus.fbd.<station>.lock"
// beside it for as long as it runs. The system releases that lock when the instance ends in any
// way (killed, crashed), so a word of 1 whose holder lock is free was left by an instance that no
// longer runs, and the station counts as free.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/lock/file_lock.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace dcs::diagram {

inline constexpr int kLockWords = 50;
using LockWords = std::array<std::int32_t, kLockWords>;

// The words of the file's bytes: words the file does not hold (a missing or short file) are 0,
// bytes after the 50th word are not read.
LockWords DecodeLockWords(ByteView bytes);
Bytes EncodeLockWords(const LockWords& words);

class StationLockFile {
public:
    // The project's file below the program folder.
    StationLockFile();
    explicit StationLockFile(std::filesystem::path file);

    const std::filesystem::path& path() const { return m_file; }

    // The words as they are now; a missing file reads as all 0. Throws FileError when the file
    // exists but cannot be read.
    LockWords Read() const;
    bool IsLocked(int station) const;

    // Read, change, write under the advisory lock: `change` gets the words and returns whether
    // they are to be written back. Returns what `change` returned. Throws FileError when the lock
    // is not had within the wait, or the file cannot be read or written; the file is unchanged then.
    bool Update(const std::function<bool(LockWords&)>& change) const;
    // Sets one station's word (1..50; other stations are ignored).
    void Set(int station, std::int32_t value) const;

    // The holder lock file of a station.
    std::filesystem::path HolderPath(int station) const;
    // Takes the holder lock of a station (1..50); nothing when a running instance has it.
    // Throws FileError when the lock file cannot be opened at all.
    std::optional<FileLock> TryHold(int station) const;

    // How long a change waits for another instance's change to end.
    static constexpr std::chrono::milliseconds kWait{5000};

private:
    std::filesystem::path m_file;
};

// The word index of a station, or -1 outside 1..50.
int LockWordIndex(int station);

} // namespace dcs::diagram
