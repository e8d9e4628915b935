#include "platform/Http.h"

#include "platform/Gunzip.h"
#include "platform/Internet.h"
#include "platform/Text.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quennet::platform {
namespace {

constexpr int kNoContent = 204;

class Request {
public:
    Request() : Handle_(curl_easy_init(), curl_easy_cleanup)
    {
        if (!Handle_)
            throw std::runtime_error("The request could not be created");
    }

    template <typename Value>
    void Set(CURLoption option, Value value)
    {
        if (const CURLcode code = curl_easy_setopt(Handle_.get(), option, value); code != CURLE_OK)
            throw std::runtime_error(curl_easy_strerror(code));
    }

    CURLcode Perform() { return curl_easy_perform(Handle_.get()); }

    int Status() const
    {
        long status = 0;
        curl_easy_getinfo(Handle_.get(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    bool IsCompressed() const
    {
        curl_header* header = nullptr;
        if (curl_easy_header(Handle_.get(), "Content-Encoding", 0, CURLH_HEADER, -1, &header) != CURLHE_OK)
            return false;
        const std::string coding = ToLower(header->value);
        return coding.ends_with("gzip") || coding == "deflate";
    }

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> Handle_;
};

std::string Escape(std::string_view text, char character, std::string_view escaped)
{
    std::string result;
    for (const char& c : text)
        result += c == character ? escaped : std::string_view(&c, 1);
    return result;
}

std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* sink)
{
    return (*static_cast<const ByteSink*>(sink))({bytes, count}) ? count : CURL_WRITEFUNC_ERROR;
}

/// libcurl takes a close in the middle of the headers for the end of an empty reply. A request can get several replies,
/// and more headers after a body, so it is the last status line that must have had its empty line.
std::size_t NoteHeader(char* bytes, std::size_t, std::size_t count, void* headersEnded)
{
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/") || line == "\r\n" || line == "\n")
        *static_cast<bool*>(headersEnded) = !line.starts_with("HTTP/");
    return count;
}

ErrorCode ToErrorCode(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return kErrorTimeout;
    case CURLE_URL_MALFORMAT:
        return kErrorInvalidUrl;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return kErrorUnrecognizedScheme;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return kErrorNameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return kErrorCannotConnect;
    case CURLE_WRITE_ERROR:
    case CURLE_PARTIAL_FILE:
        return kErrorConnectionAborted;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return kErrorConnectionReset;
    case CURLE_PEER_FAILED_VERIFICATION:
        return kErrorInvalidCertificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        return kErrorSecureChannel;
    case CURLE_TOO_MANY_REDIRECTS:
        return kErrorRedirectFailed;
    default:
        return kErrorInvalidResponse;
    }
}

} // namespace

bool TIEHTTP::IsConnected() const
{
    return !IsOffline();
}

std::string TIEHTTP::ExecuteURL(const std::string& address, const ByteSink& responseStream)
{
    Status_ = 0;
    if (address.empty() || std::ranges::any_of(address, [](unsigned char c) { return c < ' '; }))
        throw std::invalid_argument("The address is empty or holds a control character");

    Request request;
    bool headersEnded = false;
    std::optional<Gunzip> gunzip;
    const ByteSink body = [&](std::string_view block) {
        if (!gunzip && request.IsCompressed())
            gunzip.emplace(responseStream);
        return gunzip ? gunzip->Write(block) : responseStream(block);
    };

    std::string url = ToUtf8(Contains(address, "://") ? address : "http://" + address);
    if (RequestMethod == "POST") {
        const std::size_t query = std::min(url.find('?'), url.size());
        const std::string form = Escape(url.substr(std::min(query + 1, url.size())), '+', "%2B");
        request.Set(CURLOPT_COPYPOSTFIELDS, form.c_str());
        url.resize(query);
    }
    request.Set(CURLOPT_URL, Escape(url, ' ', "%20").c_str());
    request.Set(CURLOPT_PROTOCOLS_STR, "http,https");
    request.Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    request.Set(CURLOPT_FOLLOWLOCATION, 1L);
    request.Set(CURLOPT_MAXREDIRS, 20L);
    request.Set(CURLOPT_ACCEPT_ENCODING, "gzip");
    request.Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    request.Set(CURLOPT_USERAGENT, "tiehttp");
    request.Set(CURLOPT_CONNECTTIMEOUT, long{Timeout.count()});
    request.Set(CURLOPT_LOW_SPEED_TIME, long{Timeout.count()});
    request.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    request.Set(CURLOPT_BUFFERSIZE, long{kBlockSize});
    request.Set(CURLOPT_HEADERFUNCTION, &NoteHeader);
    request.Set(CURLOPT_HEADERDATA, &headersEnded);
    request.Set(CURLOPT_WRITEFUNCTION, &Receive);
    request.Set(CURLOPT_WRITEDATA, &body);
    if (!TrustedCertificates.empty())
        request.Set(CURLOPT_CAINFO, TrustedCertificates.c_str());

    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Cache-Control: no-cache"), curl_slist_free_all);
    request.Set(CURLOPT_HTTPHEADER, headers.get());

    CURLcode result = request.Perform();
    Status_ = request.Status();
    // Even an empty file has some bytes once it is compressed.
    const bool promisesContent = Status_ / 100 == 2 && Status_ != kNoContent;
    const bool bodyCut = gunzip ? !gunzip->IsComplete() : promisesContent && request.IsCompressed();
    if (result == CURLE_OK && (!headersEnded || bodyCut))
        result = CURLE_PARTIAL_FILE;
    if (result == CURLE_OK)
        return "OK";
    const ErrorCode code = ToErrorCode(result);
    return "wininet error # " + std::to_string(code) + " : (" + ErrorName(code) + ")";
}

} // namespace quennet::platform
