// Line reading and writing of the library's text files: Windows-1252 on disk, CR LF line ends,
// and an EKvInOutError for a failed or past-the-end read and a failed write.
#pragma once

#include "library/KvError.h"

#include <istream>
#include <ostream>

QString KvReadLine(std::istream& file);
void KvWriteLine(std::ostream& file, const QString& line);
// Reads an integer at the start of the next line (leading blanks skipped, the rest ignored).
int KvReadIntLine(std::istream& file);
