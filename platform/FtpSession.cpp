#include "platform/FtpSession.h"

#include "platform/FileStreams.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <Poco/Net/DNS.h>
#include <Poco/Net/FTPClientSession.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/StreamSocketImpl.h>

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <csignal>
#include <limits>
#include <sstream>

namespace quennet::platform {
namespace {

using Poco::Net::StreamSocket;
using Clock = std::chrono::steady_clock;

constexpr int kFileStatus = 213;
constexpr int kPathName = 257;
constexpr int kServiceClosing = 421;

/// For a reply that we can do without.
constexpr std::chrono::seconds kBriefLimit(1);

/// A failure after which the dialogue with the server is still in step. Any other exception ends the link.
struct Failure {
    ErrorCode Code;
    std::string Reply = {};
};

Poco::Timespan ToTimespan(Clock::duration duration)
{
    // To a socket, zero means no limit.
    return std::max<Poco::Timespan::TimeDiff>(std::chrono::ceil<std::chrono::microseconds>(duration).count(), 1);
}

bool IsSendable(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

const std::string& Checked(const std::string& text)
{
    if (!IsSendable(text))
        throw Failure{kErrorInvalidParameter};
    return text;
}

std::string RemotePath(const std::string& path)
{
    return ReplaceAll(Checked(path), '\\', '/');
}

/// POCO would wait for ever for the last line of a reply that a server hangs up in, or never ends.
class ControlSocket final : public Poco::Net::StreamSocketImpl {
public:
    using StreamSocketImpl::receiveBytes;
    using StreamSocketImpl::sendBytes;

    int sendBytes(const void* buffer, int length, int flags) override
    {
        ReceivedSinceCommand_ = 0;
        return StreamSocketImpl::sendBytes(buffer, length, flags);
    }

    int receiveBytes(void* buffer, int length, int flags) override
    {
        const int count = StreamSocketImpl::receiveBytes(buffer, length, flags);
        ReceivedSinceCommand_ += count;
        if (count == 0 || ReceivedSinceCommand_ > kLongestReply)
            throw Poco::Net::ConnectionResetException();
        return count;
    }

private:
    static constexpr int kLongestReply = 1 << 20;

    int ReceivedSinceCommand_ = 0;
};

/// Waits until `data` has one of the `events` or the server has taken all that was sent; false once it has taken
/// nothing for `limit`. The socket's own time limit will not do: it starts anew with each call that buffers a few more
/// bytes.
bool WaitWhileDraining(const StreamSocket& data, short events, Clock::duration limit)
{
    constexpr int kLookEveryMs = 100;
    pollfd watched{data.impl()->sockfd(), events, 0};
    int queuedBefore = std::numeric_limits<int>::max();
    Clock::time_point lastProgress = Clock::now();
    while (::poll(&watched, 1, kLookEveryMs) <= 0) {
        int queued = 0;
        data.impl()->ioctl(SIOCOUTQ, queued);
        if (queued == 0)
            break;
        if (std::exchange(queuedBefore, queued) > queued)
            lastProgress = Clock::now();
        else if (Clock::now() - lastProgress >= limit)
            return false;
    }
    return true;
}

StreamSocket Connect(const FtpOptions& options, Clock::time_point deadline)
{
    std::vector<Poco::Net::IPAddress> addresses(1);
    try {
        if (!Poco::Net::IPAddress::tryParse(options.Server, addresses.front()))
            addresses = Poco::Net::DNS::hostByName(options.Server, 0).addresses();
    } catch (const Poco::Exception&) {
        throw Failure{kErrorNameNotResolved};
    }

    // The small servers that receivers hang on speak IPv4, whatever else their name stands for.
    std::ranges::stable_partition(addresses, [](const auto& address) { return address.af() == AF_INET; });
    for (const Poco::Net::IPAddress& address : addresses) {
        try {
            StreamSocket socket(new ControlSocket);
            socket.connect({address, options.Port}, ToTimespan(deadline - Clock::now()));
            socket.setNoDelay(true);
            return socket;
        } catch (const Poco::Exception&) {
            continue;
        }
    }
    throw Failure{kErrorCannotConnect};
}

} // namespace

class FtpSession::Link : public Poco::Net::FTPClientSession {
public:
    Link(const StreamSocket& socket, const FtpOptions& options) : FTPClientSession(socket, false), Options_(options)
    {
        setPassive(options.Passive);
    }

    void LogIn(Clock::time_point deadline)
    {
        const auto step = [&](const std::string& command) {
            setTimeout(ToTimespan(deadline - Clock::now()));
            return sendCommand(command, Reply);
        };
        int status = 0;
        do {
            setTimeout(ToTimespan(deadline - Clock::now()));
            status = _pControlSocket->receiveStatusMessage(Reply);
        } while (isPositivePreliminary(status) && Clock::now() < deadline);
        if (!isPositiveCompletion(status))
            throw Failure{kErrorCannotConnect};

        status = step("USER " + (Options_.User.empty() ? "anonymous" : Options_.User));
        ErrorCode refusal = kErrorIncorrectUserName;
        if (isPositiveIntermediate(status)) {
            status = step("PASS " + Options_.Password);
            refusal = kErrorIncorrectPassword;
        }
        if (!isPositiveCompletion(status))
            throw Failure{isPermanentNegative(status) ? refusal : kErrorLoginFailure};

        // Some servers refuse "REST 0" in text mode. Should this be refused, the first transfer will say so.
        if (isPositiveCompletion(step("TYPE I")))
            Type_ = FtpTransferType::Binary;

        setTimeout(ToTimespan(Options_.ReceiveLimit));
        _pControlSocket->setSendTimeout(ToTimespan(Options_.SendLimit));
    }

    void SayGoodbye()
    {
        setTimeout(ToTimespan(kBriefLimit));
        sendCommand("QUIT", Reply);
    }

    /// Gives the status of a 2xx or 3xx reply.
    int Ask(const std::string& command)
    {
        int status = sendCommand(command, Reply);
        if (isPositivePreliminary(status))
            status = _pControlSocket->receiveStatusMessage(Reply);
        if (!isPositiveCompletion(status) && !isPositiveIntermediate(status))
            Refuse(status);
        return status;
    }

    /// For commands that are not done until the reply is 2xx.
    void Do(const std::string& command)
    {
        if (const int status = Ask(command); !isPositiveCompletion(status))
            Refuse(status);
    }

    std::string WorkingFolder()
    {
        if (!KnownFolder) {
            Do("PWD");
            KnownFolder = extractPath(Reply);
        }
        return *KnownFolder;
    }

    void UseType(FtpTransferType type)
    {
        if (Type_ != type)
            Do(type == FtpTransferType::Binary ? "TYPE I" : "TYPE A");
        Type_ = type;
    }

    void Send(const std::string& path, const InputFile& file)
    {
        Transfer("STOR", path, [&](StreamSocket& data) {
            data.setBlocking(false);
            bool stalled = false;
            const bool sentAll = file.ReadInto([&](std::string_view block) {
                while (!block.empty()) {
                    stalled = !WaitWhileDraining(data, POLLOUT, Options_.SendLimit);
                    if (stalled)
                        return false;
                    const int sent = data.sendBytes(block.data(), static_cast<int>(block.size()));
                    block.remove_prefix(static_cast<std::size_t>(sent));
                }
                return true;
            });
            if (!sentAll)
                return stalled ? kErrorTimeout : kErrorReadFault;
            // The buffers may hold megabytes yet, and the reply is not due until the server has those.
            data.shutdownSend();
            return WaitWhileDraining(data, POLLIN, Options_.SendLimit) ? kNoError : kErrorTimeout;
        });
    }

    void Receive(const std::string& verb, const std::string& path, const ByteSink& sink)
    {
        Transfer(verb, path, [&](StreamSocket& data) {
            char block[kBlockSize];
            while (const int count = data.receiveBytes(block, sizeof block)) {
                if (!sink({block, static_cast<std::size_t>(count)}))
                    return kErrorWriteFault;
            }
            return kNoError;
        });
    }

    std::string Reply;
    std::optional<std::string> KnownFolder;

private:
    [[noreturn]] void Refuse(int status) const
    {
        if (status == kServiceClosing || !(isTransientNegative(status) || isPermanentNegative(status)))
            throw Poco::Net::ConnectionResetException();
        throw Failure{kErrorServerRefused, Reply};
    }

    using MoveData = std::function<ErrorCode(StreamSocket&)>;

    void Transfer(const std::string& verb, const std::string& path, const MoveData& move)
    {
        try {
            RunTransfer(verb, path, move);
        } catch (const Failure&) {
            // Some servers close a failed transfer with two replies. The second must not answer the next command.
            int status = sendCommand("PWD", Reply);
            while (status != kPathName)
                status = _pControlSocket->receiveStatusMessage(Reply);
            throw;
        }
    }

    void RunTransfer(const std::string& verb, const std::string& path, const MoveData& move)
    {
        StreamSocket data;
        try {
            data = establishDataConnection(verb, path);
        } catch (const Poco::Net::FTPException& refusal) {
            Reply = refusal.message();
            Refuse(refusal.code());
        }
        data.setReceiveTimeout(ToTimespan(Options_.ReceiveLimit));

        ErrorCode error = kNoError;
        try {
            error = move(data);
        } catch (const Poco::IOException&) {
            error = kErrorConnectionAborted;
        }
        // A reset tells the server that this is not the end of the file.
        if (error != kNoError)
            data.setLinger(true, 0);
        data.close();

        // A server that has let the data stand still has had its time.
        setTimeout(ToTimespan(error == kErrorTimeout ? kBriefLimit : Options_.ReceiveLimit));
        const int status = _pControlSocket->receiveStatusMessage(Reply);
        setTimeout(ToTimespan(Options_.ReceiveLimit));
        if (!isPositiveCompletion(status))
            Refuse(status);
        if (error != kNoError)
            throw Failure{error};
    }

    const FtpOptions& Options_;
    std::optional<FtpTransferType> Type_;
};

FtpSession::FtpSession()
{
    // A server that hangs up must fail the call, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
}

FtpSession::~FtpSession()
{
    Close();
}

ErrorCode FtpSession::Open(FtpOptions options)
{
    Close();
    Options_ = std::move(options);
    if (!IsSendable(Options_.Server) || !IsSendable(Options_.User) || !IsSendable(Options_.Password))
        return kErrorInvalidParameter;

    Notify(FtpStatus::Connecting);
    const Clock::time_point deadline = Clock::now() + Options_.ConnectLimit;
    try {
        Link_ = std::make_unique<Link>(Connect(Options_, deadline), Options_);
    } catch (const Failure& failure) {
        return failure.Code;
    } catch (const Poco::Exception&) {
        return kErrorConnectionReset;
    }
    Notify(FtpStatus::Connected);

    const ErrorCode error = Attempt([&] { Link_->LogIn(deadline); });
    if (error != kNoError)
        Link_.reset();
    return error;
}

void FtpSession::Close()
{
    if (!Link_)
        return;
    // However the server takes it, the link ends here.
    Attempt([&] { Link_->SayGoodbye(); });
    Link_.reset();
    Notify(FtpStatus::Closed);
}

ErrorCode FtpSession::SendCommand(const std::string& command)
{
    return Attempt([&] { Link_->Ask(Checked(command)); });
}

ErrorCode FtpSession::CreateFolder(const std::string& path)
{
    return Command("MKD", path);
}

ErrorCode FtpSession::RemoveFolder(const std::string& path)
{
    return Command("RMD", path);
}

ErrorCode FtpSession::DeleteFile(const std::string& path)
{
    return Command("DELE", path);
}

ErrorCode FtpSession::Rename(const std::string& from, const std::string& to)
{
    return Attempt([&] {
        const std::string newPath = RemotePath(to);
        Link_->Ask("RNFR " + RemotePath(from));
        Link_->Do("RNTO " + newPath);
    });
}

ErrorCode FtpSession::GetSize(const std::string& path, std::uint64_t& size)
{
    return Attempt([&] {
        Link_->UseType(FtpTransferType::Binary);
        Link_->Do("SIZE " + RemotePath(path));
        int status = 0;
        if (!(std::istringstream(Link_->Reply) >> status >> size))
            throw Failure{kErrorInvalidResponse};
    });
}

ErrorCode FtpSession::ChangeFolder(const std::string& path)
{
    const ErrorCode error = Command("CWD", path);
    if (error == kNoError) {
        const std::string folder = RemotePath(path);
        Link_->KnownFolder = folder.starts_with('/') ? std::optional(folder) : std::nullopt;
    }
    return error == kErrorServerRefused ? kErrorPathNotFound : error;
}

ErrorCode FtpSession::GetFolder(std::string& path)
{
    return Attempt([&] { path = Link_->WorkingFolder(); });
}

// Servers differ in what they make of "LIST name": one refuses wildcards, one takes "-l.tap" for options, and both
// answer a folder's name with its contents. So LIST goes out bare, from inside the folder, and the matching is ours.
ErrorCode FtpSession::List(const std::string& pattern, std::vector<FtpEntry>& entries)
{
    if (!IsSendable(pattern))
        return kErrorInvalidParameter;
    std::string folder = RemotePath(FolderOf(pattern));
    if (folder.size() > 1)
        folder.pop_back();

    std::string home = folder;
    ErrorCode error = folder.empty() ? kNoError : GetFolder(home);
    if (error == kNoError && folder != home)
        error = ChangeFolder(folder);
    if (error != kNoError)
        return error;

    error = ListWorkingFolder(NameOf(pattern), entries);
    const ErrorCode returned = folder == home ? kNoError : ReturnTo(home);
    return returned == kNoError ? error : returned;
}

ErrorCode FtpSession::ProbeFile(const std::string& path)
{
    int status = 0;
    const ErrorCode error = Attempt([&] {
        Link_->UseType(FtpTransferType::Binary);
        status = Link_->Ask("SIZE " + RemotePath(path));
    });
    if (status != kFileStatus)
        return error == kNoError || IsDenial(error) ? kErrorNoMoreFiles : error;

    // Some servers give a size for a folder too.
    const ErrorCode asFolder = ProbeFolder(path);
    if (asFolder == kErrorNoMoreFiles)
        return kNoError;
    return asFolder == kNoError ? kErrorNoMoreFiles : asFolder;
}

/// What can be entered is a folder.
ErrorCode FtpSession::ProbeFolder(const std::string& path)
{
    std::string home;
    if (const ErrorCode error = GetFolder(home); error != kNoError)
        return error;
    const ErrorCode error = Command("CWD", path);
    if (error == kNoError)
        return ReturnTo(home);
    return IsDenial(error) ? kErrorNoMoreFiles : error;
}

ErrorCode FtpSession::Upload(const std::string& local, const std::string& remote, FtpTransferType type)
{
    return Attempt([&] {
        const InputFile file(local);
        if (!file.IsOpen())
            throw Failure{kErrorReadFault};
        Link_->UseType(type);
        Link_->Send(RemotePath(remote), file);
    });
}

ErrorCode FtpSession::Download(const std::string& remote, const std::string& local, FtpTransferType type)
{
    return Attempt([&] {
        StagedFile file(local);
        if (file.IsGood()) {
            Link_->UseType(type);
            Link_->Receive("RETR", RemotePath(remote), file.Sink());
        }
        if (!file.Commit())
            throw Failure{kErrorWriteFault};
    });
}

ErrorCode FtpSession::Attempt(const std::function<void()>& action)
{
    if (!Link_)
        return kErrorConnectionReset;
    try {
        action();
    } catch (const Failure& failure) {
        LastRefusal_ = failure.Reply;
        return failure.Code;
    } catch (const Poco::TimeoutException&) {
        Link_.reset();
        return kErrorTimeout;
    } catch (const Poco::Exception&) {
        Link_.reset();
        return kErrorConnectionReset;
    }
    Notify(FtpStatus::RequestComplete);
    return kNoError;
}

ErrorCode FtpSession::Command(const std::string& verb, const std::string& path)
{
    return Attempt([&] { Link_->Do(verb + ' ' + RemotePath(path)); });
}

ErrorCode FtpSession::ListWorkingFolder(const std::string& name, std::vector<FtpEntry>& entries)
{
    std::string listing;
    const ErrorCode error = Attempt([&] {
        Link_->Receive("LIST", "", [&](std::string_view block) {
            listing += block;
            return true;
        });
    });
    // Some servers refuse to list an empty folder, and say why.
    const bool empty = error == kErrorServerRefused && Contains(ToLower(LastRefusal_), "no files found");
    if (error != kNoError && !empty)
        return error;

    FtpListing parsed = ParseFtpListing(listing, QDate::currentDate());
    entries = std::move(parsed.Entries);
    std::erase_if(entries, [&](const FtpEntry& entry) { return !name.empty() && !MatchesPattern(entry.Name, name); });
    if (!parsed.AllRead && (entries.empty() || name.empty() || HasWildcard(name)))
        return kErrorInvalidResponse;

    for (FtpEntry& entry : entries) {
        if (!entry.IsLink)
            continue;
        const ErrorCode followed = ProbeFolder(entry.Name);
        if (followed != kNoError && followed != kErrorNoMoreFiles)
            return followed;
        entry.IsFolder = followed == kNoError;
    }
    return entries.empty() ? kErrorNoMoreFiles : kNoError;
}

/// A 4xx reply says only "not now".
bool FtpSession::IsDenial(ErrorCode error) const
{
    return error == kErrorServerRefused && LastRefusal_.starts_with('5');
}

ErrorCode FtpSession::ReturnTo(const std::string& folder)
{
    if (ChangeFolder(folder) == kNoError)
        return kNoError;
    // Every later listing would show another folder than the one its caller has in mind.
    Close();
    return kErrorConnectionReset;
}

void FtpSession::Notify(FtpStatus status) const
{
    if (Options_.OnStatus)
        Options_.OnStatus(status);
}

} // namespace quennet::platform
