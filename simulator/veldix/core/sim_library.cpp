// Loading the simulator interface library.
#include "simulator/veldix/core/sim_library.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"

#include <dlfcn.h>

namespace dcs::veldix {

namespace {

// Finds the simulator library, loads it and fills a table of typed function pointers. Load hands
// out an object only when every pointer was found, so users of fn() need no null checks. The
// pointers hold only while the SimLibrary lives, because its destructor unloads the library.
template <class F>
bool find(void* handle, const char* name, F& out)
{
    out = reinterpret_cast<F>(::dlsym(handle, name));
    return out != nullptr;
}

} // namespace

std::filesystem::path SimLibrary::file()
{
    if (auto named = settings::simulatorLibraryFile())
        return *named;
    return resolvePath(executableFolder(), kSimLibraryFile);
}

std::variant<std::shared_ptr<SimLibrary>, std::string> SimLibrary::Load(const std::filesystem::path& file)
{
    const std::string name = file.string();
    // RTLD_NOW makes unresolved symbols fail here and not at a later call.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* why = ::dlerror();
        return "无法加载仿真机接口库 " + name + ": " + (why ? why : "");
    }
    // From here the object owns the handle, so the early return below also unloads the library.
    // The private constructor rules out make_shared.
    std::shared_ptr<SimLibrary> lib(new SimLibrary);
    lib->m_handle = handle;
    SimFunctions& f = lib->m_fn;
    const char* missing = nullptr;
    // Only the first missing name is kept; later lookups are then skipped.
    const auto need = [&](const char* fname, auto& slot) {
        if (!missing && !find(handle, fname, slot))
            missing = fname;
    };
    // Index and slot must match kSimFunctions by hand: dlsym returns an untyped address, so the
    // compiler cannot notice a swapped pair.
    need(kSimFunctions[0].name, f.SimOpen);
    need(kSimFunctions[1].name, f.SimClose);
    need(kSimFunctions[2].name, f.SimStart);
    need(kSimFunctions[3].name, f.SimWriteDigitalByName);
    need(kSimFunctions[4].name, f.SimWriteAnalogByName);
    need(kSimFunctions[5].name, f.SimReadDigitalByName);
    need(kSimFunctions[6].name, f.SimReadAnalogByName);
    need(kSimFunctions[7].name, f.SimWriteDigitalByIndex);
    need(kSimFunctions[8].name, f.SimWriteAnalogByIndex);
    need(kSimFunctions[9].name, f.SimReadAnalogByIndex);
    need(kSimFunctions[10].name, f.SimReadDigitalByIndex);
    need(kSimFunctions[11].name, f.SimReadCommand);
    need(kSimFunctions[12].name, f.SimAckCommand);
    if (missing)
        return "仿真机接口库 " + name + " 中没有函数 " + missing;
    return lib;
}

SimLibrary::~SimLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

} // namespace dcs::veldix
