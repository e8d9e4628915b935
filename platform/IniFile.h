#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennet::platform {

/// The text of a file in the Windows ini format. Sections and keys are found without letter case, and a change keeps
/// every other line as and where it is.
class TIniFile {
public:
    explicit TIniFile(std::string_view text);
    std::string Text() const;

    /// Blanks around a value are not part of it.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    /// Decimal, or hexadecimal after "0x"; none for anything else.
    std::optional<int> ReadInteger(std::string_view section, std::string_view key) const;

    void WriteString(std::string_view section, std::string_view key, std::string value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void DeleteKey(std::string_view section, std::string_view key);

private:
    struct Place {
        std::optional<std::size_t> Key;
        /// Just after the section's last key.
        std::optional<std::size_t> SectionEnd;
    };
    Place Find(std::string_view section, std::string_view key) const;

    std::vector<std::string> Lines_;
    std::string LineEnd_;
};

} // namespace quennet::platform
