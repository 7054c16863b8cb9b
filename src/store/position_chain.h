#pragma once
// Line items: chains of 36-byte position records in "\Positionen.ARD" (and parts lists
// in "\StListe.ARD"), each naming the next, -1 ending the chain.
//
// Every walk here stops where a damaged file would lead it astray: at a link that is not
// a whole record number inside the file, and at a record it has visited before (a chain
// running in a circle), so no walk hangs and no read goes past the end.
#include <cstdint>
#include <vector>

#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// A free position record: article -1, quantity 1, unit price 0, discount 0, next -1.
Record freePosition();

// The record numbers of the chain starting at `first`, in chain order. Throws Failure.
std::vector<std::int64_t> chainPositions(const RecordFile& positions, double first);

// Frees every position of the chain starting at `first`: each is rewritten in place as a
// free record after its next link was taken. `searchStart` (where the search for free
// positions begins) is lowered to the smallest record freed. Throws Failure.
void freeChain(RecordFile& positions, double first, double& searchStart);

// Where a new position goes: with `reuseFree`, the first free record (article -1) from
// `searchStart` on (clamped into the file), which `searchStart` then names; otherwise,
// or when none is free, the record count (an append).
std::int64_t findFreePosition(const RecordFile& positions, bool reuseFree, double& searchStart);

// Writes `item` as the last position of the chain whose head is `first`: at a free
// record (as findFreePosition), its next -1, linked behind the chain's last position, or
// made the head when the chain is empty. Returns the record written. Throws Failure.
std::int64_t appendToChain(RecordFile& positions, double& first, Record item, bool reuseFree, double& searchStart);

// The same at a record chosen before (`at`: a free record or the record count).
void appendToChainAt(RecordFile& positions, double& first, std::int64_t at, Record item);

// Takes position `at` out of the chain whose head is `first` (the head or the position
// before it takes its next) and frees its record, lowering `searchStart` to it. Nothing
// when `at` is not in the chain. Throws Failure.
void removeFromChain(RecordFile& positions, double& first, std::int64_t at, double& searchStart);

// Copies the chain starting at `first` to the end of the file, in chain order, the copies
// linked to each other; returns the head of the copy (-1 for an empty chain). Throws
// Failure.
double copyChainToEnd(RecordFile& positions, double first);

// True when some position of the file names `article` (free records name -1).
bool anyPositionNames(const RecordFile& positions, std::int64_t article);

} // namespace bilvano
