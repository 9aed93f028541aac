// Profile keys of the profile library.
#include "tables/libraries/ProfileKey.h"

namespace ostra {

// Builds the fixed-width key of a profile name by sorting its characters into letters, number and
// tail, and turns such a key back into display text. For example "he 200 a" gives "HE", "200" and
// "A", stored as "HE     200A" plus one blank, and shown as "HE 200A".
QString profileEnCode(const QString& name)
{
    QString letters;
    QString digits;
    QString tail;
    int stage = 1;
    for (QChar c : name) {
        if (c == u' ')
            continue;
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        const bool digit = c >= u'0' && c <= u'9';
        if (stage == 1 && digit)
            stage = 2;
        // The stage only moves forward, so digits after the first non-digit behind the number
        // belong to the tail.
        if (stage == 2 && !digit)
            stage = 3;
        if (stage == 1 && letters.size() < 6)
            letters += c;
        else if (stage == 2 && digits.size() < 4)
            digits += c;
        else if (stage == 3 && tail.size() < 2)
            tail += c;
    }
    return (letters.leftJustified(6, u' ') + digits.rightJustified(4, u' ') + tail)
        .leftJustified(kProfileKeyLength, u' ');
}

QString profileDeCode(const QString& key)
{
    const QString k = key.left(kProfileKeyLength);
    QString out;
    for (qsizetype i = 0; i < k.size(); ++i) {
        if (i == 6)
            out += u' ';
        if (k[i] != u' ')
            out += k[i];
    }
    return out;
}

}  // namespace ostra
