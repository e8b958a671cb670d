/*
 * A plain unsynchronized counter in process memory, back at zero each run.
 */
#include "core/state/sign_out_count.h"

namespace {

quint64 signOuts = 0;

}  // namespace

quint64 signOutCount() { return signOuts; }

void countSignOut() { ++signOuts; }
