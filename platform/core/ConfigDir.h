// Where the registry stand-in keeps its files: one INI file per root in one configuration folder.
#pragma once

#include <string>

namespace platform {

// The folder named by QUENDAL_CONFIG_DIR, else the user's configuration folder + "/Quendal".
// Created on first use. The reference stays valid; it changes when the variable does.
const std::string& configDir();

// The INI file of each root: "user.ini" (current user), "machine.ini" (local machine, read-only
// for the program), "classes.ini" (classes root, written by control registration).
std::string currentUserFile();
std::string localMachineFile();
std::string classesRootFile();

}  // namespace platform
