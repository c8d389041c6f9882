// Dorvane, the management data sender.
//
//   Dorvane [--address <a.b.c.d>] [--port <n>]
//
// Every 3 s sends the live values of the nine areas "SharedMapping1".."9" as "MIS" datagrams to one
// address and port: those asked in the address dialog at start, or those given on the command line
// (then no dialog is shown; a missing address sends to this host with the address bytes 0, a
// missing port is 6666). It sits in the notification area; its menu's "退出(&X)", a double click on
// its icon, SIGTERM, SIGINT or SIGHUP end it. A second copy ends at once without a word. Exit
// status 0; 1 when a stop signal came during the start-up (the launcher's box or the address
// dialog open), once that has closed; 2 for a wrong command line.
#include "management/core/destination.h"
#include "management/core/dorvane_texts.h"
#include "management/ui/dorvane_app.h"
#include "platform/log/box/message_box_log.h"
#include "platform/net/address_field.h"
#include "platform/net/net.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>

#include <arpa/inet.h>
#include <cstdio>
#include <optional>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: Dorvane [--address <a.b.c.d>] [--port <1..65535>]\n");
    return 2;
}

// A dotted address of four numbers, written back as the dialog writes it.
std::optional<std::string> dottedAddress(const std::string& text)
{
    in_addr a{};
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1)
        return std::nullopt;
    const std::uint32_t v = ntohl(a.s_addr);
    return dcs::FormatIpAddress(static_cast<int>(v >> 24), static_cast<int>(v >> 16 & 0xFF),
                                static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF));
}

} // namespace

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName(dcs::management::kAppName);
    QApplication::setQuitOnLastWindowClosed(false);

    std::optional<dcs::management::Destination> preset;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc || (arg != "--address" && arg != "--port"))
            return usage();
        if (!preset)
            preset = dcs::management::Destination{"", dcs::management::kDefaultPort};
        const std::string value = argv[++i];
        if (arg == "--address") {
            const auto address = dottedAddress(value);
            if (!address)
                return usage();
            preset->addressText = *address;
        } else {
            const auto port = dcs::management::ParsePortText(value);
            if (!port)
                return usage();
            preset->port = *port;
        }
    }

    dcs::MessageBoxLog boxes(nullptr, dcs::management::kAppName);
    dcs::StreamLog lines;
    dcs::management::CDorvaneApp dorvane(boxes, lines);
    if (preset)
        dorvane.PresetDestination(*preset);
    return dcs::ui::runUntilMainWindowGone(
        [&dorvane]() -> QWidget* { return dorvane.InitInstance() ? dorvane.MainFrame() : nullptr; });
}
