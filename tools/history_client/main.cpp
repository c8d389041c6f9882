// history_client: the stand-in for the trend and alarm display programs outside this system. Sends
// one "HRT" or "HRM" request to the history service and prints what arrives on its reply port
// (710, shifted by $DCS_HISTORY_PORT_OFFSET): the length word, the sizes of the reads, then the
// trend samples in time order or the alarm events.
//
//   history_client [--host ADDRESS] trend SOURCE START END KIND:NUMBER ...   (1 to 8 points)
//   history_client [--host ADDRESS] alarm START END
//
// SOURCE 0 normal files, 1 hour file, 2 day file; a time is seconds since 1970, "now" or "now-N".
// Exit status 0 when a reply arrived, 1 when none came within 30 s, 2 for a wrong command line.
#include "history/files/alarm_file.h"
#include "history/files/history_source.h"
#include "platform/net/net.h"
#include "platform/settings/settings.h"
#include "protocol/history_request.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

using namespace dcs;

namespace {

// Builds one history request from the command line, sends it, and reads the answer from a second
// connection that the service opens to this program. The listener exists before the request
// leaves, and the reply is gathered until a read brings nothing more. Its first four bytes are
// printed as a length, and the rest goes to printTrend or printAlarms, chosen by the command that
// was sent. The argument helpers return an empty optional for a bad value, which main turns into
// the usage text and status 2.
int usage()
{
    std::fprintf(stderr, "usage: history_client [--host ADDRESS] trend SOURCE START END KIND:NUMBER ...\n"
                         "       history_client [--host ADDRESS] alarm START END\n");
    return 2;
}

// The whole text must be a decimal number: strtol has to stop at the terminating zero, so "12x" is
// refused. The empty text needs its own test because strtol would also stop at its terminator and
// give 0. Values outside int32 are refused before the cast could change them.
std::optional<std::int32_t> number(const std::string& s)
{
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// "now-3600" is the current time less 3600 seconds, while "now--5" is refused because the part
// after "now-" reads as -5. Other text must be a plain number and is taken as an absolute time.
std::optional<std::int32_t> timeArg(const std::string& s)
{
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    if (s == "now")
        return now;
    if (s.rfind("now-", 0) == 0) {
        // Back from now, never forward: the difference stays within int32.
        const auto back = number(s.substr(4));
        return back && *back >= 0 ? std::optional<std::int32_t>(now - *back) : std::nullopt;
    }
    return number(s);
}

void printTrend(ByteView body, const std::vector<protocol::HistoryPoint>& points)
{
    const auto trend = protocol::decodeTrendBody(body);
    if (!trend.ok()) {
        std::printf("trend body not readable: %s\n", trend.error().message().c_str());
        return;
    }
    std::printf("HST: %d point(s), 600 samples each, in time order:\n", trend->points);
    for (std::size_t j = 0; j < static_cast<std::size_t>(trend->points); ++j) {
        // The label comes from the request by position, so the reply must keep the order of the
        // points asked for. Should the reply hold more points than were asked for, the extra ones
        // get a default label instead of an index past the vector's end.
        const auto& p = j < points.size() ? points[j] : protocol::HistoryPoint{};
        std::printf("point %d:%d:", p.kind, p.number);
        // Each point's samples lie together with the newest first, so counting down prints the
        // oldest first. With 600 samples per point, point index 1 is read from sample 1199 down to
        // 600.
        for (int k = protocol::kTrendSamples - 1; k >= 0; --k)
            std::printf(" %g", static_cast<double>(trend->samples[j * protocol::kTrendSamples + static_cast<std::size_t>(k)]));
        std::printf("\n");
    }
}

void printAlarms(ByteView body)
{
    const auto alarms = protocol::decodeAlarmHistoryBody(body);
    if (!alarms.ok()) {
        std::printf("alarm body not readable: %s\n", alarms.error().message().c_str());
        return;
    }
    // A body without the end mark is taken as the answer for a month that has no file, so its
    // count and events are not looked at.
    if (!alarms->endMark) {
        std::printf("no alarm file for that month\n");
        return;
    }
    std::printf("%d event(s)\n", alarms->count);
    const history::HistorySource source = history::HistorySource::fromBytes(alarms->events);
    history::AlarmFileWalker walker(source);
    history::StoredAlarmEvent e;
    // The walker alone decides where the events end; the decoded count printed above is not
    // compared with the lines that follow.
    while (walker.next(e)) {
        // Both branches are converted to double, so that one %g serves the digital and the analog
        // value.
        const bool digital = e.event.kind == history::LivePointKind::DI || e.event.kind == history::LivePointKind::DM;
        std::printf("kind %d point %d time %d status 0x%x value %g\n", static_cast<int>(e.event.kind),
                    e.event.pointNumber, e.event.time, static_cast<unsigned>(e.event.status),
                    digital ? static_cast<double>(e.event.digitalValue) : static_cast<double>(e.event.analogValue));
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string host = "127.0.0.1";
    // The option counts only as the first argument. Erasing it and its value lets the code below
    // use fixed positions: "--host A alarm 0 now" becomes "alarm 0 now", three arguments.
    if (args.size() >= 2 && args[0] == "--host") {
        host = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        return usage();
    protocol::HistoryRequest request;
    // Four fixed words and one to eight points make 5 to 12 arguments.
    if (args[0] == "trend" && args.size() >= 5 && args.size() <= 12) {
        request.command = protocol::HistoryCommand::HRT;
        const auto source = number(args[1]);
        const auto start = timeArg(args[2]);
        const auto end = timeArg(args[3]);
        if (!source || !start || !end)
            return usage();
        request.source = *source;
        request.start = *start;
        request.end = *end;
        for (std::size_t i = 4; i < args.size(); ++i) {
            const auto colon = args[i].find(':');
            // Without a colon, substr takes the whole text, so "15" still gives a kind; the
            // missing point number is what refuses it. "1:15" gives kind 1 and point 15.
            const auto kind = number(args[i].substr(0, colon));
            const auto point = colon == std::string::npos ? std::nullopt : number(args[i].substr(colon + 1));
            if (!kind || !point)
                return usage();
            request.points.push_back({*kind, *point});
        }
    } else if (args[0] == "alarm" && args.size() == 3) {
        request.command = protocol::HistoryCommand::HRM;
        const auto start = timeArg(args[1]);
        const auto end = timeArg(args[2]);
        if (!start || !end)
            return usage();
        request.start = *start;
        request.end = *end;
    } else {
        return usage();
    }
    const auto address = parseAddress(host);
    if (!address) {
        std::fprintf(stderr, "history_client: unknown host %s\n", host.c_str());
        return 2;
    }
    const protocol::HistoryPorts ports = protocol::HistoryPorts::withOffset(settings::historyPortOffset());
    try {
        // Must come before the request is sent, because the service may connect back at once and
        // would find no listener.
        TcpListener listener = TcpListener::listen(ports.trend, 0, kOneShotBacklog);
        Bytes frame;
        protocol::encodeHistoryRequest(frame, request);
        TcpStream out = TcpStream::connect({*address, ports.request}, std::chrono::seconds(5));
        if (!out.sendAll(frame)) {
            std::fprintf(stderr, "history_client: the request could not be sent\n");
            return 1;
        }
        out.close();
        // The reply arrives on a connection of its own, so the request's connection can already be
        // closed here.
        std::optional<TcpStream> back = listener.accept(std::chrono::seconds(30));
        if (!back) {
            std::printf("no reply on port %u within 30 s\n", ports.trend);
            return 1;
        }
        Bytes got;
        std::printf("reads:");
        // An absent or empty part ends the loop, and whatever came before it is still decoded. The
        // 30 s limit holds for each read, not for the reply as a whole.
        for (;;) {
            auto part = back->receiveSome(65536, std::chrono::seconds(30));
            if (!part || part->empty())
                break;
            std::printf(" %zu", part->size());
            got.insert(got.end(), part->begin(), part->end());
        }
        std::printf("\n");
        // Guards the four-byte load below. The status is still 0, because a connection was made
        // even if it carried nothing.
        if (got.size() < 4) {
            std::printf("%zu byte(s): no length word\n", got.size());
            return 0;
        }
        const auto length = loadLE<std::int32_t>(got.data());
        // The length word is only shown beside the real size; the body is everything after it,
        // whatever the word says.
        std::printf("length %d, body %zu byte(s)\n", length, got.size() - 4);
        const ByteView body = ByteView(got).subspan(4);
        if (request.command == protocol::HistoryCommand::HRT)
            printTrend(body, request.points);
        else
            printAlarms(body);
    } catch (const NetError& e) {
        std::fprintf(stderr, "history_client: %s\n", e.what());
        return 1;
    }
    return 0;
}
