#include "support/known_look_findings.h"

#include <algorithm>
#include <array>

namespace {

using Kind = LookFinding::Kind;

// What the look check finds in a picture on purpose, each with why it stands.
constexpr auto kKnown = std::to_array<KnownLookFinding>({
    {"The account menu opened from the avatar floats over the page's right pane until the student closes it "
     "(the avatar again, or a tap beside it): the pane's \"View All\" actions are under it meanwhile",
     "student-day-settings-account-menu", Kind::covered, "homeSectionAction", "View All"},
    {"The kit gallery's scrolling pill tab bar: its last tab in view cut at the strip's edge, as any tab row "
     "wider than its room shows it (no fade or arrow says that more tabs follow)",
     "", Kind::cutText, "pillTab", "Physics"},
});

}  // namespace

std::span<const KnownLookFinding> knownLookFindings() { return kKnown; }

bool isKnownLookFinding(const LookFinding& finding, const QString& shot) {
  const auto matches = [&finding, &shot](const KnownLookFinding& known) {
    if (known.kind != finding.kind) return false;
    const QString kept = QString::fromUtf8(known.shot);
    if (!kept.isEmpty() && !shot.startsWith(kept)) return false;
    // A named widget is known by its name; only a nameless one by its class.
    const QString widget = QString::fromUtf8(known.widget);
    const QString seen = finding.objectName.isEmpty() ? finding.widgetClass : finding.objectName;
    if (!widget.isEmpty() && widget != seen) return false;
    // A finding without text (a painted view) has a null text, which starts with no empty one.
    const QString text = QString::fromUtf8(known.text);
    return text.isEmpty() || finding.text.startsWith(text);
  };
  const std::span<const KnownLookFinding> known = knownLookFindings();
  return std::any_of(known.begin(), known.end(), matches);
}
