// Request frames written out byte by byte, and the request table with its edges.
#include "controller_tools/zalto/requests/remote_request.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs::zalto;
using dcs::Bytes;
using A = RequestAction;

// 19 bytes: length 19, the code, station 51, p1, p2 (little-endian).
Bytes frame(const char* code, std::uint8_t p1[4], std::uint8_t p2[4])
{
    // The 19 bytes are 4 of length, 3 of code, 4 of station and 4 for each parameter, so p1 starts
    // at offset 11 and p2 at offset 15.
    Bytes b = {0x13, 0, 0, 0, std::uint8_t(code[0]), std::uint8_t(code[1]), std::uint8_t(code[2]), 0x33, 0, 0, 0};
    // The arrays decay to pointers, so the 4 in the parameter list is not checked: each caller
    // must pass at least four bytes.
    b.insert(b.end(), p1, p1 + 4);
    b.insert(b.end(), p2, p2 + 4);
    return b;
}

TEST(RemoteRequest, FieldsAtTheirOffsets)
{
    std::uint8_t minusOne[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    std::uint8_t three[4] = {0x03, 0x00, 0x00, 0x00};
    const RemoteRequest r = decodeRemoteRequest(frame("DLF", minusOne, three));
    EXPECT_EQ(r.code, "DLF");
    EXPECT_EQ(r.p1, -1);
    // This value checks the byte order, which -1 cannot do, being the same both ways: 03 00 00 00
    // read big-endian would give 50331648.
    EXPECT_EQ(r.p2, 3);

    // Bytes that did not arrive read as zero; a 7-byte frame has a code and nothing else.
    const Bytes shortFrame = {0x13, 0, 0, 0, 'D', 'L', 'F'};
    const RemoteRequest s = decodeRemoteRequest(shortFrame);
    EXPECT_EQ(s.code, "DLF");
    EXPECT_EQ(s.p1, 0);
    EXPECT_EQ(s.p2, 0);
    // With p1 read as 0, "DLF" matches neither -1 nor 1, so a cut-off frame deletes nothing.
    EXPECT_EQ(decideRequest(s), RequestDecision{});
    // An empty frame still yields a code of three characters, each NUL, not an empty string.
    EXPECT_EQ(decodeRemoteRequest(Bytes{}).code, std::string(3, '\0'));

    // Bytes after the frame are not read.
    Bytes longer = frame("RUN", minusOne, minusOne);
    longer.resize(1000, 0x41);
    EXPECT_EQ(decideRequest(decodeRemoteRequest(longer)), (RequestDecision{A::StopAll, 0}));
}

TEST(RemoteRequest, Table)
{
    // An empty decision means that nothing is done. For "DLF" with p1 = -1, a p2 of -1 selects all
    // files while 0 is an ordinary number; with p1 = 1, p2 is ignored. For "RUN", the rows probe
    // the station range at 0, 1, 49 and 50.
    const struct {
        const char* code;
        std::int32_t p1, p2;
        RequestDecision decision;
    } cases[] = {
        {"DLF", -1, -1, {A::DeleteAllInitialConditions, 0}},
        {"DLF", -1, 3, {A::DeleteInitialCondition, 3}},
        {"DLF", -1, 0, {A::DeleteInitialCondition, 0}},
        {"DLF", 1, 5, {A::DeleteSnapshots, 0}},
        {"DLF", 1, -7, {A::DeleteSnapshots, 0}},
        {"DLF", 0, 0, {}},
        {"DLF", 2, -1, {}},
        {"dlf", -1, -1, {}},
        {"RUN", -1, -1, {A::StopAll, 0}},
        {"RUN", -1, 1, {A::StopStation, 1}},
        {"RUN", -1, 49, {A::StopStation, 49}},
        {"RUN", 1, -1, {A::StartAll, 0}},
        {"RUN", 1, 7, {A::StartStation, 7}},
        {"RUN", 1, 20, {A::StartStation, 20}},
        {"RUN", 1, 50, {}},
        {"RUN", 1, 60, {}},
        {"RUN", 1, 0, {}},
        {"RUN", 0, 7, {}},
        {"RUN", -1, 0, {}},
        {"Run", 1, 7, {}},
        {"XYZ", 1, 7, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideRequest({c.code, c.p1, c.p2}), c.decision) << c.code << " " << c.p1 << " " << c.p2;
}

} // namespace
