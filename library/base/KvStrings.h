// Texts of the library in five languages (slots 0 Dutch, 1 English, 2 German, 3 French, 4 a fifth
// language) and the two global indexes that choose the slot shown.
#pragma once

#include <array>
#include <string>

// One text in the five language slots.
using TSL = std::array<std::string, 5>;

constexpr int kLanguageSlotCount = 5;

// Slot of the user interface (dialogs, menus, messages, report view window); 0 at load.
extern int InterfaceLanguageIndex;
// Slot of generated output (report labels, templates, contents, closing line); 0 at load.
extern int OutputLanguageIndex;

// The text of a slot; a slot outside 0..4 throws std::out_of_range.
const std::string& SLText(const TSL& text, int slot);
// The text at InterfaceLanguageIndex / OutputLanguageIndex.
const std::string& SLInterface(const TSL& text);
const std::string& SLOutput(const TSL& text);

// The comment after each constant names the index it is read with.
extern const TSL tslCopyBufferTooSmall;  // interface
extern const TSL tslParagraphNumberZero;  // interface
extern const TSL tslParagraphNumberBadChar;  // interface
extern const TSL tslDevelopmentCompany;  // output
extern const TSL tslPage;  // output
extern const TSL tslDefaultHeader;  // output
extern const TSL tslDefaultFooter;  // output
extern const TSL tslNoReportContent;  // interface
extern const TSL tslWordNotAvailable;  // interface
extern const TSL tslReportFor;  // output
extern const TSL tslDevelopedBy;  // output
extern const TSL tslCompanyLabel;  // output
extern const TSL tslCalculationDateLabel;  // output
extern const TSL tslCalculationTimeLabel;  // output
extern const TSL tslReportDateLabel;  // output
extern const TSL tslReportTimeLabel;  // output
extern const TSL tslFileNameLabel;  // output
extern const TSL tslProjectLabel;  // output
extern const TSL tslEndOfReport;  // output
extern const TSL tslClipboardAllocFailed;  // interface
extern const TSL tslUnknownExportFormat;  // interface
extern const TSL tslExportReport;  // interface
extern const TSL tslExportSucceeded;  // interface
extern const TSL tslExportOptions;  // interface
extern const TSL tslAdobePDF;  // interface
extern const TSL tslPictureQuality;  // interface
extern const TSL tslResolution;  // interface
extern const TSL tslDpiUnit;  // interface
extern const TSL tslQuality;  // interface
extern const TSL tslPercentUnit;  // interface
extern const TSL tslHigh;  // interface
extern const TSL tslMedium;  // interface
extern const TSL tslLow;  // interface
extern const TSL tslUserDefined;  // interface
extern const TSL tslReport;  // interface
extern const TSL tslOfPages;  // interface
extern const TSL tslPageAbbrev;  // interface; output
extern const TSL tslOK;  // interface
extern const TSL tslCancel;  // interface
extern const TSL tslHelp;  // interface
extern const TSL tslPrintPreview;  // interface
extern const TSL tslCut;  // interface
extern const TSL tslCopy;  // interface
extern const TSL tslCopyWithHeaders;  // interface
extern const TSL tslPaste;  // interface
extern const TSL tslInsertRow;  // interface
extern const TSL tslDeleteRow;  // interface
extern const TSL tslAddRow;  // interface
extern const TSL tslFillBlock;  // interface
extern const TSL tslNew;  // interface
extern const TSL tslInputFileReadError;  // always slot 1
extern const TSL tslInputFileWriteError;  // always slot 1
extern const TSL tslValueNotIncreasing;  // interface
extern const TSL tslValueNotStrictlyIncreasing;  // interface
extern const TSL tslValueNotDecreasing;  // interface
extern const TSL tslValueNotStrictlyDecreasing;  // interface
extern const TSL tslEmptyCellsNotAllowed;  // interface
extern const TSL tslNameEmpty;  // interface
extern const TSL tslNameNotUnique;  // interface
extern const TSL tslCannotDeleteRow;  // interface
extern const TSL tslReportContent;  // output
extern const TSL tslPicture;  // output
extern const TSL tslTableOfContents;  // output
extern const TSL tslFilterPDF;  // interface
extern const TSL tslFilterHTML;  // interface
extern const TSL tslFilterText;  // interface
extern const TSL tslFilterWord;  // interface
extern const TSL tslFilterRTF;  // interface
extern const TSL tslFilterCSV;  // interface
extern const TSL tslFilterAll;  // interface
