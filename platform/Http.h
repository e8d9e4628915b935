#pragma once

#include "platform/FileStreams.h"

#include <chrono>
#include <string>

namespace quennet::platform {

/// Makes one http or https request at a time. It follows redirects, undoes gzip, checks certificates and pumps no
/// events.
class TIEHTTP {
public:
    /// "GET", or "POST" to send the address's query as a form.
    std::string RequestMethod = "GET";
    /// How long a request may go without data.
    std::chrono::seconds Timeout{90};
    /// A host file of the authorities to trust in place of the system's.
    std::string TrustedCertificates;

    /// False in the system's offline mode.
    bool IsConnected() const;

    /// Hands the body to `responseStream` as it arrives. Gives "OK" when a response was received to its end, whatever
    /// its status, else a text that describes the failure. Throws for an address that cannot be requested at all.
    std::string ExecuteURL(const std::string& address, const ByteSink& responseStream);
    /// The final HTTP status of the last request; 0 when there was none.
    int Status() const { return Status_; }

private:
    int Status_ = 0;
};

} // namespace quennet::platform
