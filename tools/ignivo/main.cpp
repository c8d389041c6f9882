// Ignivo: stand-in for the launcher that runs first on every station. It publishes under
// "software\Local KR7700 DCS\KR7700启动\Initialization\" the values "ClassName" (its window
// class), "IsOnline" ("1", or "0" with --offline) and "bIgnivoRun" ("Y"), holds its window class
// while it runs and prints one line for each message it gets (name, the two integers, the number
// of copied bytes), and for a write list "FR77" one line per entry (kind, point number, value).
// SIGTERM or SIGINT ends it; "bIgnivoRun" becomes "N".
#include "platform/ipc/message_loop.h"
#include "platform/ipc/program_window.h"
#include "platform/registry/registry.h"
#include "protocol/launcher_write_list.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kClassName = "Ignivo";

bool publish(const char* run, const char* online)
{
    const auto key = dcs::registry::Key::create(dcs::registry::Hive::CurrentUser,
                                                dcs::ipc::programKeyPath(dcs::ipc::kLauncherProgram));
    if (!key)
        return false;
    bool ok = key->set("ClassName", std::string(kClassName));
    if (online)
        ok = key->set("IsOnline", std::string(online)) && ok;
    return key->set("bIgnivoRun", std::string(run)) && ok;
}

// One line per entry of a launcher write list: "FR77 <kind> <point number> <value>".
void printWriteList(const dcs::ipc::WindowMessage& m)
{
    if (!dcs::ipc::isCopyData(m, dcs::ipc::copyDataTag(dcs::protocol::kLauncherWriteTag)))
        return;
    const auto list = dcs::protocol::decodeLauncherWriteList(m.data);
    if (!list) {
        std::printf("FR77 refused: %s\n", list.error().message().c_str());
        return;
    }
    for (const auto& e : list->entries) {
        if (list->form == dcs::protocol::WriteListForm::AM)
            std::printf("FR77 %d %d %g\n", e.kind, e.pointNumber, static_cast<double>(e.value));
        else
            std::printf("FR77 %d %d %d\n", e.kind, e.pointNumber, e.state);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool offline = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offline") == 0) {
            offline = true;
        } else {
            std::fprintf(stderr, "usage: Ignivo [--offline]\n");
            return 2;
        }
    }
    try {
        const dcs::ipc::StopSignals stop;
        dcs::ipc::WindowClass window(kClassName);
        if (!publish("Y", offline ? "0" : "1")) {
            std::fprintf(stderr, "Ignivo: cannot write the registry store %s\n", dcs::registry::storeFile().c_str());
            return 1;
        }
        std::printf("Ignivo runs: window class %s\n", kClassName);
        std::fflush(stdout);
        dcs::ipc::serveMessages(window, stop, [](const dcs::ipc::WindowMessage& m) {
            std::printf("%s %lld %lld %zu\n", m.name.c_str(), static_cast<long long>(m.wParam),
                        static_cast<long long>(m.lParam), m.data.size());
            printWriteList(m);
            std::fflush(stdout);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Ignivo: %s\n", e.what());
        return 1;
    }
    publish("N", nullptr);
    return 0;
}
