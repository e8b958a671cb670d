#pragma once

// Registers the comment service, its use cases and the three thread holders that every page shares.
void initComments();
