#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace quennet {

class EFTPClientException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TFTPClientProxyParams {
public:
    enum PropertyIndex { kAll = -1, kBypass, kServer, kPort, kUserName, kPassword };
    using TFTPPropertyChangeEvent = std::function<void(TFTPClientProxyParams&, PropertyIndex)>;

    /// Fired when a setter is given another value than the stored one.
    TFTPPropertyChangeEvent OnChange;

    const std::string& ProxyBypass() const { return Values_.Bypass; }
    const std::string& ProxyServer() const { return Values_.Server; }
    int ProxyPort() const { return Values_.Port; }
    const std::string& ProxyUserName() const { return Values_.UserName; }
    const std::string& ProxyPassword() const { return Values_.Password; }

    void SetProxyBypass(const std::string& value) { Change(Values_.Bypass, value, kBypass); }
    void SetProxyServer(const std::string& value) { Change(Values_.Server, value, kServer); }
    void SetProxyPort(int value) { Change(Values_.Port, value, kPort); }
    void SetProxyUserName(const std::string& value) { Change(Values_.UserName, value, kUserName); }
    void SetProxyPassword(const std::string& value) { Change(Values_.Password, value, kPassword); }

    /// Fires nothing in `target`.
    void AssignTo(TFTPClientProxyParams& target) const { target.Values_ = Values_; }

private:
    template <typename Value>
    void Change(Value& stored, const Value& value, PropertyIndex index)
    {
        if (std::exchange(stored, value) != value && OnChange)
            OnChange(*this, index);
    }

    struct {
        std::string Bypass;
        std::string Server;
        int Port = 0;
        std::string UserName;
        std::string Password;
    } Values_;
};

/// The settings of an FTP client, whatever carries its calls. Changing one that the login rests on disconnects.
class TFTPClient : public QObject {
public:
    using TFTPClientUploadProgressEvent = std::function<void(TFTPClient&, int sent, int total)>;
    using TFTPClientDownloadProgressEvent = std::function<void(TFTPClient&, int read, int total)>;

    explicit TFTPClient(QObject* owner = nullptr);

    TFTPClientProxyParams ProxyParams;
    /// In milliseconds; 0 or less leaves the platform's own limit. They take effect at the next `Connect`.
    int ConnectTimeout = 0;
    int SendTimeout = 0;
    int ReceiveTimeout = 0;
    /// Like `UploadBufferSize`, these two are only stored: the platform moves a file in one call.
    TFTPClientUploadProgressEvent OnUploadProgress;
    TFTPClientDownloadProgressEvent OnDownloadProgress;

    const std::string& ServerName() const { return ServerName_; }
    int ServerPort() const { return ServerPort_; }
    const std::string& UserName() const { return UserName_; }
    const std::string& Password() const { return Password_; }
    int UploadBufferSize() const { return UploadBufferSize_; }

    void SetServerName(const std::string& value) { ChangeLogin(ServerName_, value); }
    void SetServerPort(int value) { ChangeLogin(ServerPort_, value); }
    void SetUserName(const std::string& value) { ChangeLogin(UserName_, value); }
    void SetPassword(const std::string& value) { ChangeLogin(Password_, value); }
    /// Ignores a negative value.
    void SetUploadBufferSize(int value);

    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool GetConnected() const = 0;
    void SetConnected(bool value);

protected:
    template <typename Value>
    void ChangeLogin(Value& stored, const Value& value)
    {
        if (stored != value)
            Disconnect();
        stored = value;
    }

private:
    void OnProxyParamsChange(TFTPClientProxyParams::PropertyIndex index);

    std::string ServerName_;
    int ServerPort_ = 21;
    std::string UserName_;
    std::string Password_;
    int UploadBufferSize_ = 32768;
};

} // namespace quennet
