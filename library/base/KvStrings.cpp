// Texts of the library in five languages and the language indexes.
#include "library/base/KvStrings.h"

#include <stdexcept>

// SLInterface reads this index and SLOutput the other, so the two can select different languages
// at the same time. Both are plain globals with no check on writing: a bad value goes unnoticed
// until the next lookup throws, and they must not be written while another thread looks up a text.
// The start value 0 selects the first text of an entry, the Dutch one.
int InterfaceLanguageIndex = 0;
int OutputLanguageIndex = 0;

// Both lookups below end here. The range is tested while the slot is still signed, since -1 cast
// to size_t would become a huge index. The result refers into the entry itself and is no copy, so
// it lives as long as the entry: for the tables below until the program ends, for a temporary TSL
// only until the end of the calling expression.
const std::string& SLText(const TSL& text, int slot)
{
    if (slot < 0 || slot >= kLanguageSlotCount)
        throw std::out_of_range("language slot out of range");
    return text[static_cast<size_t>(slot)];
}

// The index is read at each call. A caller that keeps the returned reference therefore keeps the
// old language after a switch and has to look the text up again.
const std::string& SLInterface(const TSL& text) { return SLText(text, InterfaceLanguageIndex); }
const std::string& SLOutput(const TSL& text) { return SLText(text, OutputLanguageIndex); }

// Each entry lists its texts in slot order: Dutch, English, German, French, and a fifth slot with
// English text. Untranslated slots repeat English, because SLText returns a slot as it stands and
// has no fallback of its own. The order across source files in which such globals are built is not
// fixed, so initialisers of globals elsewhere should not read them.
const TSL tslCopyBufferTooSmall = {"Kopieer Buffer te klein", "Copy buffer too small", "Copy buffer too small", "Mémoire trop petite", "Copy buffer too small"};
const TSL tslParagraphNumberZero = {"0 is geen geldig pargraaf nummer", "0 is not a legal paragraph number", "0 is not a legal paragraph number", "0 n'est pas un numéro de paragraph valable", "0 is not a legal paragraph number"};
const TSL tslParagraphNumberBadChar = {"Paragraaf nummer bevat verkeerde letter", "Illegal character in paragraph number", "Illegal character in paragraph number", "Caractère invalide dans le numéro du paragraphe", "Illegal character in paragraph number"};
const TSL tslDevelopmentCompany = {"Brevant", "Brevant", "Brevant", "Brevant", "Brevant"};
const TSL tslPage = {"Pagina", "Page", "Seite", "Page", "Page"};
// The single percent signs make this unfit as a format for KvFormat, which would take "%L" for a
// placeholder and throw. Names between percent signs and the "@" codes are the same in each slot
// and are not to be translated.
const TSL tslDefaultHeader = {"%LOGO%@C%COMPANY%@R%PROGRAM%", "%LOGO%@C%COMPANY%@R%PROGRAM%", "%LOGO%@C%COMPANY%@R%PROGRAM%", "%LOGO%@C%COMPANY%@R%PROGRAM%", "%LOGO%@C%COMPANY%@R%PROGRAM%"};
// Written as a format, unlike the header: KvFormat turns each "%%" into "%" and puts a text in
// place of "%s". With "Page" the result is "%REPORTDATE%@C%FILENAME%@R Page %PAGE%" without the
// blank after "@R". A new percent sign has to be doubled here, or it would be read as a
// placeholder.
const TSL tslDefaultFooter = {"%%REPORTDATE%%@C%%FILENAME%%@R%s %%PAGE%%", "%%REPORTDATE%%@C%%FILENAME%%@R%s %%PAGE%%", "%%REPORTDATE%%@C%%FILENAME%%@R%s %%PAGE%%", "%%REPORTDATE%%@C%%FILENAME%%@R%s %%PAGE%%", "%%REPORTDATE%%@C%%FILENAME%%@R%s %%PAGE%%"};
// Spells out a menu path, so it has to follow when the captions of those menu items change.
const TSL tslNoReportContent = {"Er is geen rapportinhoud geselecteerd. Maak een selectie via menu-item Resultaten/Rapport Selectie", "No contents have been selected for the Report yet. Please make a selection via menu item Results/Report Selection", "No contents have been selected for the Report yet. Please make a selection via menu item Results/Report Selection", "No contents have been selected for the Report yet. Please make a selection via menu item Results/Report Selection", "No contents have been selected for the Report yet. Please make a selection via menu item Results/Report Selection"};
const TSL tslWordNotAvailable = {"MS-Word 97 of nieuwere versie is niet beschikbaar op deze machine", "MS-Word 97 or newer version is not available on this machine", "MS-Word 97 or newer version is not available on this machine", "MS-Word 97 ou une version plus récente n'est pas disponible sur cette machine", "MS-Word 97 or newer version is not available on this machine"};
// Needs one argument; KvFormat throws when it is absent. The name stands last in the languages
// given here, but a translation may move "%s" anywhere, as there is only one.
const TSL tslReportFor = {"Rapport voor %s", "Report for %s", "Rapport über %s", "Rapport pour %s", "Report for %s"};
const TSL tslDevelopedBy = {"Ontwikkeld door %s", "Developed by %s", "Entwickelt durch %s", "Développé par %s", "Developed by %s"};
// The colon belongs to this label and to those down to tslProjectLabel, so code that prints them
// should not add another.
const TSL tslCompanyLabel = {"Bedrijfsnaam:", "Company:", "Betrieb:", "Nom de la compagnie:", "Company:"};
const TSL tslCalculationDateLabel = {"Datum van berekening:", "Date of calculation:", "Datum von berechnung:", "Date du calcul:", "Date of calculation:"};
const TSL tslCalculationTimeLabel = {"Tijd van berekening:", "Time of calculation:", "Zeit von berechnung:", "Heure du calcul:", "Time of calculation:"};
const TSL tslReportDateLabel = {"Datum van rapport:", "Date of report:", "Datum von rapport:", "Date du rapport:", "Date of report:"};
const TSL tslReportTimeLabel = {"Tijd van rapport:", "Time of report:", "Zeit von rapport:", "Heure du rapport:", "Time of report:"};
const TSL tslFileNameLabel = {"Bestandsnaam:", "Filename:", "Filename:", "Nom du fichier:", "Filename:"};
const TSL tslProjectLabel = {"Projectbeschrijving:", "Project identification:", "Projektbezeichnung:", "Nom du projet:", "Project identification:"};
const TSL tslEndOfReport = {"Einde Rapport", "End of Report", "Ende des Rapports", "Fin du rapport", "End of Report"};
const TSL tslClipboardAllocFailed = {"Geheugen reserveren in klembord mislukt", "Memory allocation for clipboard failed", "Memory allocation for clipboard failed", "L'allocation de la mémoire pour le presse-papiers a échoué", "Memory allocation for clipboard failed"};
const TSL tslUnknownExportFormat = {"Export bestandsformaat onbekend", "Unknown export format", "Unknown export format", "Format d'exportation inconnu", "Unknown export format"};
const TSL tslExportReport = {"Exporteer Rapport", "Export Report", "Export Report", "Exporter le rapport", "Export Report"};
// The quotation marks are part of the text, so the file name is passed without them.
const TSL tslExportSucceeded = {"Exporteren bestand \"%s\" gelukt", "Export of file \"%s\" succeeded", "Export of file \"%s\" succeeded", "Export of file \"%s\" succeeded", "Export of file \"%s\" succeeded"};
const TSL tslExportOptions = {"Export opties", "Export options", "Export options", "Export options", "Export options"};
const TSL tslAdobePDF = {"Adobe PDF", "Adobe PDF", "Adobe PDF", "Adobe PDF", "Adobe PDF"};
const TSL tslPictureQuality = {"Kwaliteit plaatjes", "Picture quality", "Picture quality", "Picture quality", "Picture quality"};
const TSL tslResolution = {"Resolutie", "Resolution", "Resolution", "Resolution", "Resolution"};
const TSL tslDpiUnit = {"[dpi]", "[dpi]", "[dpi]", "[dpi]", "[dpi]"};
const TSL tslQuality = {"Kwaliteit", "Quality", "Quality", "Quality", "Quality"};
// Plain text only: as a format "%]" would be refused by KvFormat. To show it behind a number, pass
// it as a "%s" argument.
const TSL tslPercentUnit = {"[%]", "[%]", "[%]", "[%]", "[%]"};
// The wording of this and the next captions changes with the slot, so a stored choice should not
// be recognised by its caption.
const TSL tslHigh = {"Hoog", "High", "High", "High", "High"};
const TSL tslMedium = {"Gemiddeld", "Medium", "Medium", "Medium", "Medium"};
const TSL tslLow = {"Laag", "Low", "Low", "Low", "Low"};
const TSL tslUserDefined = {"Gebruikerswaarden", "User Defined", "User Defined", "User Defined", "User Defined"};
const TSL tslReport = {"Rapport", "Report", "Report", "Rapport", "Report"};
// Has no leading blank; whatever joins it to a page number has to supply one.
const TSL tslOfPages = {"van %d", "of %d", "of %d", "of %d", "of %d"};
const TSL tslPageAbbrev = {"Blz.", "Page", "Page", "Page", "Page"};
const TSL tslOK = {"OK", "OK", "OK", "OK", "OK"};
const TSL tslCancel = {"Annuleren", "Cancel", "Cancel", "Annuler", "Cancel"};
const TSL tslHelp = {"Help", "Help", "Help", "Aide", "Help"};
// Accented letters can take more than one char: in UTF-8 "Aperçu" has six letters but seven chars,
// and a KvFormat width or precision counts the chars.
const TSL tslPrintPreview = {"Afdrukvoorbeeld", "Print Preview", "Print Preview", "Aperçu avant impression", "Print Preview"};
const TSL tslCut = {"Knippen", "Cut", "Cut", "Couper", "Cut"};
const TSL tslCopy = {"Kopieren", "Copy", "Copy", "Copier", "Copy"};
const TSL tslCopyWithHeaders = {"Kopieren met kopteksten (alleen export)", "Copy with headers (export only)", "Copy with headers (export only)", "Copier (pour exporter)", "Copy with headers (export only)"};
const TSL tslPaste = {"Plakken", "Paste", "Paste", "Coller", "Paste"};
const TSL tslInsertRow = {"Rij tussenvoegen", "Insert row", "Insert row", "Insérer une ligne", "Insert row"};
const TSL tslDeleteRow = {"Rij verwijderen", "Delete row", "Delete row", "Supprimer une ligne", "Delete row"};
const TSL tslAddRow = {"Rij toevoegen", "Add row", "Add row", "Ajouter une ligne", "Add row"};
const TSL tslFillBlock = {"Blok vullen", "Fill block", "Fill row", "Remplir la ligne", "Fill row"};
const TSL tslNew = {"Nieuw", "New", "New", "Nouveau", "New"};
const TSL tslInputFileReadError = {"Invoerbestand leesfout", "InputFile ReadError", "InputFile ReadError", "Erreur de lecture du fichier d'entrée", "InputFile ReadError"};
const TSL tslInputFileWriteError = {"Invoerbestand schrijffout", "InputFile WriteError", "InputFile WriteError", "Erreur d'écriture du fichier d'entrée", "InputFile WriteError"};
// KvFormat hands out arguments strictly from left to right and has no numbered placeholders, so
// each translation must name the column before the row. The arguments 2 and 5 give "Value not
// increasing in column 2 row 5."
const TSL tslValueNotIncreasing = {"Waarde niet oplopend in kolom %d rij %d.", "Value not increasing in column %d row %d.", "Value not increasing in column %d row %d.", "Valeur non croissante à la colonne %d ligne %d.", "Value not increasing in column %d row %d."};
// Takes the same two arguments in the same order as the plain variant, so either text can be
// chosen for one argument list. The same holds for the two decreasing variants.
const TSL tslValueNotStrictlyIncreasing = {"Waarde niet strikt oplopend in kolom %d rij %d.", "Value not strictly increasing in column %d row %d.", "Value not strictly increasing in column %d row %d.", "Valeur non strictement croissante à la colonne %d ligne %d.", "Value not strictly increasing in column %d row %d."};
const TSL tslValueNotDecreasing = {"Waarde niet aflopend in kolom %d rij %d.", "Value not decreasing in column %d row %d.", "Value not decreasing in column %d row %d.", "Valeur non décroissante à la colonne %d ligne %d.", "Value not decreasing in column %d row %d."};
const TSL tslValueNotStrictlyDecreasing = {"Waarde niet strikt aflopend in kolom %d rij %d.", "Value not strictly decreasing in column %d row %d.", "Value not strictly decreasing in column %d row %d.", "Valeur non strictement décroissante à la colonne %d ligne %d.", "Value not strictly decreasing in column %d row %d."};
const TSL tslEmptyCellsNotAllowed = {"Lege cellen zijn niet toegestaan.", "Empty cells are not allowed.", "Empty cells are not allowed.", "Les cellules vides ne sont pas autorisées.", "Empty cells are not allowed."};
const TSL tslNameEmpty = {"Naam mag niet leeg zijn in kolom %d rij %d.", "Name may not be empty in column %d row %d.", "Name may not be empty in column %d row %d.", "Le nom ne peut pas être vide à la colonne %d ligne %d.", "Name may not be empty in column %d row %d."};
// Takes three numbers: one column, then the two rows that share the name. Passing only column and
// row would throw at the third placeholder.
const TSL tslNameNotUnique = {"Naam moet uniek zijn. Pas naam aan in kolom %d rij %d of %d.", "Name must be unique. Change name in column %d row %d or %d.", "Name must be unique. Change name in column %d row %d or %d.", "Le nom doit être unique. Changez le nom à la colonne %d ligne %d ou %d.", "Name must be unique. Change name in column %d row %d or %d."};
const TSL tslCannotDeleteRow = {"Kan rij %d niet verwijderen", "Cannot delete row %d", "Cannot delete row %d", "Cannot delete row %d", "Cannot delete row %d"};
const TSL tslReportContent = {"Rapport Inhoud", "Report Content", "Report Content", "Contenu du rapport", "Report Content"};
const TSL tslPicture = {"Plaatje", "Picture", "Picture", "Image", "Picture"};
const TSL tslTableOfContents = {"Inhoudsopgave", "Table of Contents", "Table of Contents", "Sommaire", "Table of Contents"};
// A filter entry is a description and a file pattern split by a bar. The leading bar lets entries
// be appended one after another; a list that starts with one of them has that bar to remove. Only
// the description is translated, and the pattern must stay the same in each slot.
const TSL tslFilterPDF = {"|Adobe PDF bestanden (*.pdf)|*.pdf", "|Adobe PDF files (*.pdf)|*.pdf", "|Adobe PDF files (*.pdf)|*.pdf", "|Fichiers Adobe PDF (*.pdf)|*.pdf", "|Adobe PDF files (*.pdf)|*.pdf"};
// Two patterns for one entry are parted by a semicolon; a bar there would start a new entry.
const TSL tslFilterHTML = {"|HTML bestanden (*.htm, *.html)|*.html;*.htm", "|HTML files (*.htm, *.html)|*.html;*.htm", "|HTML files (*.htm, *.html)|*.html;*.htm", "|Fichiers HTML (*.htm, *.html)|*.html;*.htm", "|HTML files (*.htm, *.html)|*.html;*.htm"};
const TSL tslFilterText = {"|ASCII Tekst bestanden (*.txt)|*.txt", "|ASCII Text files (*.txt)|*.txt", "|ASCII Text files (*.txt)|*.txt", "|Fichiers ASCII Text (*.txt)|*.txt", "|ASCII Text files (*.txt)|*.txt"};
const TSL tslFilterWord = {"|MS-Word bestanden (*.doc)|*.doc", "|MS-Word files (*.doc)|*.doc", "|MS-Word files (*.doc)|*.doc", "|Fichiers MS-Word (*.doc)|*.doc", "|MS-Word files (*.doc)|*.doc"};
const TSL tslFilterRTF = {"|Richt Text Formaat bestanden (*.rtf)|*.rtf", "|Richt Text Format files (*.rtf)|*.rtf", "|Richt Text Format files (*.rtf)|*.rtf", "|Fichiers Rich Text Format (*.rtf)|*.rtf", "|Richt Text Format files (*.rtf)|*.rtf"};
const TSL tslFilterCSV = {"|Kommagescheiden bestanden (*.csv)|*.csv", "|Comma separated files (*.csv)|*.csv", "|Comma separated files (*.csv)|*.csv", "|Comma separated files (*.csv)|*.csv", "|Comma separated files (*.csv)|*.csv"};
const TSL tslFilterAll = {"|Alle bestanden (*.*)|*.*", "|All files (*.*)|*.*", "|All files (*.*)|*.*", "|Tous les fichiers (*.*)|*.*", "|All files (*.*)|*.*"};
