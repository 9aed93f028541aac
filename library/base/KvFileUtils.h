// File helpers of the library: the heading of its text files, shortened file names, new
// temporary files, and the rules every save and export follows when it replaces a file.
#pragma once

#include <istream>
#include <string>

// Reads the heading of a text file: seven lines, then lines passed to
// LineToProgramNameAndVersion up to the rule of 26 "="; lineCount counts the lines read.
// True when the line before the rule named a program and version and the file goes on after
// the rule. programName starts as "Unknown", versionText empty.
bool ReadHeading(std::istream& file, std::string& programName, std::string& versionText, int& lineCount);
// As above with the program name upper-cased and the version as FileVersionStringToInteger
// (0, and false, when the version text is no number).
bool ReadHeading(std::istream& file, std::string& programName, int& versionNumber, int& lineCount);
bool ReadHeading(std::istream& file, std::string& programName, int& versionNumber);

// Splits "... CREATED BY : <program> version <x.y>" (or "created by " in any letter case);
// true when the version text is a version number.
bool LineToProgramNameAndVersion(const std::string& line, std::string& programName, std::string& versionText);
// Not empty, at most three points, not ending in "."; every part before a "." is digits.
bool StringIsVersionNumber(const std::string& text);
// Whether the part before the first "." is one or more digits; removes that part and its ".".
bool OnlyDigitsBeforeDot(std::string& text);
// 100 x major + 10 x minor, each when present ("6.1" 610, "6" 600, "6.10" 700). A part that
// is no number, or a version too large for an int, throws EConvertError.
int FileVersionStringToInteger(const std::string& text);

// Drops folders after the first separator until the name fits maxLength - 3, then writes "..":
// "C:\a\b\c\file.txt" with 15 gives "C:\..\file.txt". Can stay longer than maxLength.
std::string FileNameShorten(const std::string& fileName, int maxLength);

// Creates a new, empty, uniquely named file in the temporary folder whose name starts with the
// first three characters of prefix; returns its full name, or empty when that fails.
std::string WinGetTempFileName(const std::string& prefix);

// Whether a save or export may write fileName: a missing file may be made; an existing one must
// be a regular file that is not write-protected (no write permission bit, or not writable for
// this user; a write-protected file is refused even for root). mode, when given, gets the
// permission bits the new file keeps (-1 for a new file).
bool KvFileReplaceable(const std::string& fileName, int* mode = nullptr);
// Puts the complete file tempName in place of fileName: syncs it, renames it over fileName and
// syncs the folder. False (errno set) when any step fails; tempName is then left for the caller.
bool KvReplaceFile(const std::string& tempName, const std::string& fileName);
// Makes a rename into the folder of fileName durable (fsync of the folder), so that a power cut
// cannot lose a completed save. False when the folder cannot be synced (a file system that
// cannot sync folders at all counts as synced).
bool KvSyncFolderOf(const std::string& fileName);

// Why a file operation failed, for a Dutch message ("de schijf is vol" for ENOSPC).
std::string KvFileErrorText(int error);
