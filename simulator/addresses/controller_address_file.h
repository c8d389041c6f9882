// The controller address file "Zalto.txt" in the program folder: six lines, each ended by CR LF,
// "IP Address:", the controller address, "bcAddr:", the broadcast address, "ComAddr:", the
// communication address. The controller processes read the values by line position, Nexlo by the
// key lines before them.
#pragma once

#include "simulator/addresses/local_addresses.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::simulator {

constexpr const char* kControllerAddressFile = "Zalto.txt";

struct ControllerAddressFileValues {
    std::optional<std::string> controllerAddress; // the line after "IP Address:"
    std::optional<std::string> broadcastAddress;  // the line after "bcAddr:"
    std::string communicationAddress;             // the line after "ComAddr:" when it is one of ours
};

// Reads the file's text. A line is the bytes up to the next CR (dropped) or the end, LF bytes
// skipped; the keys are found anywhere in a line and the next line is the value. After each
// line the communication address falls back to the first local address, so "ComAddr:" counts
// only as the last key of the file, as the file is written; its value is taken only when it is
// one of this computer's addresses.
ControllerAddressFileValues parseControllerAddressFile(std::string_view text, const LocalAddressTable& local);

// The file's bytes for three addresses.
std::string formatControllerAddressFile(const std::string& controllerAddress, const std::string& broadcastAddress,
                                        const std::string& communicationAddress);

// The file's place in a program folder (its name matched without regard to case).
std::filesystem::path controllerAddressFilePath(const std::filesystem::path& programFolder);

// Writes the file anew (readers never see half of it); false, and the old file unchanged, when it
// cannot be written.
bool writeControllerAddressFile(const std::filesystem::path& programFolder, const std::string& controllerAddress,
                                const std::string& broadcastAddress, const std::string& communicationAddress);

} // namespace dcs::simulator
