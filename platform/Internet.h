#pragma once

#include <cstdint>
#include <string>

/// What the FTP session and the HTTP component have in common.
namespace quennet::platform {

using ErrorCode = std::uint32_t;

constexpr ErrorCode kNoError = 0;
constexpr ErrorCode kErrorPathNotFound = 3;
constexpr ErrorCode kErrorInvalidHandle = 6;
constexpr ErrorCode kErrorNoMoreFiles = 18;
constexpr ErrorCode kErrorWriteFault = 29;
constexpr ErrorCode kErrorReadFault = 30;
constexpr ErrorCode kErrorFileExists = 80;
constexpr ErrorCode kErrorInvalidParameter = 87;
constexpr ErrorCode kErrorTimeout = 12002;
constexpr ErrorCode kErrorServerRefused = 12003;
constexpr ErrorCode kErrorInvalidUrl = 12005;
constexpr ErrorCode kErrorUnrecognizedScheme = 12006;
constexpr ErrorCode kErrorNameNotResolved = 12007;
constexpr ErrorCode kErrorIncorrectUserName = 12013;
constexpr ErrorCode kErrorIncorrectPassword = 12014;
constexpr ErrorCode kErrorLoginFailure = 12015;
constexpr ErrorCode kErrorCannotConnect = 12029;
constexpr ErrorCode kErrorConnectionAborted = 12030;
constexpr ErrorCode kErrorConnectionReset = 12031;
constexpr ErrorCode kErrorInvalidCertificate = 12045;
constexpr ErrorCode kErrorInvalidResponse = 12152;
constexpr ErrorCode kErrorRedirectFailed = 12156;
constexpr ErrorCode kErrorSecureChannel = 12157;

/// A sentence that says what the code means; empty for a code that is not listed above.
std::string ErrorText(ErrorCode code);
/// The same in a word or two.
std::string ErrorName(ErrorCode code);

/// The system's offline mode: QUENNET_OFFLINE=1.
bool IsOffline();

} // namespace quennet::platform
