// The list selection (the flag arrays gabListKindSelected, gabListLoadingSelected and
// gabListMemberSelected) derived from the project's print list and turned back into one.
#pragma once

class TConstruction;
class TPrintList;

// Sets the three flag arrays from the project's print list; all false when it is empty.
void ListSelectionsStore(const TConstruction& construction);
// The same from any print list (the print selection's default list, before it is taken).
void ListSelectionsStore(const TPrintList& list);
// The same for the program's project (gpConstruction); all flags false when there is none.
void ListSelectionsStore();

// Replaces the project's print list by the lists the flags select, for the project's current
// numbers of load cases, combinations and members. Does not mark the project changed.
void ListSelectionsUpdate(TConstruction& construction);
// The same for the program's project (gpConstruction); nothing when there is none.
void ListSelectionsUpdate();

// True when the print list holds a result list (psMemForcesLocal .. psMemOverview).
bool ListResultsRequired(const TConstruction& construction);
// The same for the program's project (gpConstruction); false when there is none.
bool ListResultsRequired();
