// Records, item kinds, capacities and codes of the frame model (the tables of TConstruction).
// Reals in item and result records are 6-byte reals; integers 16-bit; texts are cut by the setters.
#pragma once

#include "model/Real48.h"

#include <cstdint>
#include <string>

// Item kinds.
using TItemKind = int;
constexpr TItemKind ikNode = 1;
constexpr TItemKind ikMember = 2;
constexpr TItemKind ikSection = 3;
constexpr TItemKind ikSupport = 4;
constexpr TItemKind ikPrescDisp = 5;
constexpr TItemKind ikNodeLoad = 6;
constexpr TItemKind ikMemberLoad = 7;
constexpr TItemKind ikLoadCase = 8;
constexpr TItemKind ikLoadCombination = 9;
constexpr int kNumItemKinds = 9;

// Capacities of the item tables.
constexpr int kMaxNodes = 150;
constexpr int kMaxMembers = 250;
constexpr int kMaxSections = 60;
constexpr int kMaxSupports = 60;
constexpr int kMaxPrescDisps = 60;
constexpr int kMaxNodeLoads = 300;
constexpr int kMaxMemberLoads = 300;
constexpr int kMaxLoadCases = 9;
constexpr int kMaxLoadCombinations = 9;

// Load numbers: 1..9 load cases, 10..18 combinations (9 + combination number).
constexpr int kMaxLoadNumbers = 18;
constexpr int kFirstCombinationLoadNum = 10;

// Result table sizes.
constexpr int kNumDisplacements = 3 * kMaxNodes;  // 450 entries per load number
constexpr int kMaxWSnedeRow = 101;               // member sections 0..101
constexpr int kNumWSnedeColumns = 7;              // columns 0..6

// Text lengths (characters).
constexpr int kProfileNameLength = 15;
constexpr int kLongTextLength = 80;
constexpr int kCommentLength = 1000;

// Member connection codes (MEMTYPE).
constexpr int mtFixedBoth = 1;
constexpr int mtHingeStart = 2;
constexpr int mtHingeEnd = 3;
constexpr int mtHingeBoth = 4;

// Member-load kinds (MLDIR): 1..5 concentrated, 6..11 distributed.
constexpr int kFirstDistributedLoadKind = 6;
constexpr int kMaxMemberLoadKind = 11;

struct tNodeType {
    Real48 XCOORD;  // m
    Real48 YCOORD;  // m
    friend bool operator==(const tNodeType&, const tNodeType&) = default;
};

struct tMemberType {
    std::int16_t START = 0;    // start node
    std::int16_t EIND = 0;     // end node
    std::int16_t MEMTYPE = 0;  // connection 1..4
    std::int16_t SECNUM = 0;   // project section; 0 or less: library profile named in Name
    std::string Name;          // library profile name, 15
    friend bool operator==(const tMemberType&, const tMemberType&) = default;
};

struct tProfileType {
    Real48 EMOD;          // kN/m2
    std::string Name;     // 15
    Real48 AXX;           // m2
    Real48 IXX;           // m4
    Real48 WXX;           // m3
    std::string MatName;  // 80
    Real48 SpecificMass;  // kg/m3
    std::int16_t AXIS = 0;
    friend bool operator==(const tProfileType&, const tProfileType&) = default;
};

struct tSupportType {
    std::int16_t SUPNODE = 0;
    std::int16_t SUPTYPE = 0;  // 1..4
    friend bool operator==(const tSupportType&, const tSupportType&) = default;
};

struct tPrescDispType {
    std::int16_t NODENUM = 0;
    std::int16_t DISPDIR = 0;  // 1..3
    Real48 DISPQNT;            // m or rad
    friend bool operator==(const tPrescDispType&, const tPrescDispType&) = default;
};

struct tNodeLoadType {
    std::int16_t LNUM = 0;    // load case 1..9
    std::int16_t JNTNUM = 0;  // node
    std::int16_t JLDIR = 0;   // 1..3
    Real48 JLFORCE;           // kN or kN.m
    friend bool operator==(const tNodeLoadType&, const tNodeLoadType&) = default;
};

// PPLACE/PFORCE and FPLACE/FFORCE name the same fields (place 1, value 1).
struct tMemberLoadType {
    std::int16_t LNUM = 0;    // load case 1..9
    std::int16_t MEMNUM = 0;  // member
    std::int16_t MLDIR = 0;   // kind 1..11
    Real48 FPLACE;            // place 1, fraction of the length
    Real48 FFORCE;            // value 1
    Real48 QPLACE;            // place 2, fraction of the length
    Real48 QFORCE;            // value 2
    Real48& PPLACE() { return FPLACE; }
    Real48& PFORCE() { return FFORCE; }
    const Real48& PPLACE() const { return FPLACE; }
    const Real48& PFORCE() const { return FFORCE; }
    friend bool operator==(const tMemberLoadType&, const tMemberLoadType&) = default;
};

struct tMemberLoadExtraType {
    double FieldWidth = 0.0;  // m
    double FieldLoad = 0.0;   // kN/m2
    bool UsesFieldWidth = false;
    std::string StandardLoadingName;  // 80
    friend bool operator==(const tMemberLoadExtraType&, const tMemberLoadExtraType&) = default;
};

struct tMemberForceType {
    Real48 N1, N2, D1, D2, T1, T2;
};

struct tMaxMType {
    Real48 PMin, TMin, Pmax, Tmax;
};

struct tSupportReactionType {
    Real48 RX, RY, RM;
};

struct TLocalMemberData {
    double dX1 = 0, dY1 = 0, dX2 = 0, dY2 = 0, dDX = 0, dDY = 0, dLength = 0;
};

// Project header. Dates are day numbers counted from 30 December 1899 (fraction = time of day).
struct TProbSpec {
    double dtCreated = 0.0;
    double dtChanged = 0.0;
    std::string sFileName, sProject, sOnderdeel, sUserCreated, sUserChanged, sRevision, sCreatedWithProgram;
    bool bDrawYAxisUp = false;
    bool bDrawNodeNrs = false;
    bool bDrawMemberNrs = false;
    bool bDrawNodeLoads = false;
    bool bDrawMemberLoads = false;
    bool bDrawSupports = false;
    bool bDrawPrescDisps = false;
    bool bDrawMemberOrientation = false;
    std::int32_t nCreatedWithProgamMajorVersion = 0;
    std::int32_t nCreatedWithProgamMinorVersion = 0;
    std::int32_t nFileMajorVersion = 0;
    std::int32_t nFileMinorVersion = 0;
    std::int32_t nDrawMemberIntervals = 0;
    std::int32_t nNumNodes = 0;
    std::int32_t nNumMembers = 0;
    std::int32_t nNumSections = 0;
    std::int32_t nNumSupports = 0;
    std::int32_t nNumPrescDisps = 0;
    std::int32_t nNumLoadCases = 0;
    std::int32_t nNumLoadCombinations = 0;
    std::int32_t nNumNodeLoads = 0;
    std::int32_t nNumMemberLoads = 0;
    std::int32_t nStartPageNr = 0;
    double dDrawDeformFactor = 0.0;
    double dGInputLimitX1 = 0.0, dGInputLimitX2 = 0.0, dGInputLimitY1 = 0.0, dGInputLimitY2 = 0.0;
    double dGInputViewX1 = 0.0, dGInputViewX2 = 0.0, dGInputViewY1 = 0.0, dGInputViewY2 = 0.0;
    double dGridXStep = 0.0, dGridYStep = 0.0;
    double dDefaultMaterialEMod = 0.0;         // kN/m2
    double dDefaultMaterialSpecificMass = 0.0;  // kg/m3
    std::string sDefaultMaterialName;           // 80
    std::string pcComment;                      // 1000
    friend bool operator==(const TProbSpec&, const TProbSpec&) = default;
};
