/*
 * Keeps one library handle and one table of function addresses, which loading fills by name and
 * unloading empties.
 */
#include "receiver_link/usb/tfdllex.h"

#include "platform/Library.h"

#include <optional>

namespace quennet {
namespace {

std::optional<platform::Library> library;
DriverEntryPoints entryPoints;

} // namespace

const DriverEntryPoints& Driver()
{
    return entryPoints;
}

void LoadTFDLL(const std::string& name)
{
    UnloadTFDLL();
    library.emplace(name);
#define QUENNET_BIND(name) library->Bind(entryPoints.name.Address, #name);
    QUENNET_DRIVER_ENTRY_POINTS(QUENNET_BIND)
#undef QUENNET_BIND
}

void UnloadTFDLL()
{
    // Emptied before the library goes, so that a later call finds no address and gives zero
    // instead of jumping into unloaded code.
    entryPoints = {};
    library.reset();
}

bool IsTFDLLLoaded()
{
    return library && library->IsLoaded();
}

void KeepTFDLLInMemory()
{
    if (library)
        library->KeepInMemory();
}

} // namespace quennet
