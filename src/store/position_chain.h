#pragma once
// Line items: chains of 36-byte position records in "\Positionen.ARD" (and parts lists
// in "\StListe.ARD"), each naming the next, -1 ending the chain.
#include <cstdint>

#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// A free position record: article -1, quantity 1, unit price 0, discount 0, next -1.
Record freePosition();

// Frees every position of the chain starting at `first`: each is rewritten in place as a
// free record after its next link was taken. `searchStart` (where the search for free
// positions begins) is lowered to the smallest record freed. A chain that leaves the
// file or runs in a circle (a damaged file) ends there. Throws Failure.
void freeChain(RecordFile& positions, double first, double& searchStart);

} // namespace bilvano
