#pragma once

#include <QObject>

#include <string>
#include <string_view>
#include <vector>

namespace quennet::platform {

/// The list of lines that the window and the receiver link both append to.
class Log : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// A text with line breaks in it takes several lines.
    void Add(std::string_view text);
    void Replace(std::size_t index, std::string line);
    const std::vector<std::string>& Lines() const { return Lines_; }

Q_SIGNALS:
    void LineAdded(const std::string& line);

private:
    std::vector<std::string> Lines_;
};

} // namespace quennet::platform
