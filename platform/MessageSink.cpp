#include "platform/MessageSink.h"

#include <iostream>
#include <map>
#include <mutex>

namespace quennet::platform {
namespace {

struct Registry {
    std::mutex Lock;
    std::map<MessageSink::Handle, MessageSink*> Sinks;
    MessageSink::Handle LastHandle = 0;
};

Registry& TheRegistry()
{
    // Never destroyed: a driver's thread may still post while the process exits.
    static auto* const registry = new Registry;
    return *registry;
}

std::function<void(const std::exception&)> exceptionHandler;

} // namespace

MessageSink::MessageSink(std::function<void(const Message&)> procedure) : Procedure_(std::move(procedure))
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.Lock);
    Handle_ = ++registry.LastHandle;
    registry.Sinks[Handle_] = this;
}

MessageSink::~MessageSink()
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.Lock);
    registry.Sinks.erase(Handle_);
}

void MessageSink::Post(Handle handle, Message message)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.Lock);
    const auto found = registry.Sinks.find(handle);
    if (found == registry.Sinks.end())
        return;
    MessageSink* sink = found->second;
    QMetaObject::invokeMethod(
        &sink->Queue_, [sink, message = std::move(message)] { sink->Procedure_(message); }, Qt::QueuedConnection);
}

void HandleException(const std::exception& exception)
{
    if (exceptionHandler)
        exceptionHandler(exception);
    else
        std::cerr << exception.what() << '\n';
}

void SetExceptionHandler(std::function<void(const std::exception&)> handler)
{
    exceptionHandler = std::move(handler);
}

} // namespace quennet::platform
