#pragma once

#include <QtGlobal>
#include <vector>

#include "support/look_check.h"

// The findings of the look check that are known and not mended yet, each naming its widget;
// every other finding fails the test that looks. Mend one, then take it off the list.
const std::vector<KnownLookFinding>& knownLookFindings();

// The findings that are not on the list; all of them when KELVORA_LOOK_ALL is set, to see what
// the list still holds back.
inline std::vector<LookFinding> unknownLookFindings(const std::vector<LookFinding>& findings) {
  if (qEnvironmentVariableIsSet("KELVORA_LOOK_ALL")) return findings;
  return withoutKnown(findings, knownLookFindings());
}
