#pragma once
// How the programs' memory is handed back to the system.

namespace bilvano {

// Keeps freed memory in the process for the next use instead of giving it back to the
// system at once. A print run builds every page in large buffers (the page's drawing,
// its compression state) and frees them when the page is written; given back, the heap
// shrank and grew several times a page and the next page got its memory anew from the
// system one page fault at a time, a quarter of a long print run. Up to 64 MB freed are
// kept, and blocks up to 32 MB come from the reusable heap. Called once at the start of
// a program; a no-op where the C library offers no such setting.
void keepFreedMemoryForReuse();

} // namespace bilvano
