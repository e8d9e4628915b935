#include "platform/SecretStore.h"

#include "platform/Text.h"

#include <QScopeGuard>

#include <libsecret/secret.h>

namespace quennet::platform {
namespace {

constexpr const char* kNameAttribute = "name";

const SecretSchema* Schema()
{
    static const SecretSchema* const schema = secret_schema_new(
        "org.quennet.Password", SECRET_SCHEMA_NONE, kNameAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
}

} // namespace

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

bool StoreSecret(const std::string& name, const std::string& label, const std::string& secret)
{
    return secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, ToUtf8(label).c_str(),
                                      ToUtf8(secret).c_str(), nullptr, nullptr, kNameAttribute, ToUtf8(name).c_str(),
                                      nullptr);
}

} // namespace quennet::platform
