// The title-block texts by index.
#include "model/OswFrameLegendText.h"

#include "model/OswVar.h"

// Reads and writes the title-block texts behind an index check, so callers may pass any number;
// entry 0 of the array stays out of reach.
void GetFrameLegendText(int nIndex, std::string& sText)
{
    sText = (nIndex >= 1 && nIndex <= 21) ? gasFrameLegendText[static_cast<std::size_t>(nIndex)] : std::string();
    if (sText.empty()) sText.assign(1, ' ');
}

void SetFrameLegendText(int nIndex, const std::string& sText)
{
    if (nIndex >= 1 && nIndex <= 21) gasFrameLegendText[static_cast<std::size_t>(nIndex)] = sText;
}
