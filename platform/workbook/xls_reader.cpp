// Reading an old binary workbook through freexl: every worksheet with its name and cells. freexl
// is not safe with every damaged file, so it reads in a child process of its own: a file that
// makes it fail or crash is an error naming the file, and the program goes on.
#include "platform/workbook/workbook.h"

#include <freexl.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Present in sanitizer builds: the child's death must not be reported as the program's.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace dcs::workbook {

namespace {

// The child's answer: 'E' and the reason, or 'W' and the sheets.
constexpr char kXlsError = 'E';
constexpr char kXlsBook = 'W';
// Bounds on the child: CPU seconds, and the bytes of its answer.
constexpr rlim_t kXlsCpuSeconds = 60;
constexpr std::size_t kXlsMaxAnswer = 512u << 20;

// Days since 1899-12-30 of "YYYY-MM-DD", "YYYY-MM-DD hh:mm:ss" or "hh:mm:ss".
double xlsSerialOf(int type, const char* text)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (type == FREEXL_CELL_TIME)
        return std::sscanf(text, "%d:%d:%d", &hh, &mm, &ss) == 3 ? (hh * 3600 + mm * 60 + ss) / 86400.0 : 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss) < 3)
        return 0;
    return serialOfDate(y, m, d, hh, mm, ss);
}

void put32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
void putText(std::string& out, std::string_view t)
{
    put32(out, static_cast<std::uint32_t>(t.size()));
    out.append(t);
}

// The answer for a file, read with freexl (in the child).
std::string xlsAnswer(const std::filesystem::path& file)
{
    const auto error = [](const std::string& reason) { return std::string(1, kXlsError) + reason; };
    const void* h = nullptr;
    const int opened = freexl_open(file.c_str(), &h);
    if (opened != FREEXL_OK || !h)
        return error("不是正确的二进制工作簿 (代码 " + std::to_string(opened) + ")");
    unsigned int sheets = 0;
    unsigned int password = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 || sheets > 0xFFFF)
        return error("工作簿中没有工作表");
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        return error("工作簿受密码保护");
    std::string out(1, kXlsBook);
    put32(out, sheets);
    for (unsigned int i = 0; i < sheets; ++i) {
        const char* sheetName = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &sheetName) != FREEXL_OK ||
            freexl_select_active_worksheet(h, static_cast<unsigned short>(i)) != FREEXL_OK ||
            freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK)
            return error("工作表已损坏");
        putText(out, sheetName ? sheetName : "");
        std::string cells;
        std::uint32_t count = 0;
        for (unsigned int r = 0; r < rows && r < static_cast<unsigned int>(kMaxRow); ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v{};
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                    continue;
                char kind = 0;
                double number = 0;
                std::string_view text;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    kind = 'v', number = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    kind = 'v', number = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    kind = 't', text = v.value.text_value ? v.value.text_value : "";
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    kind = 'v', number = xlsSerialOf(v.type, v.value.text_value ? v.value.text_value : "");
                    break;
                default:
                    continue;
                }
                put32(cells, r + 1);
                put32(cells, c + 1u);
                cells += kind;
                cells.append(reinterpret_cast<const char*>(&number), sizeof number);
                putText(cells, text);
                ++count;
            }
        put32(out, count);
        out += cells;
    }
    freexl_close(h);
    return out;
}

class AnswerReader {
public:
    AnswerReader(std::string_view data, const std::string& name) : m_data(data), m_name(name) {}
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        std::memcpy(&v, take(sizeof v).data(), sizeof v);
        return v;
    }
    double f64()
    {
        double v = 0;
        std::memcpy(&v, take(sizeof v).data(), sizeof v);
        return v;
    }
    char byte() { return take(1)[0]; }
    std::string text() { return std::string(take(u32())); }

private:
    std::string_view take(std::size_t n)
    {
        if (n > m_data.size())
            failReading(m_name, "读取进程的回答不完整");
        const auto part = m_data.substr(0, n);
        m_data.remove_prefix(n);
        return part;
    }
    std::string_view m_data;
    const std::string& m_name;
};

} // namespace

Workbook readBinaryWorkbook(const std::filesystem::path& file, const std::string& name)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        failReading(name, std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        failReading(name, std::strerror(error));
    }
    if (child == 0) {
        ::close(fds[0]);
        // A crash here ends the child quietly: the parent tells the file is damaged.
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(nullptr);
        for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE})
            ::signal(sig, SIG_DFL);
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0)
            ::dup2(null, STDERR_FILENO);
        const rlimit cpu{kXlsCpuSeconds, kXlsCpuSeconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const std::string answer = xlsAnswer(file);
        std::size_t done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(fds[1], answer.data() + done, answer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char buffer[65536];
    bool tooLong = false;
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (answer.size() + static_cast<std::size_t>(n) > kXlsMaxAnswer) {
            tooLong = true;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (tooLong)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (tooLong)
        failReading(name, "内容过多");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty())
        failReading(name, "已损坏 (读取时出错)");
    if (answer[0] == kXlsError)
        failReading(name, answer.substr(1));

    AnswerReader in(std::string_view(answer).substr(1), name);
    Workbook book;
    const std::uint32_t sheets = in.u32();
    for (std::uint32_t i = 0; i < sheets; ++i) {
        Sheet& sheet = book.sheets.emplace_back(in.text());
        const std::uint32_t cells = in.u32();
        for (std::uint32_t k = 0; k < cells; ++k) {
            const auto row = static_cast<std::int32_t>(in.u32());
            const auto column = static_cast<std::int32_t>(in.u32());
            const char kind = in.byte();
            const double number = in.f64();
            std::string text = in.text();
            sheet.set(row, column,
                      kind == 't' ? Cell{CellKind::Text, std::move(text), 0} : Cell{CellKind::Value, {}, number});
        }
    }
    if (book.sheets.empty())
        failReading(name, "工作簿中没有工作表");
    return book;
}

} // namespace dcs::workbook
