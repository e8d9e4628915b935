#include "platform/Internet.h"

#include <QByteArray>

#include <algorithm>

namespace quennet::platform {
namespace {

struct Error {
    ErrorCode Code;
    const char* Name;
    const char* Text;
};

constexpr Error kErrors[] = {
    {kErrorPathNotFound, "Path not found", "The folder does not exist"},
    {kErrorInvalidHandle, "Not connected", "There is no connection to the server"},
    {kErrorNoMoreFiles, "No more files", "There are no more files"},
    {kErrorWriteFault, "Write fault", "The file could not be written"},
    {kErrorReadFault, "Read fault", "The file could not be read"},
    {kErrorFileExists, "File exists", "The file already exists"},
    {kErrorInvalidParameter, "Invalid parameter", "A name holds a character that cannot be sent to a server"},
    {kErrorTimeout, "Timeout", "The server did not answer in time"},
    {kErrorServerRefused, "Refused", "The server refused the request"},
    {kErrorInvalidUrl, "Invalid URL", "The address is not valid"},
    {kErrorUnrecognizedScheme, "Unrecognized scheme", "The address is neither http nor https"},
    {kErrorNameNotResolved, "Name not resolved", "No server of that name or address could be found"},
    {kErrorIncorrectUserName, "Incorrect user name", "The server did not accept the user name"},
    {kErrorIncorrectPassword, "Incorrect password", "The server did not accept the password"},
    {kErrorLoginFailure, "Login failure", "The server did not allow the login"},
    {kErrorCannotConnect, "Cannot connect", "No connection to the server could be made"},
    {kErrorConnectionAborted, "Connection aborted", "The transfer ended before it was complete"},
    {kErrorConnectionReset, "Connection reset", "The connection to the server was lost"},
    {kErrorInvalidCertificate, "Invalid certificate", "The server's certificate failed its check"},
    {kErrorInvalidResponse, "Invalid server response", "The server's answer could not be understood"},
    {kErrorRedirectFailed, "Redirect failed", "The server redirected the request too often"},
    {kErrorSecureChannel, "Secure channel error", "No secure connection to the server could be made"},
};

Error Describe(ErrorCode code)
{
    const auto* found = std::ranges::find(kErrors, code, &Error::Code);
    return found != std::end(kErrors) ? *found : Error{code, "", ""};
}

} // namespace

std::string ErrorText(ErrorCode code)
{
    return Describe(code).Text;
}

std::string ErrorName(ErrorCode code)
{
    return Describe(code).Name;
}

bool IsOffline()
{
    return qgetenv("QUENNET_OFFLINE") == "1";
}

} // namespace quennet::platform
