// Mirror tools of the frame, the per-member diagram switch and the member analysis lines.
#pragma once

class TConstruction;

// Mirror the frame with its loads in x (x becomes -x) or in y; both mark the project changed.
void CToolsReverseX(TConstruction& model);
void CToolsReverseY(TConstruction& model);

// A standard loading's value as it acts in the project. The libraries hold loads as they act in a
// frame drawn with its y axis up (a floor load is negative); in a project that draws its y axis
// down the same picture is the frame mirrored in y, so the value turns where the mirror turns it.
double StandardLoadingValueInProject(const TConstruction& model, int kind, double value);

// Per-member diagram flags (gabDrawMemberDiagram) for members 1..member count.
void CSetDrawMemberDiagram(TConstruction& model, int member, bool flag);
bool CGetDrawMemberDiagram(TConstruction& model, int member);
bool AllMembersSelectedForDiagramDrawing(TConstruction& model);

// Fills sInfoLine1, sInfoLine2 and the member-section table for the current member and the
// load number; numSections becomes the number of table rows (N + 1), 0 after a failed lookup.
// Does nothing while the project is not calculated.
void CalcMemberAnalysis(TConstruction& model, int loadNum, int& numSections);
