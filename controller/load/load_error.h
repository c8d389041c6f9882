// Failure of a start-up step that ends the controller process: the message names the file and,
// for damaged contents, the byte offset; `exitStatus` is the process's exit status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace dcs::controller {

// Exit status of a file that cannot be opened or created, and of one whose contents are unusable.
inline constexpr int kExitCannotOpen = 1;
inline constexpr int kExitDamaged = 2;

class LoadError : public std::runtime_error {
public:
    // A file whose contents are unusable at `offset`.
    LoadError(const std::string& file, std::size_t offset, const std::string& what)
        : std::runtime_error(file + ": offset " + std::to_string(offset) + ": " + what),
          m_exitStatus(kExitDamaged)
    {
    }
    // Any other failure, with its own message and exit status.
    LoadError(const std::string& message, int exitStatus)
        : std::runtime_error(message), m_exitStatus(exitStatus)
    {
    }
    int exitStatus() const { return m_exitStatus; }

private:
    int m_exitStatus;
};

} // namespace dcs::controller
