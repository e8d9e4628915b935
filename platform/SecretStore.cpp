#include "platform/SecretStore.h"

#include "platform/MessageSink.h"
#include "platform/Text.h"
#include "platform/Wait.h"

#include <QScopeGuard>

#include <libsecret/secret.h>

#include <future>
#include <thread>

namespace quennet::platform {
namespace {

constexpr const char* kNameAttribute = "name";

const SecretSchema* Schema()
{
    static const SecretSchema* const schema = secret_schema_new(
        "org.quennet.Password", SECRET_SCHEMA_NONE, kNameAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
}

// A plain look-up would answer "nothing stored" for an entry in a keyring that stays locked; a search tells them apart.
SecretLookup ReadSecret(const std::string& name)
{
    GError* error = nullptr;
    const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* items =
        secret_password_search_sync(Schema(), flags, nullptr, &error, kNameAttribute, ToUtf8(name).c_str(), nullptr);
    const auto release = qScopeGuard([&] {
        g_list_free_full(items, g_object_unref);
        g_clear_error(&error);
    });
    if (error || !items)
        return {.Answered = !error, .Secret = std::nullopt};

    SecretValue* value = secret_retrievable_retrieve_secret_sync(SECRET_RETRIEVABLE(items->data), nullptr, &error);
    if (!value)
        return {};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::string secret(bytes, length);
    secret_value_unref(value);
    return {.Answered = true, .Secret = std::move(secret)};
}

/// Gives the entry as it is afterwards.
SecretLookup StoreSecret(const std::string& name, const std::string& label, const std::string& secret)
{
    const char* type = ToUtf8(secret) == secret ? "text/plain" : "application/octet-stream";
    SecretValue* value = secret_value_new(secret.data(), std::ssize(secret), type);
    const bool stored =
        secret_password_store_binary_sync(Schema(), SECRET_COLLECTION_DEFAULT, ToUtf8(label).c_str(), value, nullptr,
                                          nullptr, kNameAttribute, ToUtf8(name).c_str(), nullptr);
    secret_value_unref(value);
    return stored ? SecretLookup{.Answered = true, .Secret = secret} : SecretLookup{};
}

} // namespace

// Nothing is sure to end a call to a silent service. So it gets a thread and data of its own, and can be left behind.
template <typename Question>
SecretLookup SecretStore::Ask(Question question)
{
    if (!MayAsk_)
        return {};

    bool ended = false;
    const MessageSink sink([&](const Message&) { ended = true; });
    std::packaged_task<SecretLookup()> task(std::move(question));
    std::future<SecretLookup> result = task.get_future();
    std::thread([task = std::move(task), handle = sink.GetHandle()]() mutable {
        task();
        MessageSink::Post(handle, {});
    }).detach();
    WaitUntil([&] { return ended || !MayAsk_; });

    const SecretLookup answer = ended ? result.get() : SecretLookup{};
    if (answer.Answered)
        Known_ = answer;
    else
        StopAsking();
    return answer;
}

SecretLookup SecretStore::Read()
{
    return Known_.Answered ? Known_ : Ask(std::bind_front(ReadSecret, Name_));
}

bool SecretStore::Write(const std::string& secret)
{
    return Ask(std::bind_front(StoreSecret, Name_, Label_, secret)).Answered;
}

} // namespace quennet::platform
