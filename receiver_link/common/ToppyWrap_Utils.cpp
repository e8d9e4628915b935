#include "receiver_link/common/ToppyWrap_Utils.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "receiver_link/common/LinkTypes.h"

#include <algorithm>

namespace quennet {
namespace {

struct ShellError {
    int Result;
    const char* Text;
};

// clang-format off
constexpr ShellError kShellErrors[] = {
    {0, "The operating system is out of memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied access to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .exe file is invalid (non-Microsoft Win32\xAE .exe or error in .exe image)."},
    {26, "A sharing violation occurred."},
    {27, "The file name association is incomplete or invalid."},
    {28, "The DDE transaction could not be completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The Dynamic Data Exchange (DDE) transaction could not be completed because other DDE transactions were being processed."},
    {31, "There is no application associated with the given file name extension. This error will also be returned if you attempt to print a file that is not printable."},
    {32, "The specified dynamic-link library (DLL) was not found."},
};
// clang-format on

} // namespace

PathParts SplitPath(const std::string& path)
{
    return {platform::ReplaceAll(platform::FolderOf(path), '/', '\\'), platform::NameOf(path)};
}

std::string StripTrailingDelimiter(std::string path)
{
    while (path != kReceiverRoot && (path.ends_with('\\') || path.ends_with('/')))
        path.pop_back();
    return path;
}

void Delay(double seconds)
{
    platform::WaitFor(platform::FromSeconds(seconds));
}

void ClearReadOnly(const std::string& path)
{
    if (!path.starts_with('#'))
        platform::MakeWritable(path);
}

void ShellExecuteMsg(int shellResult, std::string& resultText)
{
    const auto* error = std::ranges::find(kShellErrors, shellResult, &ShellError::Result);
    if (shellResult > platform::kLastShellError)
        resultText = "OK";
    else if (error != std::end(kShellErrors))
        resultText = error->Text;
}

void ShellOpen(const std::string& fileName, const std::vector<std::string>& params, const std::string& folder,
               std::string& resultText)
{
    ShellExecuteMsg(platform::StartProgram(fileName, params, folder), resultText);
}

} // namespace quennet
