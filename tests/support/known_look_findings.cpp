#include "support/known_look_findings.h"

#include <algorithm>
#include <array>

namespace {

using Kind = LookFinding::Kind;

// Most entries are the home page's: widgets built in the light look that keep its inks when the student
// switches to the dark look while the page is shown.
constexpr auto kKnown = std::to_array<KnownLookFinding>({
    {"Home page switched to the dark look: the sidebar's entries keep the light look's grey", "home-e2e-",
     Kind::lowContrast, "QLabel", ""},
    {"Home page switched to the dark look: the section titles (\"Quick Links\") keep their black", "home-e2e-",
     Kind::lowContrast, "homeSectionTitle", ""},
    {"Home page switched to the dark look: a section's \"Edit\" action keeps its dark ink", "home-e2e-",
     Kind::lowContrast, "homeSectionAction", ""},
    {"Home page switched to the dark look: the news cards' categories keep the light look's grey", "home-e2e-",
     Kind::lowContrast, "newsCardCategory", ""},
    {"Home page switched to the dark look: the news cards' dates keep the light look's grey", "home-e2e-",
     Kind::lowContrast, "newsCardDate", ""},
    {"Home page switched to the dark look: the news cards' comment counts keep the light look's grey", "home-e2e-",
     Kind::lowContrast, "newsCardComments", ""},
    {"Home page switched to the dark look: the events' dates keep the light look's dark orange gradient", "home-e2e-",
     Kind::lowContrast, "eventDate", ""},
    {"Home page switched to the dark look: the material cards' prices keep their black", "home-e2e-", Kind::lowContrast,
     "materialCardPrice", ""},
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
