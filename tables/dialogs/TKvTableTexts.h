// The five-language texts of the generic table dialog (slot 0 Dutch, 1 English, 2 German,
// 3 French, 4 the fifth language), shown in the slot of InterfaceLanguageIndex.
#pragma once

#include "library/base/KvStrings.h"

#include <QString>

#include <initializer_list>

namespace kvtable {

extern const TSL tslHintCut;
extern const TSL tslHintCopy;
extern const TSL tslHintCopyWithHeaders;
extern const TSL tslHintPaste;
extern const TSL tslHintInsertRow;
extern const TSL tslHintDeleteRow;
extern const TSL tslHintAddRow;
extern const TSL tslHintFill;
extern const TSL tslCannotDeleteRow;
extern const TSL tslEmptyCells;
extern const TSL tslNotStrictlyIncreasing;
extern const TSL tslNotStrictlyDecreasing;
extern const TSL tslNotIncreasing;
extern const TSL tslNotDecreasing;
extern const TSL tslEmptyName;
extern const TSL tslDuplicateName;

// The text in the interface slot with its "%d" placeholders filled in order.
QString Text(const TSL& text, std::initializer_list<int> values = {});

}  // namespace kvtable
