// Texts of the generic table dialog.
#include "tables/dialogs/TKvTableTexts.h"

namespace kvtable {

// Defines the dialog's button hints and validation messages as five-slot constants, and the
// function that turns one into display text. A constant is passed to Text, which lets SLInterface
// pick the wording and then fills the number placeholders from left to right. Slots 2 and 4 hold
// English wording throughout. Since filling goes by position, a message must name its numbers in
// the same order in each language.
const TSL tslHintCut = {"Knippen", "Cut", "Cut", "Couper", "Cut"};
const TSL tslHintCopy = {"Kopieren", "Copy", "Copy", "Copier", "Copy"};
const TSL tslHintCopyWithHeaders = {"Kopieren met kopteksten (alleen export)", "Copy with headers (export only)",
                                    "Copy with headers (export only)", "Copier (pour exporter)",
                                    "Copy with headers (export only)"};
const TSL tslHintPaste = {"Plakken", "Paste", "Paste", "Coller", "Paste"};
const TSL tslHintInsertRow = {"Rij tussenvoegen", "Insert row", "Insert row", "Insérer une ligne", "Insert row"};
const TSL tslHintDeleteRow = {"Rij verwijderen", "Delete row", "Delete row", "Supprimer une ligne", "Delete row"};
const TSL tslHintAddRow = {"Rij toevoegen", "Add row", "Add row", "Ajouter une ligne", "Add row"};
const TSL tslHintFill = {"Blok vullen", "Fill block", "Fill row", "Remplir la ligne", "Fill row"};
// Takes one value, the row number.
const TSL tslCannotDeleteRow = {"Kan rij %d niet verwijderen", "Cannot delete row %d", "Cannot delete row %d",
                                "Cannot delete row %d", "Cannot delete row %d"};
const TSL tslEmptyCells = {"Lege cellen zijn niet toegestaan.", "Empty cells are not allowed.",
                           "Empty cells are not allowed.", "Les cellules vides ne sont pas autorisées.",
                           "Empty cells are not allowed."};
// This and the next three order messages take the column first and then the row, in each slot; a
// translation that put the row first would show the two numbers swapped.
const TSL tslNotStrictlyIncreasing = {"Waarde niet strikt oplopend in kolom %d rij %d.",
                                      "Value not strictly increasing in column %d row %d.",
                                      "Value not strictly increasing in column %d row %d.",
                                      "Valeur non strictement croissante à la colonne %d ligne %d.",
                                      "Value not strictly increasing in column %d row %d."};
const TSL tslNotStrictlyDecreasing = {"Waarde niet strikt aflopend in kolom %d rij %d.",
                                      "Value not strictly decreasing in column %d row %d.",
                                      "Value not strictly decreasing in column %d row %d.",
                                      "Valeur non strictement décroissante à la colonne %d ligne %d.",
                                      "Value not strictly decreasing in column %d row %d."};
const TSL tslNotIncreasing = {"Waarde niet oplopend in kolom %d rij %d.", "Value not increasing in column %d row %d.",
                              "Value not increasing in column %d row %d.",
                              "Valeur non croissante à la colonne %d ligne %d.",
                              "Value not increasing in column %d row %d."};
const TSL tslNotDecreasing = {"Waarde niet aflopend in kolom %d rij %d.", "Value not decreasing in column %d row %d.",
                              "Value not decreasing in column %d row %d.",
                              "Valeur non décroissante à la colonne %d ligne %d.",
                              "Value not decreasing in column %d row %d."};
const TSL tslEmptyName = {"Naam mag niet leeg zijn in kolom %d rij %d.", "Name may not be empty in column %d row %d.",
                          "Name may not be empty in column %d row %d.",
                          "Le nom ne peut pas être vide à la colonne %d ligne %d.",
                          "Name may not be empty in column %d row %d."};
// Takes three values: the column and then the two rows that share the name. With 2, 3 and 7 the
// English text ends in "column 2 row 3 or 7."
const TSL tslDuplicateName = {"Naam moet uniek zijn. Pas naam aan in kolom %d rij %d of %d.",
                              "Name must be unique. Change name in column %d row %d or %d.",
                              "Name must be unique. Change name in column %d row %d or %d.",
                              "Le nom doit être unique. Changez le nom à la colonne %d ligne %d ou %d.",
                              "Name must be unique. Change name in column %d row %d or %d."};

// Each pass replaces the first placeholder still present, so the values land in reading order.
// Surplus values are ignored, and with too few values the remaining "%d" stays visible in the
// text, so the caller must pass as many as the message holds.
QString Text(const TSL& text, std::initializer_list<int> values)
{
    // fromStdString reads the bytes as UTF-8, so the accented French texts come out right only
    // while this source is stored in that encoding.
    QString s = QString::fromStdString(SLInterface(text));
    for (int v : values) {
        const qsizetype at = s.indexOf(QStringLiteral("%d"));
        // Searching from the start again is enough: a filled-in number consists of digits and
        // perhaps a minus sign, and can't be mistaken for a placeholder.
        if (at < 0)
            break;
        // The 2 is the length of "%d"; the inserted number may be longer or shorter.
        s.replace(at, 2, QString::number(v));
    }
    return s;
}

}  // namespace kvtable
