#pragma once

// The source and build folders of this build. They are defined in one source file generated at
// configure time rather than in compile flags, so that only that file differs between two clones
// and the compiler cache serves every other test file.

// The repository's root folder, e.g. for the demo data under tools/.
const char* sourceFolder();
// The build folder: data/app.so, screenshots/.
const char* buildFolder();
