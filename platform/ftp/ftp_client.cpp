// The FTP client on one libcurl easy handle: the handle keeps the logged-in control connection
// between the transfers.
#include "platform/ftp/ftp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace dcs {

namespace {

// libcurl's global set-up belongs to the process, not to a connection; call_once lets several
// connections open first at the same time, the others waiting until it is done.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct FileCloser {
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libcurl passes a size of 1, so the item count fwrite returns is also the byte count. A short
// count, as on a full disk, makes libcurl end the transfer with an error.
std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// fread returns 0 at the end of the file and on a read error alike, so libcurl cannot tell them
// apart here; put() asks ferror afterwards.
std::size_t readFromFile(char* data, std::size_t size, std::size_t count, void* file)
{
    return std::fread(data, size, count, static_cast<std::FILE*>(file));
}

// Reports everything as taken, since a smaller count would fail the transfer. It is also what
// get() puts back, so that the handle does not keep a callback writing to a closed file.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

} // namespace

// libcurl keeps a pointer to errorText, so the buffer lives beside the handle on the heap, where
// its address holds when the connection object is moved. The destructor body runs before the
// members go, so the buffer is still there during the clean-up.
struct FtpConnection::Handle {
    CURL* curl = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    ~Handle()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
};

// Defaulted here rather than in the header because unique_ptr needs the whole Handle type to
// delete it.
FtpConnection::FtpConnection() = default;
FtpConnection::~FtpConnection() = default;
FtpConnection::FtpConnection(FtpConnection&&) noexcept = default;
FtpConnection& FtpConnection::operator=(FtpConnection&&) noexcept = default;

std::string FtpConnection::url(const std::string& remote) const
{
    // Each path segment escaped; a leading "/" becomes "%2F" so that the server takes the path as
    // absolute, and the whole path goes to the server in one command (no folder changes).
    std::string out = m_base;
    std::size_t at = 0;
    if (!remote.empty() && remote.front() == '/') {
        out += "%2F";
        at = 1;
    }
    // The bound includes the size itself, so "dir/" gets one more round with an empty segment and
    // keeps its trailing slash, and an empty path yields the base alone.
    while (at <= remote.size()) {
        const std::size_t slash = remote.find('/', at);
        const std::string segment = remote.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        // Escaped segment by segment, since escaping the whole path would also turn its separators
        // into "%2F".
        if (char* e = curl_easy_escape(m_handle->curl, segment.c_str(), static_cast<int>(segment.size()))) {
            out += e;
            curl_free(e);
        }
        if (slash == std::string::npos)
            break;
        out += '/';
        at = slash + 1;
    }
    return out;
}

bool FtpConnection::perform(const std::string& what)
{
    // libcurl may fail without filling the buffer; cleared first, it cannot show the text of an
    // earlier failure, and the general text for the code is used instead.
    m_handle->errorText[0] = '\0';
    const CURLcode rc = curl_easy_perform(m_handle->curl);
    if (rc == CURLE_OK)
        return true;
    m_error = what + ": " + (m_handle->errorText[0] ? m_handle->errorText : curl_easy_strerror(rc));
    return false;
}

// Starts by dropping any earlier session, so a failed open leaves the connection closed. The
// options set here stay on the handle for later transfers; put() and get() change only what
// differs between them. m_open turns true only after the login has succeeded.
bool FtpConnection::open(const std::string& host, const FtpLogin& login, const FtpOptions& options)
{
    close();
    m_error.clear();
    if (host.empty()) {
        m_error = "no host";
        return false;
    }
    globalInit();
    m_handle = std::make_unique<Handle>();
    m_handle->curl = curl_easy_init();
    if (!m_handle->curl) {
        m_error = "cannot make an FTP session";
        m_handle.reset();
        return false;
    }
    CURL* c = m_handle->curl;
    m_base = "ftp://" + host + ":" + std::to_string(options.port) + "/";
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_handle->errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, login.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, login.password.c_str());
    // Active mode on the control connection's address, with the PORT command that every server knows.
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPRT, 0L);
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    // In active mode the server connects back for the data, and this wait gets the same limit as
    // connecting.
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    // These limits count whole seconds: 30000 ms gives 30, 1500 gives 1, and 400 would give 0,
    // which does not mean an immediate timeout to libcurl, so at least 1 is passed.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>(std::max<long long>(1, options.stallTimeout.count() / 1000)));
    // Works together with the time below: a transfer slower than one byte a second over that span
    // is given up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(std::max<long long>(1, options.stallTimeout.count() / 1000)));

    // Logging in: the server's root folder without a listing.
    curl_easy_setopt(c, CURLOPT_URL, m_base.c_str());
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    // perform() has copied the reason into m_error, so it outlives the handle dropped here.
    if (!perform("cannot log in to " + host)) {
        m_handle.reset();
        return false;
    }
    // Back to transfers with a body; otherwise a later get() would fetch no contents.
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    m_open = true;
    return true;
}

bool FtpConnection::put(const std::filesystem::path& local, const std::string& remote)
{
    m_error.clear();
    if (!m_open) {
        m_error = "not connected";
        return false;
    }
    File in(std::fopen(local.c_str(), "rb"));
    std::error_code ec;
    const auto size = std::filesystem::file_size(local, ec);
    if (!in || ec) {
        m_error = "cannot read " + local.string();
        return false;
    }
    CURL* c = m_handle->curl;
    const std::string target = url(remote);
    curl_easy_setopt(c, CURLOPT_URL, target.c_str());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(c, CURLOPT_READDATA, in.get());
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const bool ok = perform("cannot put " + remote);
    // Reset after success and failure alike, because the handle is shared and a following get()
    // must download.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    // A read error may have looked like the end of the file, so a transfer that libcurl calls good
    // still counts as failed.
    if (ok && std::ferror(in.get())) {
        m_error = "cannot read " + local.string();
        return false;
    }
    return ok;
}

bool FtpConnection::get(const std::string& remote, const std::filesystem::path& local)
{
    m_error.clear();
    if (!m_open) {
        m_error = "not connected";
        return false;
    }
    // Into a temporary file beside the target, renamed over it when complete.
    std::string temp = local.string() + ".XXXXXX";
    // mkstemp writes the chosen name into temp, which the rename and the removal below rely on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        m_error = "cannot write " + local.string();
        return false;
    }
    // From here the stream owns the descriptor; only when fdopen fails must it be closed by hand.
    File out(::fdopen(fd, "wb"));
    if (!out) {
        ::close(fd);
        ::unlink(temp.c_str());
        m_error = "cannot write " + local.string();
        return false;
    }
    CURL* c = m_handle->curl;
    const std::string source = url(remote);
    curl_easy_setopt(c, CURLOPT_URL, source.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, out.get());
    bool ok = perform("cannot get " + remote);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    // fflush comes before fsync, which reaches only what has already left the stream's own buffer.
    if (ok && (std::fflush(out.get()) != 0 || ::fsync(::fileno(out.get())) != 0 || std::ferror(out.get()))) {
        m_error = "cannot write " + local.string();
        ok = false;
    }
    // Released first so that the file is closed just once and the result can be seen, as the last
    // error may show up only on closing. Failed transfers are closed here too, before the
    // temporary is removed.
    const bool closed = std::fclose(out.release()) == 0;
    std::error_code ec;
    if (ok && closed) {
        // Normal file attributes: readable by all, as a file the user made.
        std::filesystem::permissions(temp, std::filesystem::perms(0644), ec);
        // Until this step the old local file is untouched.
        std::filesystem::rename(temp, local, ec);
        if (!ec)
            return true;
        m_error = "cannot write " + local.string() + ": " + ec.message();
    } else if (ok) {
        m_error = "cannot write " + local.string();
    }
    // All failures after the stream was opened end here, with m_error already set; the error code
    // overload keeps a failed removal from throwing.
    std::filesystem::remove(temp, ec);
    return false;
}

// Dropping the handle ends the control connection. put() and get() then answer "not connected"
// until the next open(), while the last error text stays readable.
void FtpConnection::close()
{
    m_handle.reset();
    m_open = false;
}

} // namespace dcs
