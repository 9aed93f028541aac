// The program-wide reference to the open profile library.
#include "model/OswProfileLibrary.h"

TOswProfileLibrary* gpProfileLibrary = nullptr;
