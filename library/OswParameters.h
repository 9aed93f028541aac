// The program's table of field definitions: one parameter definition per kind of value that the
// input and result tables and the item dialogs show or accept.
#pragma once

#include "library/TKvParameters.h"

class TOswParameters : public TKvParameters {};

// Filled with the 49 definitions when the program loads; a wrong definition fails the start.
extern TOswParameters* gParameters;
