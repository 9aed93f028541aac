// Input check of the model before the calculation: nine checks, each finding a line in the
// messages sink, then a summary.
#pragma once

class TConstruction;
class TOswMessages;

// True when no error was found; warnings never stop the calculation.
bool check(TConstruction& model, TOswMessages& messages);
