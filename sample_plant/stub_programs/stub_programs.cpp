// Stub programs in a program folder and their recorded starts.
#include "sample_plant/stub_programs/stub_programs.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace dcs::stubtest {

StubPrograms::StubPrograms(std::filesystem::path folder, const std::vector<std::string>& names)
    : m_folder(std::move(folder))
{
    std::filesystem::create_directories(m_folder);
    for (const auto& n : names)
        add(n);
}

void StubPrograms::add(const std::string& name)
{
    std::error_code ec;
    // Replaces a stub of the same name from an earlier run. The error_code form lets the exception
    // below name the stub and the folder.
    std::filesystem::copy_file(DCS_STUB_PROGRAM, path(name), std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        throw std::runtime_error("cannot put the stub " + name + " into " + m_folder.string() + ": " + ec.message());
    // Gives the owner execute permission whatever mode the source file had, and removes the rights
    // of group and others.
    std::filesystem::permissions(path(name), std::filesystem::perms::owner_all, ec);
}

// Reads one record from each ".start" file in the stub's ".starts" folder. When that folder does
// not exist, ec is set and the loop has no entries, so a stub not yet started yields an empty
// list.
std::vector<StubStart> StubPrograms::starts(const std::string& name) const
{
    std::vector<StubStart> result;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(m_folder / (name + ".starts"), ec)) {
        if (e.path().extension() != ".start")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Each field ends with a NUL: "/tmp", "1" and "prog" give three fields, with from moving
        // through 0, 5, 7 and 12. Bytes after the last NUL are ignored.
        for (std::size_t nul = bytes.find('\0'); nul != std::string::npos; nul = bytes.find('\0', from)) {
            fields.push_back(bytes.substr(from, nul - from));
            from = nul + 1;
        }
        // The working folder and the maximised flag must both be there; a file still without them
        // is skipped and read again at the next poll.
        if (fields.size() < 2)
            continue;
        StubStart s;
        s.workingFolder = fields[0];
        s.maximised = fields[1] == "1";
        s.argv.assign(fields.begin() + 2, fields.end());
        result.push_back(std::move(s));
    }
    return result;
}

std::optional<std::vector<StubStart>> StubPrograms::waitForStarts(const std::string& name, std::size_t count,
                                                                  std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Looking before checking the clock gives even a zero timeout one look.
        auto s = starts(name);
        if (s.size() >= count)
            return s;
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<StubStart> StubPrograms::waitForStart(const std::string& name, std::chrono::milliseconds timeout) const
{
    const auto s = waitForStarts(name, 1, timeout);
    if (!s)
        return std::nullopt;
    // One start was asked for, so the list is not empty here; among several, this is whichever the
    // directory listing gave first.
    return s->front();
}

} // namespace dcs::stubtest
