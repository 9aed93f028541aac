// The program's printer questions.
#pragma once

// True when at least one printer is installed.
bool OswPrinterIsAvailable();
