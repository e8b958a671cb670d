#pragma once

// Findings of the look check on pages not mended yet, each named: the check still measures them,
// and the screenshot tests pass over them until their page is mended and its entry goes. The list
// is meant to shrink; a new page's findings are mended, not added here.

#include <span>

#include "support/look_check.h"

struct KnownLookFinding {
  const char* name;        // what the student sees there
  const char* shot;        // the start of the screenshot's name it is kept for; empty for any
  LookFinding::Kind kind;  // the kind of finding
  const char* widget;      // the widget's object name; its class name when it has none; empty for any
  const char* text;        // the start of its text; empty for any
};

std::span<const KnownLookFinding> knownLookFindings();

// Whether `finding`, in the screenshot named `shot` (empty: a check outside any screenshot), is
// one of the list's.
bool isKnownLookFinding(const LookFinding& finding, const QString& shot = {});
