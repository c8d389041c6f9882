// Setting a damaged history file aside, step by step.
#include "history/files/set_aside.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace dcs::history {

namespace {

constexpr std::string_view kDamaged = ".damaged-";
constexpr std::string_view kWholeUnits = ".whole-units";

FileFailure failed(const char* step) { return FileFailure{errno ? errno : EIO, step}; }

// A file made here: created, filled from a source and synced; removed again when it is not
// finished.
class NewFile {
public:
    explicit NewFile(FileOps& ops) : m_ops(ops) {}
    ~NewFile()
    {
        if (m_fd >= 0)
            m_ops.close(m_fd);
        if (!m_finished && !m_path.empty())
            m_ops.unlink(m_path.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Fails when a file of the name exists.
    FileFailure create(const std::filesystem::path& path)
    {
        m_fd = m_ops.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (m_fd < 0)
            return failed("create");
        m_path = path;
        return {};
    }

    // The first `length` bytes of the source, a piece at a time.
    FileFailure copy(const HistorySource& source, std::uint64_t length)
    {
        constexpr std::uint64_t kPiece = 1 << 20;
        Bytes piece;
        for (std::uint64_t at = 0; at < length; at += piece.size()) {
            piece.resize(static_cast<std::size_t>(std::min(kPiece, length - at)));
            if (source.readAt(at, piece.data(), piece.size()) != static_cast<long>(piece.size()))
                return FileFailure{EIO, "read"};
            for (std::size_t done = 0; done < piece.size();) {
                errno = 0;
                const long w = m_ops.write(m_fd, piece.data() + done, piece.size() - done);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    return failed("write");
                done += static_cast<std::size_t>(w);
            }
        }
        return {};
    }

    FileFailure syncAndClose()
    {
        FileFailure f;
        if (m_ops.fsync(m_fd) != 0)
            f = failed("fsync");
        const int fd = m_fd;
        m_fd = -1;
        if (m_ops.close(fd) != 0 && !f)
            f = failed("close");
        return f;
    }

    // The file stays.
    void keep() { m_finished = true; }

private:
    FileOps& m_ops;
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_finished = false;
};

// The damaged file under its set-aside name as well: a hard link, or a copy of it.
FileFailure keepUnder(const std::filesystem::path& path, const HistorySource& source,
                      const std::filesystem::path& aside, FileOps& ops)
{
    if (ops.link(path.c_str(), aside.c_str()) == 0)
        return {};
    if (errno == EEXIST)
        return failed("link");
    NewFile copy(ops);
    FileFailure f = copy.create(aside);
    if (!f)
        f = copy.copy(source, source.size());
    if (!f)
        f = copy.syncAndClose();
    if (!f)
        copy.keep();
    return f;
}

FileFailure renamed(const std::filesystem::path& from, const std::filesystem::path& to, FileOps& ops)
{
    if (ops.rename(from.c_str(), to.c_str()) != 0)
        return failed("rename");
    return {};
}

} // namespace

std::filesystem::path setAsideName(const std::filesystem::path& file)
{
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += std::string(kDamaged) + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec)))
            return aside;
    }
}

std::filesystem::path wholeUnitsCopyName(const std::filesystem::path& file)
{
    std::filesystem::path copy = file;
    copy += kWholeUnits;
    return copy;
}

bool isSetAsideName(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    return name.find(kDamaged) != std::string::npos || name.ends_with(kWholeUnits);
}

std::optional<SetAsideFailure> setAsideDamagedFile(const std::filesystem::path& path, const HistorySource& source,
                                                   std::uint64_t wholeUnits, const std::filesystem::path& aside,
                                                   FileOps& ops, const SetAsideHook& hook)
{
    FileFailure f;
    auto before = [&](SetAsideStep step) {
        f = hook ? hook(step) : FileFailure{};
        return !f;
    };
    auto failure = [&](SetAsideStep step) { return SetAsideFailure{step, f}; };

    // A copy left by a set-aside that a crash interrupted before its rename: the file under the
    // name still holds all of it.
    const std::filesystem::path temporary = wholeUnitsCopyName(path);
    ops.unlink(temporary.c_str());
    NewFile copy(ops);
    if (!before(SetAsideStep::CopyWholeUnits) || (f = copy.create(temporary)) || (f = copy.copy(source, wholeUnits)))
        return failure(SetAsideStep::CopyWholeUnits);
    if (!before(SetAsideStep::SyncCopy) || (f = copy.syncAndClose()))
        return failure(SetAsideStep::SyncCopy);
    if (!before(SetAsideStep::KeepDamaged) || (f = keepUnder(path, source, aside, ops)))
        return failure(SetAsideStep::KeepDamaged);
    // The set-aside name reaches the disk before the name changes, so that no power loss can
    // leave the copy under the name without the damaged file under the other. Until the rename
    // the file is still under its name: a failure takes the other name back.
    if (!before(SetAsideStep::SyncDamagedName) || (f = syncFolder(path.parent_path(), ops))) {
        ops.unlink(aside.c_str());
        return failure(SetAsideStep::SyncDamagedName);
    }
    if (!before(SetAsideStep::ReplaceName) || (f = renamed(temporary, path, ops))) {
        ops.unlink(aside.c_str());
        return failure(SetAsideStep::ReplaceName);
    }
    copy.keep();
    if (!before(SetAsideStep::SyncFolder) || (f = syncFolder(path.parent_path(), ops)))
        return failure(SetAsideStep::SyncFolder);
    return std::nullopt;
}

} // namespace dcs::history
