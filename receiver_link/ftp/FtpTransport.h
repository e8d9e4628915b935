/*
 * Joins the general transport interface to the FTP classes, owning the client and the `TToppyFTP`
 * that works on it.
 */
#pragma once

#include "receiver_link/common/Transport.h"
#include "receiver_link/ftp/ToppyFTP.h"

namespace quennet {

class FtpTransport final : public Transport {
public:
    explicit FtpTransport(TransferState& transfer) : Transfer_(transfer) {}

    /// Replaces the objects of an earlier connection attempt.
    void CreateObjects();
    /// Throws before `CreateObjects`.
    TToppyFTP& FTPToppy() const;

    Presence DirectoryExists(const std::string& path) override;
    Presence FileExists(const std::string& path) override;
    std::optional<Names> FindFiles(const std::string& pattern) override;
    bool CreateDir(const std::string& path) override;
    bool RemoveDir(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    bool StartCopy(const std::string& source, const std::string& dest) override;
    // Gives 100 at any time, because `StartCopy` blocks until the copy is over.
    int GetCopyProgress() override;
    void FinishCopy(const std::string& source, const std::string& dest) override;
    bool SetTurboMode(bool value) override;
    bool Reboot() override;
    std::optional<std::uint32_t> FreeSpace() override;
    bool Close() override;

private:
    void PreserveSourceDate(const std::string& source, const std::string& dest);

    // Belongs to the constructor's caller and must outlive this object.
    TransferState& Transfer_;
    // Declared before `FTPToppy_`, and so destroyed after it, because `FTPToppy_` keeps a
    // reference to it.
    std::unique_ptr<TWinInetFTPClient> FTPClient_;
    std::unique_ptr<TToppyFTP> FTPToppy_;
};

} // namespace quennet
