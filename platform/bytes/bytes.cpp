/*
 * Moves a position over borrowed bytes, checking the length before advancing, so a failed read
 * leaves the position where it was.
 */
#include "platform/bytes/bytes.h"

namespace dcs {

void ByteReader::seek(std::size_t pos)
{
    if (pos > m_data.size())
        throw ByteError("seek past the end of the data", pos);
    m_pos = pos;
}

void ByteReader::need(std::size_t n, const char* what) const
{
    // Compared with what is left because m_pos + n could wrap for a huge n; m_pos stays within the
    // size.
    if (n > m_data.size() - m_pos)
        throw ByteError(std::string("unexpected end of ") + what + " (need " + std::to_string(n) +
                            " bytes, " + std::to_string(m_data.size() - m_pos) + " left)",
                        m_pos);
}

ByteView ByteReader::bytes(std::size_t n)
{
    need(n);
    ByteView v = m_data.subspan(m_pos, n);
    m_pos += n;
    return v;
}

std::string ByteReader::str(std::size_t n)
{
    ByteView v = bytes(n);
    return std::string(v.begin(), v.end());
}

} // namespace dcs
