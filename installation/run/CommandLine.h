#pragma once

#include <string>
#include <vector>

/// `arguments` is the command line without the program's own name.
namespace quennet {

/// The program's folder, unless "/TestDir=" in the first or second argument names another. Absolute, ending in "\".
std::string WorkingFolder(const std::vector<std::string>& arguments, const std::string& programFolder);

/// The first argument when it names a file, else "Pellor.cfg". Ask once the working folder is the current one.
std::string ScriptName(const std::vector<std::string>& arguments);

} // namespace quennet
