// The 21 title-block texts of the print frame (gasFrameLegendText), read and written by index.
#pragma once

#include <string>

// Text i (1..21); an index outside that range or an empty text gives a single blank " ".
void GetFrameLegendText(int nIndex, std::string& sText);
// Text i := sText for 1 <= i <= 21; another index is ignored.
void SetFrameLegendText(int nIndex, const std::string& sText);
