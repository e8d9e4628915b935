#pragma once

#include <string>

namespace quennet::platform {

/// A shared library, loaded by file name from the program's folder, else from the current folder, and nowhere else.
class Library {
public:
    explicit Library(const std::string& fileName);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool IsLoaded() const { return Handle_ != nullptr; }

    /// Leaves `function` unset when the library does not export `name`.
    template <typename Function>
    void Bind(Function*& function, const char* name) const
    {
        function = reinterpret_cast<Function*>(Find(name));
    }

    /// Leaves the code in memory until the process ends, for a library that still runs a thread.
    void KeepInMemory() { Keep_ = true; }

private:
    void* Find(const char* name) const;

    void* Handle_ = nullptr;
    bool Keep_ = false;
};

} // namespace quennet::platform
