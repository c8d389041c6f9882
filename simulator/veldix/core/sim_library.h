// The simulator interface library loaded at start with dlopen: the file $ZEMFI_LIBRARY names, else
// "zemfi.so" beside the executable (a part of the program, not of the project's data); its thirteen
// functions, all called from the main thread. Without the library the program does not start:
// loading gives a start-up error that names the file.
#pragma once

#include "simulator/veldix/core/interface/sim_interface.h"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace dcs::veldix {

inline constexpr const char* kSimLibraryFile = "zemfi.so";

struct SimFunctions {
    decltype(&::SimOpen) SimOpen = nullptr;
    decltype(&::SimClose) SimClose = nullptr;
    decltype(&::SimStart) SimStart = nullptr;
    decltype(&::SimWriteDigitalByName) SimWriteDigitalByName = nullptr;
    decltype(&::SimWriteAnalogByName) SimWriteAnalogByName = nullptr;
    decltype(&::SimReadDigitalByName) SimReadDigitalByName = nullptr;
    decltype(&::SimReadAnalogByName) SimReadAnalogByName = nullptr;
    decltype(&::SimWriteDigitalByIndex) SimWriteDigitalByIndex = nullptr;
    decltype(&::SimWriteAnalogByIndex) SimWriteAnalogByIndex = nullptr;
    decltype(&::SimReadAnalogByIndex) SimReadAnalogByIndex = nullptr;
    decltype(&::SimReadDigitalByIndex) SimReadDigitalByIndex = nullptr;
    decltype(&::SimReadCommand) SimReadCommand = nullptr;
    decltype(&::SimAckCommand) SimAckCommand = nullptr;
};

class SimLibrary {
public:
    // Loads the library file; the text of the start-up error when it cannot be loaded or lacks one
    // of the thirteen functions.
    static std::variant<std::shared_ptr<SimLibrary>, std::string> Load(const std::filesystem::path& file);
    // The library file to load: $ZEMFI_LIBRARY when set, else "zemfi.so" in the folder of the
    // executable (its name matched without regard to case).
    static std::filesystem::path file();

    ~SimLibrary();
    SimLibrary(const SimLibrary&) = delete;
    SimLibrary& operator=(const SimLibrary&) = delete;

    const SimFunctions& fn() const { return m_fn; }

private:
    SimLibrary() = default;
    void* m_handle = nullptr;
    SimFunctions m_fn;
};

} // namespace dcs::veldix
