// The user's output folder of filled workbooks, and writing one there.
#include "platform/workbook/workbook_output.h"
#include "platform/settings/settings.h"
#include "platform/workbook/workbook.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace dcs::workbook {

// A configured folder is taken as it is once it can be created; only the fallback under the
// temporary directory, where other users can create names too, goes on to the ownership and mode
// checks.
std::filesystem::path workbookOutputFolder()
{
    if (const auto setting = settings::workbookFolder()) {
        std::error_code ec;
        std::filesystem::create_directories(*setting, ec);
        if (ec)
            throw WorkbookError("无法建立输出文件夹“" + setting->string() + "”: " + ec.message());
        return *setting;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dcs-workbooks-" + std::to_string(::getuid()));
    // EEXIST is no failure, since an earlier run may have made the folder; the lstat below decides
    // whether it may be used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw WorkbookError("无法建立输出文件夹“" + folder.string() + "”: " + std::strerror(errno));
    struct stat st {};
    // lstat does not follow links, so a symbolic link of this name fails S_ISDIR. The mask 077
    // keeps the group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and is refused.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        throw WorkbookError("输出文件夹“" + folder.string() + "”不属于本用户或对他人开放");
    return folder;
}

std::filesystem::path saveWorkbook(ByteView data, const std::filesystem::path& folder, std::string_view base,
                                   std::chrono::system_clock::time_point when)
{
    // The file is made in the target folder because a rename cannot cross file systems. mkstemp
    // overwrites the X characters in place, so temp holds the real name afterwards.
    std::string temp = (folder / ".workbook-XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw WorkbookError("无法在“" + folder.string() + "”中写入工作簿: " + std::strerror(errno));
    // The error comes in by value, because close and unlink may change errno before the message is
    // built.
    const auto failWith = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw WorkbookError("无法在“" + folder.string() + "”中写入工作簿: " + std::strerror(error));
    };
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 sets no errno, so it is reported as a full disk.
        if (n <= 0)
            failWith(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0)
        failWith(errno);
    // The descriptor must not be closed a second time after a failed close, so this path does not
    // use failWith.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw WorkbookError("无法在“" + folder.string() + "”中写入工作簿: " + std::strerror(error));
    }
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    const std::string stem = std::string(base) + "_" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path target = folder / (stem + (n == 1 ? "" : "_" + std::to_string(n)) + ".xlsx");
        // RENAME_NOREPLACE tests the name and moves the file in one step, so two programs saving
        // in the same second cannot replace each other's workbook; the loser gets EEXIST and tries
        // the next number, up to "_999".
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno != EEXIST) {
            const int error = errno;
            ::unlink(temp.c_str());
            throw WorkbookError("无法写入工作簿“" + target.string() + "”: " + std::strerror(error));
        }
    }
    ::unlink(temp.c_str());
    throw WorkbookError("无法在“" + folder.string() + "”中写入工作簿: 同名文件过多");
}

} // namespace dcs::workbook
