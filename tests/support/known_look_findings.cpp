#include "support/known_look_findings.h"

namespace {

using Kind = LookFinding::Kind;

}  // namespace

const std::vector<KnownLookFinding>& knownLookFindings() {
  static const std::vector<KnownLookFinding> known = {
      // ---- Colours of the design itself, not mended here: reported for a decision ----
      // Light: the set-up page's subtitle, the red JAMB score and the orange-to-blue gradient of
      // the question badge and the explanation title.
      {Kind::lowContrast, "QLabel", "", "Select 3 other subjects of your choice and your preferred te"},
      {Kind::lowContrast, "QLabel", "jambScore"},
      {Kind::lowContrast, "GradientText", "questionBadgeText"},
      {Kind::lowContrast, "GradientText", "GradientText"},
      // Dark: muted grey text, the sidebar's section titles, red text and glyphs on the dark
      // surfaces, the option letters, the green countdown.
      {Kind::lowContrast, "QLabel", "subtitle"},
      {Kind::lowContrast, "QLabel", "date", "12 Mar 2025"},
      {Kind::lowContrast, "QLabel", "", "Test"},
      {Kind::lowContrast, "QLabel", "", "Study"},
      {Kind::lowContrast, "QLabel", "", "More"},
      {Kind::lowContrast, "QToolButton", "removeSubject", "⊗"},
      {Kind::lowContrast, "QLabel", "", "Previous"},
      {Kind::lowContrast, "QLabel", "", "Next"},
      {Kind::lowContrast, "QLabel", "", "‹"},
      {Kind::lowContrast, "QLabel", "", "›"},
      {Kind::lowContrast, "KitButton", "complainButton", "Complain"},
      {Kind::lowContrast, "QLabel", "price"},
      {Kind::lowContrast, "QLabel", "", "A"},
      {Kind::lowContrast, "QLabel", "", "B"},
      {Kind::lowContrast, "QLabel", "", "C"},
      {Kind::lowContrast, "QLabel", "", "D"},
      {Kind::lowContrast, "ExamCountdown", "examCountdown"},
      // The splash screen's white title on the orange middle of its brand gradient (large bold
      // text, at about 3.4 : 1, once the splash has faded in).
      {Kind::lowContrast, "QLabel", "", "Kelvora"},
      // The text area's label keeps its light-look colour in the dark look, where it vanishes.
      {Kind::lowContrast, "QLabel", "fieldLabel", "Message"},
  };
  return known;
}
