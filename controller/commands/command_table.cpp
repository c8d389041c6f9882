/*
 * Maps each three-letter code to its handler and the shortest frame that handler accepts.
 */
#include "controller/commands/command_table.h"

#include <algorithm>
#include <stdexcept>

namespace dcs::controller {

void CommandTable::add(std::string_view code, std::size_t minLength, CommandHandler handler)
{
    if (code.size() != 3)
        throw std::invalid_argument("a command code has three letters");
    // The header size is the floor: a minLength of 0 is stored as 11.
    m_entries[std::string(code)] = Entry{std::max(minLength, kFrameHeaderSize), std::move(handler)};
}

const CommandTable::Entry* CommandTable::find(std::string_view code) const
{
    const auto it = m_entries.find(code);
    return it == m_entries.end() ? nullptr : &it->second;
}

} // namespace dcs::controller
