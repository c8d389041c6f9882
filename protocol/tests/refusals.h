// Helpers of the protocol tests: a table row of bytes that must be refused, and the check that
// every proper prefix of a datagram is refused as truncated.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace protocol_test {

struct Refusal {
    std::string name;
    dcs::Bytes bytes;
    dcs::protocol::DecodeErrorKind kind;
};

// Every row decodes to the error of its kind.
template <class Decode>
void expectRefused(const std::vector<Refusal>& rows, Decode decode)
{
    for (const Refusal& row : rows) {
        const auto result = decode(dcs::ByteView(row.bytes));
        ASSERT_FALSE(result.ok()) << row.name;
        EXPECT_EQ(result.error().kind, row.kind) << row.name << ": " << result.error().message();
    }
}

// Every proper prefix of `whole` is refused as truncated.
template <class Decode>
void expectPrefixesTruncated(const dcs::Bytes& whole, Decode decode)
{
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const auto result = decode(dcs::ByteView(whole).first(n));
        ASSERT_FALSE(result.ok()) << "prefix of " << n << " bytes";
        EXPECT_EQ(result.error().kind, dcs::protocol::DecodeErrorKind::Truncated)
            << "prefix of " << n << " bytes: " << result.error().message();
    }
}

// Every proper prefix of `whole` is refused (a format without a length field may see a cut
// datagram as one whose closing word is wrong).
template <class Decode>
void expectPrefixesRefused(const dcs::Bytes& whole, Decode decode)
{
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(decode(dcs::ByteView(whole).first(n)).ok()) << "prefix of " << n << " bytes";
}

// A copy of `b` with `f` applied.
inline dcs::Bytes changed(dcs::Bytes b, const std::function<void(dcs::Bytes&)>& f)
{
    f(b);
    return b;
}

} // namespace protocol_test
