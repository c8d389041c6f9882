// The station and network state area codec.
#include "protocol/network_state_area.h"

#include <algorithm>
#include <stdexcept>

namespace dcs::protocol {

namespace {

// Translates between the bytes of the state area and its header, station blocks and operator
// station entries. A reader decodes the header, then calls next() until it yields nothing; each
// call starts at m_at, which moves on only when a whole block has been accepted. The offset behind
// the last block is where the operator station entries begin, and the caller passes it to
// decodeOperatorStationState. encodeNetworkState measures the same sequence first and then writes
// it in one pass.
constexpr std::size_t kCanAAt = 36;
constexpr std::size_t kCountAt = 44;
constexpr std::size_t kCardsAt = 48;

std::int32_t wordAt(ByteView area, std::size_t at) { return loadLE<std::int32_t>(area.data() + at); }

} // namespace

NetworkStateHeader decodeNetworkStateHeader(ByteView area)
{
    if (area.size() < kNetworkStateHeaderSize)
        return {};
    return {wordAt(area, 0), wordAt(area, 4)};
}

// Checks the fixed 60 bytes first, then the count, the station number and the full length, and
// only then reads the variable part. A refusal sets m_ended, so later calls return nothing and
// error() keeps its reason, while m_at still names the start of the refused block.
std::optional<NetworkStateBlock> NetworkStateWalk::next()
{
    if (m_ended)
        return std::nullopt;
    const auto end = [this](DecodeErrorKind kind, std::size_t offset, const char* what) {
        m_ended = true;
        m_error = DecodeError{kind, offset, what};
        return std::nullopt;
    };
    // The first comparison keeps the subtraction from wrapping when the view is shorter than the 8
    // header bytes m_at starts behind.
    if (m_at > m_area.size() || m_area.size() - m_at < kNetworkStateBlockSize)
        return end(DecodeErrorKind::Truncated, m_at, "station block beyond the view");
    const auto word = [this](std::size_t i) { return wordAt(m_area, m_at + 4 * i); };
    NetworkStateBlock b;
    b.station = word(0);
    b.word1 = word(1);
    b.redundancy = word(2);
    b.addressNumber = word(3);
    b.networkA = word(4);
    b.networkB = word(5);
    b.online = word(6);
    b.partnerNetworkA = word(7);
    b.partnerNetworkB = word(8);
    b.itemCount = word(11);
    // Has to come before the cast below, which would turn -1 into a huge unsigned count.
    if (b.itemCount < 0)
        return end(DecodeErrorKind::BadField, m_at + kCountAt, "negative item count");
    if (m_check == StationNumberCheck::EndWalk && (b.station < 1 || b.station > kNetworkStateMaxStation))
        return end(DecodeErrorKind::BadField, m_at, "station number outside 1..100");
    // Computed in 64 bits so that the largest int32 count cannot overflow it. Two card pairs give
    // 60 + 16 = 76 bytes.
    const std::uint64_t length =
        kNetworkStateBlockSize + kNetworkStateItemSize * static_cast<std::uint64_t>(b.itemCount);
    if (length > m_area.size() - m_at)
        return end(DecodeErrorKind::Truncated, m_at + kCountAt, "station block items beyond the view");
    b.canA = word(9);
    b.canB = word(10);
    // Allocated only once the count is known to fit the view, so a corrupt count cannot demand
    // gigabytes.
    b.cards.resize(static_cast<std::size_t>(b.itemCount));
    std::size_t at = m_at + kCardsAt;
    for (NetworkStateCard& c : b.cards) {
        c = {wordAt(m_area, at), wordAt(m_area, at + 4)};
        at += kNetworkStateItemSize;
    }
    b.fileDiff1 = wordAt(m_area, at);
    b.fileDiff2 = wordAt(m_area, at + 4);
    b.linkState = wordAt(m_area, at + 8);
    m_at += static_cast<std::size_t>(length);
    return b;
}

std::optional<OperatorStationState> decodeOperatorStationState(ByteView area, std::size_t offset)
{
    if (offset > area.size() || area.size() - offset < kOperatorStationStateSize)
        return std::nullopt;
    const auto word = [&](std::size_t i) { return wordAt(area, offset + 4 * i); };
    return OperatorStationState{word(0), word(1), word(2), word(3), word(4), word(5)};
}

// Every check comes before the first store, so a throw leaves the area as it was. Bytes behind the
// returned total keep their old content.
std::size_t encodeNetworkState(std::span<std::uint8_t> area, const NetworkStateHeader& header,
                               std::span<const NetworkStateBlock> blocks,
                               std::span<const OperatorStationState> operatorStations)
{
    std::size_t total = kNetworkStateHeaderSize;
    for (const NetworkStateBlock& b : blocks) {
        // networkStateBlockBytes takes a negative count as 0, so the size check would not catch
        // it.
        if (b.itemCount < 0)
            throw std::invalid_argument("negative item count in a station block");
        if (b.cards.size() > static_cast<std::size_t>(b.itemCount))
            throw std::invalid_argument("more card pairs than the station block's count");
        total += networkStateBlockBytes(b.itemCount);
    }
    total += kOperatorStationStateSize * operatorStations.size();
    if (total > area.size())
        throw std::invalid_argument("station blocks do not fit into the state area");
    storeLE<std::int32_t>(area.data(), header.networkA);
    storeLE<std::int32_t>(area.data() + 4, header.networkB);
    std::size_t at = kNetworkStateHeaderSize;
    for (const NetworkStateBlock& b : blocks) {
        const std::size_t length = networkStateBlockBytes(b.itemCount);
        // Clears the whole block so that pairs missing from cards read back as zeros: with a count
        // of 3 and one pair given, bytes 56 to 71 of the block stay zero.
        std::fill_n(area.data() + at, length, std::uint8_t{0});
        const std::int32_t words[] = {b.station, b.word1, b.redundancy, b.addressNumber, b.networkA,
                                      b.networkB, b.online, b.partnerNetworkA, b.partnerNetworkB};
        for (std::size_t i = 0; i < std::size(words); ++i)
            storeLE<std::int32_t>(area.data() + at + 4 * i, words[i]);
        storeLE<std::int32_t>(area.data() + at + kCanAAt, b.canA);
        storeLE<std::int32_t>(area.data() + at + kCanAAt + 4, b.canB);
        storeLE<std::int32_t>(area.data() + at + kCountAt, b.itemCount);
        std::size_t item = at + kCardsAt;
        for (const NetworkStateCard& c : b.cards) {
            storeLE<std::int32_t>(area.data() + item, c.key);
            storeLE<std::int32_t>(area.data() + item + 4, c.flags);
            item += kNetworkStateItemSize;
        }
        // The closing words are placed from the block's length, not from item, which stops short
        // when fewer pairs than the count were given.
        const std::size_t closing = at + length - 12;
        storeLE<std::int32_t>(area.data() + closing, b.fileDiff1);
        storeLE<std::int32_t>(area.data() + closing + 4, b.fileDiff2);
        storeLE<std::int32_t>(area.data() + closing + 8, b.linkState);
        at += length;
    }
    for (const OperatorStationState& o : operatorStations) {
        const std::int32_t words[] = {o.word0, o.online, o.nic1State, o.nic1Net, o.nic2State, o.nic2Net};
        for (std::size_t i = 0; i < std::size(words); ++i)
            storeLE<std::int32_t>(area.data() + at + 4 * i, words[i]);
        at += kOperatorStationStateSize;
    }
    return total;
}

} // namespace dcs::protocol
