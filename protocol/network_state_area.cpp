// The station and network state area codec.
#include "protocol/network_state_area.h"

#include <algorithm>
#include <stdexcept>

namespace dcs::protocol {

namespace {

constexpr std::size_t kCountAt = 44;

std::int32_t wordAt(ByteView area, std::size_t at) { return loadLE<std::int32_t>(area.data() + at); }

} // namespace

NetworkStateHeader decodeNetworkStateHeader(ByteView area)
{
    if (area.size() < kNetworkStateHeaderSize)
        return {};
    return {wordAt(area, 0), wordAt(area, 4)};
}

std::optional<NetworkStateBlock> NetworkStateWalk::next()
{
    if (m_ended)
        return std::nullopt;
    const auto end = [this](DecodeErrorKind kind, std::size_t offset, const char* what) {
        m_ended = true;
        m_error = DecodeError{kind, offset, what};
        return std::nullopt;
    };
    if (m_at > m_area.size() || m_area.size() - m_at < kNetworkStateBlockSize)
        return end(DecodeErrorKind::Truncated, m_at, "station block beyond the view");
    const auto word = [this](std::size_t i) { return wordAt(m_area, m_at + 4 * i); };
    NetworkStateBlock b{word(0), word(1), word(2), word(3), word(4), word(5), word(6), word(7), word(8), word(11)};
    if (b.itemCount < 0)
        return end(DecodeErrorKind::BadField, m_at + kCountAt, "negative item count");
    if (b.station < 1 || b.station > kNetworkStateMaxStation)
        return end(DecodeErrorKind::BadField, m_at, "station number outside 1..100");
    const std::uint64_t length =
        kNetworkStateBlockSize + kNetworkStateItemSize * static_cast<std::uint64_t>(b.itemCount);
    if (length > m_area.size() - m_at)
        return end(DecodeErrorKind::Truncated, m_at + kCountAt, "station block items beyond the view");
    m_at += static_cast<std::size_t>(length);
    return b;
}

std::size_t encodeNetworkState(std::span<std::uint8_t> area, const NetworkStateHeader& header,
                               std::span<const NetworkStateBlock> blocks)
{
    std::size_t total = kNetworkStateHeaderSize;
    for (const NetworkStateBlock& b : blocks) {
        if (b.itemCount < 0)
            throw std::invalid_argument("negative item count in a station block");
        total += networkStateBlockBytes(b.itemCount);
    }
    if (total > area.size())
        throw std::invalid_argument("station blocks do not fit into the state area");
    storeLE<std::int32_t>(area.data(), header.networkA);
    storeLE<std::int32_t>(area.data() + 4, header.networkB);
    std::size_t at = kNetworkStateHeaderSize;
    for (const NetworkStateBlock& b : blocks) {
        const std::size_t length = networkStateBlockBytes(b.itemCount);
        std::fill_n(area.data() + at, length, std::uint8_t{0});
        const std::int32_t words[] = {b.station, b.word1, b.redundancy, b.addressNumber, b.networkA,
                                      b.networkB, b.online, b.partnerNetworkA, b.partnerNetworkB};
        for (std::size_t i = 0; i < std::size(words); ++i)
            storeLE<std::int32_t>(area.data() + at + 4 * i, words[i]);
        storeLE<std::int32_t>(area.data() + at + kCountAt, b.itemCount);
        at += length;
    }
    return total;
}

} // namespace dcs::protocol
