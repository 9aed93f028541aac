// Pictures of the type choices of the item dialogs, drawn as small line pictograms.
#pragma once

#include <QPixmap>

// Member connection 1..4 (hinges at the begin and the end).
QPixmap OswMemberTypePicture(int type);
// Support kind 1..4: roller ux = 0, roller uy = 0, hinge, clamp.
QPixmap OswSupportTypePicture(int type);
// Prescribed displacement direction 1..3 (ux, uy, phi-z); yUp draws y and phi-z for an upward y axis.
QPixmap OswPrescDispTypePicture(int type, bool yUp);
// Node load direction 1..3 (Fx, Fy, Tz); yUp as above.
QPixmap OswNodeLoadTypePicture(int type, bool yUp);
// Member load kind 1..11 on a sloped member.
QPixmap OswMemberLoadTypePicture(int kind);
