#pragma once

#include <QObject>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace quennet::platform {

struct Message {
    std::uint32_t Id = 0;
    std::uint32_t WParam = 0;
    std::int32_t LParam = 0;
    std::string Text;
};

/// Stands in for a hidden window: receives, on the main thread, the messages that any thread posts to its handle.
class MessageSink {
public:
    using Handle = std::uint64_t;

    /// `procedure` must not throw.
    explicit MessageSink(std::function<void(const Message&)> procedure);
    ~MessageSink();
    MessageSink(const MessageSink&) = delete;
    MessageSink& operator=(const MessageSink&) = delete;

    Handle GetHandle() const { return Handle_; }

    /// Safe from any thread at any time. Handles are never used twice; a message to a sink that is gone is dropped.
    static void Post(Handle handle, Message message);

private:
    std::function<void(const Message&)> Procedure_;
    QObject Queue_;
    Handle Handle_;
};

/// Where a message handler leaves an exception that it has no caller for. Without a handler it goes to standard error.
void HandleException(const std::exception& exception);
void SetExceptionHandler(std::function<void(const std::exception&)> handler);

} // namespace quennet::platform
