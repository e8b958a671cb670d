#pragma once

// Hands the memory of freed pages back to the system. The C library keeps what a page's widgets
// freed for later use, scattered between live blocks, so a student walking from page to page
// would see the program grow for good although it holds no more than before. Called when the
// router lets pages go; calls in quick succession make one release, off the UI thread.
void releaseFreedMemorySoon();

// The release itself, at once and on the calling thread.
void releaseFreedMemory();

// Has the C library merge a freed block with its free neighbours as it is freed. Its default keeps
// small freed blocks aside unmerged and merges them all at once at a later, larger request: after
// a bulk write of the question bank that is millions of blocks, one pause of about half a second on
// the database's worker. Process-wide and idempotent; called before the database's worker starts.
void mergeFreedBlocksAtOnce();
