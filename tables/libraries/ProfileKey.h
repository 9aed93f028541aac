// Profile keys of the profile library: the 12-character key a name is stored and found under,
// and the display form of a stored key.
#pragma once

#include <QString>

namespace ostra {

constexpr int kProfileKeyLength = 12;

// Letter part (6, blank-padded right), number part (4 digits, right-aligned), tail (2), padded
// to exactly 12 characters. Blanks are skipped; only a to z are upper-cased.
QString profileEnCode(const QString& name);

// The display form of a key: its non-blank characters with one blank before position 7.
// Keeps all 12 key characters (13 with that blank).
QString profileDeCode(const QString& key);

}  // namespace ostra
