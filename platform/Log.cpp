#include "platform/Log.h"

#include "platform/Text.h"

namespace quennet::platform {

void Log::Add(std::string_view text)
{
    for (const std::string& line : SplitLines(std::string(text) + '\n')) {
        Lines_.push_back(line);
        Q_EMIT LineAdded(line);
    }
}

void Log::Replace(std::size_t index, std::string line)
{
    Lines_.at(index) = std::move(line);
}

} // namespace quennet::platform
