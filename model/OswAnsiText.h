// Windows-1252 texts at the project-file boundary: conversion to and from the program's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace osw_files {

// Every byte maps to one character; the five unassigned bytes map to U+0081 etc.
std::string AnsiToUtf8(std::string_view ansi);
// Characters without a Windows-1252 byte become '?'; invalid UTF-8 bytes too.
// ok (when given) turns false when anything had to be replaced.
std::string Utf8ToAnsi(std::string_view utf8, bool* ok = nullptr);

} // namespace osw_files
