#pragma once

// Hands the memory of freed pages back to the system. The C library keeps what a page's widgets
// freed for later use, scattered between live blocks, so a student walking from page to page
// would see the program grow for good although it holds no more than before. Called when the
// router lets pages go; calls in quick succession make one release, off the UI thread.
void releaseFreedMemorySoon();

// The release itself, at once and on the calling thread.
void releaseFreedMemory();
