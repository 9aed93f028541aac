// Member math of the stiffness method: element stiffness in global axes, equivalent nodal
// loads of the member-load kinds and member end forces from node displacements.
#pragma once

// Six member-end values in local axes: N along local x, D along local y, T moment (ccw),
// 1 at the start node, 2 at the end node.
struct TMemberEnd6 {
    double N1 = 0, N2 = 0, D1 = 0, D2 = 0, T1 = 0, T2 = 0;
};

// Member connection codes.
enum TMemberConnection { mcRigid = 1, mcHingeStart = 2, mcHingeEnd = 3, mcHingeBoth = 4 };

// Equivalent nodal loads (local axes, acting on the nodes in the direction of the load) of one
// member load: kind 1..11, places a, b as fractions, values P at a and Q at b. dX, dY: end node
// minus start node (m), L > 0 and, for kinds 6..11, b > a are the caller's to ensure.
// A kind outside 1..11 gives zeros.
TMemberEnd6 MemberLoadPrimaryForces(int kind, double a, double P, double b, double Q, int memberType,
                                    double dX, double dY);

// Element stiffness in global axes, dof order x, y, rotation at the start then at the end.
// E kN/m2, A m2, I m4; member type 4 carries normal force only.
void MemberStiffness(int memberType, double dX, double dY, double E, double A, double I, double k[6][6]);

// Member end forces in local axes (without the primary forces) from the node displacements
// (ux, uy, rotation) of the start (us) and the end node (ue).
TMemberEnd6 MemberEndForces(int memberType, double dX, double dY, double E, double A, double I, const double us[3],
                            const double ue[3]);
