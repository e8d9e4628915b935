#include "platform/Library.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <dlfcn.h>

namespace quennet::platform {

Library::Library(const std::string& fileName)
{
    for (const std::string& folder : {ProgramFolder(), CurrentFolder()}) {
        const auto host = ToHostPath(folder + fileName);
        if (!Handle_ && host && FileExists(folder + fileName))
            Handle_ = ::dlopen(host->c_str(), RTLD_NOW | RTLD_LOCAL);
    }
}

Library::~Library()
{
    if (Handle_ && !Keep_)
        ::dlclose(Handle_);
}

void* Library::Find(const char* name) const
{
    return Handle_ ? ::dlsym(Handle_, name) : nullptr;
}

} // namespace quennet::platform
