// Window geometry from the X server.
#include "platform/ui/testing/x_frames.h"

#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>

namespace dcs::ui::testing {

namespace {

// What xwininfo says of the window, with its parent and children when `tree`.
QString xwininfo(WId window, bool tree)
{
    // Without -children the tool prints the geometry that xClientRect reads, with it the root and
    // parent ids that xFrameRect follows.
    QStringList args{"-id", QString::number(window)};
    if (tree)
        args.prepend("-children");
    QProcess p;
    p.start("/usr/bin/xwininfo", args);
    // Any failure ends as empty text, in which field() finds nothing, so the callers return
    // nullopt.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The pattern must have one capture group, which holds the number. Base 0 lets the prefix decide:
// "0x1a" gives 26 and "-5" gives -5.
std::optional<long long> field(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const long long value = m.captured(1).toLongLong(&ok, 0);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

// Only the variable's presence counts; even an empty value means no window manager.
bool underWindowManager() { return std::getenv("DCS_NO_WINDOW_MANAGER") == nullptr; }

std::optional<QRect> xClientRect(WId window)
{
    const QString text = xwininfo(window, false);
    const auto x = field(text, R"(Absolute upper-left X:\s+(-?\d+))");
    const auto y = field(text, R"(Absolute upper-left Y:\s+(-?\d+))");
    // Tied to the start of a line, so that the word further along in another line is not taken.
    const auto w = field(text, R"(\n\s*Width:\s+(\d+))");
    const auto h = field(text, R"(\n\s*Height:\s+(\d+))");
    if (!x || !y || !w || !h)
        return std::nullopt;
    return QRect(static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w), static_cast<int>(*h));
}

std::optional<QRect> xFrameRect(WId window)
{
    // Up the tree to the child of the root.
    for (int depth = 0; depth < 16; ++depth) {
        // A client 0x300 inside a frame 0x200 under the root takes two rounds: the first moves to
        // 0x200, the second finds the root as parent and returns that frame's rectangle. Without a
        // frame the client's own rectangle comes back in the first round.
        const QString text = xwininfo(window, true);
        const auto root = field(text, R"(Root window id:\s+(0x[0-9a-fA-F]+))");
        const auto parent = field(text, R"(Parent window id:\s+(0x[0-9a-fA-F]+))");
        if (!root || !parent)
            return std::nullopt;
        if (*parent == *root || *parent == 0)
            return xClientRect(window);
        window = static_cast<WId>(*parent);
    }
    // Sixteen levels without reaching the root count as a failure, which bounds the number of
    // processes started.
    return std::nullopt;
}

} // namespace dcs::ui::testing
