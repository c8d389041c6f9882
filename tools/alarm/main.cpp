// Alarm: stand-in for the alarm program beside the operator stations. It publishes its window
// class under "software\Local KR7700 DCS\Alarm\Initialization\" (value "ClassName"), holds that
// class while it runs and prints one line for each message it gets (name and the two integers,
// "AlarmManu 0 5" for a silence, "AlarmManu 0 6" for an acknowledgement). SIGTERM or SIGINT ends it.
#include "platform/ipc/message_loop.h"
#include "platform/ipc/program_window.h"
#include "platform/registry/registry.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kProgram = "Alarm";
constexpr const char* kClassName = "AlarmFrame";

bool publish()
{
    const auto key = dcs::registry::Key::create(dcs::registry::Hive::CurrentUser, dcs::ipc::programKeyPath(kProgram));
    return key && key->set("ClassName", std::string(kClassName)) && key->set("IsOnline", std::string("1"));
}

} // namespace

int main(int argc, char**)
{
    if (argc > 1) {
        std::fprintf(stderr, "usage: Alarm\n");
        return 2;
    }
    try {
        const dcs::ipc::StopSignals stop;
        dcs::ipc::WindowClass window(kClassName);
        if (!publish()) {
            std::fprintf(stderr, "Alarm: cannot write the registry store %s\n", dcs::registry::storeFile().c_str());
            return 1;
        }
        std::printf("Alarm runs: window class %s\n", kClassName);
        std::fflush(stdout);
        dcs::ipc::serveMessages(window, stop, [](const dcs::ipc::WindowMessage& m) {
            std::printf("%s %lld %lld\n", m.name.c_str(), static_cast<long long>(m.wParam),
                        static_cast<long long>(m.lParam));
            std::fflush(stdout);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Alarm: %s\n", e.what());
        return 1;
    }
    return 0;
}
