#pragma once

#include <QtGlobal>

// How many sign-outs this run has seen. A holder reads it before a member call and drops the
// reply when it changed meanwhile: that reply belongs to a member who has since left. UI thread
// only, like the holders that read it.
quint64 signOutCount();

// Counted by sign-out once the stored session is gone, before the holders drop their data.
void countSignOut();
