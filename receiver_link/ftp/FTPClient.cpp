#include "receiver_link/ftp/FTPClient.h"

namespace quennet {

TFTPClient::TFTPClient(QObject* owner) : QObject(owner)
{
    ProxyParams.OnChange = [this](TFTPClientProxyParams&, auto index) { OnProxyParamsChange(index); };
}

void TFTPClient::SetUploadBufferSize(int value)
{
    if (value >= 0)
        UploadBufferSize_ = value;
}

void TFTPClient::SetConnected(bool value)
{
    if (value == GetConnected())
        return;
    if (value)
        Connect();
    else
        Disconnect();
}

void TFTPClient::OnProxyParamsChange(TFTPClientProxyParams::PropertyIndex index)
{
    if (index != TFTPClientProxyParams::kUserName && index != TFTPClientProxyParams::kPassword)
        Disconnect();
}

} // namespace quennet
