// The simulator host's side of the reply channel: one batch of NUL-ended GBK lines per connection.
#pragma once

#include "platform/net/net.h"
#include "platform/text/text.h"

#include <chrono>
#include <string>
#include <vector>

namespace fixture {

using Lines = std::vector<std::string>;

// The next batch accepted on `listener`, as UTF-8 lines; empty when none comes within `timeout`.
inline Lines nextReplyBatch(dcs::TcpListener& listener, std::chrono::milliseconds timeout)
{
    auto stream = listener.accept(timeout);
    if (!stream)
        return {};
    std::string bytes;
    while (auto chunk = stream->receiveSome(4096, std::chrono::milliseconds(2000))) {
        if (chunk->empty())
            break;
        bytes.append(chunk->begin(), chunk->end());
    }
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') {
            lines.push_back(dcs::gbkToUtf8(bytes.substr(start, i - start)));
            start = i + 1;
        }
    return lines;
}

} // namespace fixture
