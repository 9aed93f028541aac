// Saving and opening a project file: the member files are made and read in memory and packed in
// the archive container. Saving replaces the old file only once the new one is complete.
#pragma once

#include <string>

class TConstruction;

// Deletes every file in the working folder (folders in it stay).
void OswEmptyWorkFolder(const std::string& folder);

// Writes c into the project file fileName. Without a working folder nothing is written (-1); it
// is emptied first, though nothing passes through it. The archive is
// written under a temporary name beside fileName and renamed over it when complete. On failure
// fileName is untouched. Result: 0 or the store's or archive's failure code (-1, -3, -9).
int OswSaveProjectFile(TConstruction& c, const std::string& fileName, const std::string& workFolder);

// Reads the project file fileName into target, which must be a fresh model: the caller swaps it
// in only on 0. Result: 0, the archive's code (-1, -4, -5), -11 for a newer format, or the
// store's code (-1, -9, -10). The per-member diagram flags of the open project are kept on
// failure. The working folder (required as for saving) is empty afterwards.
int OswLoadProjectFile(TConstruction& target, const std::string& fileName, const std::string& workFolder);
