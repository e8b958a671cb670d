/*
 * Produces the menu pictures as SVG source text held in strings, without drawing anything itself.
 * Each public function hands its shapes to a shared helper, which wraps them in an svg element and
 * fills in the colour twice, giving a normal and a highlighted copy of the same drawing. Nothing
 * is cached, so each call builds both strings again.
 */
#include "core/common/widgets/sidebars/sidebar_icons.h"

#include "core/theme/app_theme.h"

namespace {

// One drawing in both colours: `body` strokes with {c}.
VectorPair pair(const char* body, int width = 20, int height = 20) {
  // Each arg call replaces both places of its number, so the viewBox matches the size and one
  // drawing unit is one pixel: 25 by 24 gives viewBox="0 0 25 24".
  const QString open = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2" )"
                                      R"(viewBox="0 0 %1 %2" fill="none">)")
                           .arg(width)
                           .arg(height);
  // Read as Latin-1, so the drawings must keep to that character set.
  const QString drawing = QString::fromLatin1(body);
  auto paint = [&](const QColor& colour) {
    // replace edits its string in place, so it works on a copy and the second colour still finds
    // its {c} marks. name() gives #rrggbb, without alpha.
    return open + QString(drawing).replace(QStringLiteral("{c}"), colour.name()) + QStringLiteral("</svg>");
  };
  // The entries' grey and brand red, the same in both looks.
  const ThemeData& colours = AppTheme::colours(false);
  // The order matters: the normal picture comes first, the highlighted one second.
  return VectorPair{paint(colours.hint()), paint(colours.primary())};
}

}  // namespace

namespace sidebarIcons {

// A checklist: the landing page of every simulator.
VectorPair tests() {
  return pair(R"(<rect x="3.5" y="2.5" width="13" height="15" rx="2" stroke="{c}" stroke-width="1.5"/>)"
              R"(<path d="M6.5 7l1.2 1.2L10 6M6.5 12l1.2 1.2L10 11M12 7.2h2M12 12.2h2" stroke="{c}" )"
              R"(stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)");
}

VectorPair home() {
  // The outline reaches 21.5 both ways, so the default 20 by 20 box would cut it off.
  return pair(R"(<path d="M3.5 10.5 12.5 3l9 7.5V20a1.5 1.5 0 0 1-1.5 1.5h-4.5v-6h-6v6H5A1.5 1.5 0 0 1 3.5 20z" )"
              R"(stroke="{c}" stroke-width="1.6" stroke-linejoin="round"/>)",
              25, 24);
}
VectorPair chat() {
  // The space ending the first piece keeps two arc numbers apart once the pieces are joined.
  return pair(R"(<path d="M4 5.5A2.5 2.5 0 0 1 6.5 3h12A2.5 2.5 0 0 1 21 5.5v9a2.5 2.5 0 0 1-2.5 2.5H10l-5 4v-4.3A2.5 )"
              R"(2.5 0 0 1 4 14.5z" stroke="{c}" stroke-width="1.6" stroke-linejoin="round"/>)"
              R"(<path d="M8.5 9h8M8.5 12.5h5" stroke="{c}" stroke-width="1.6" stroke-linecap="round"/>)",
              25, 24);
}
VectorPair pastQuestions() {
  return pair(R"(<rect x="3.5" y="2.5" width="13" height="15" rx="2" stroke="{c}" stroke-width="1.4"/>)"
              R"(<path d="M7 7h6M7 10h6M7 13h3.5" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>)");
}
VectorPair novels() {
  return pair(R"(<path d="M10 5.5C8.5 4 6 3.5 3 3.8v11.5c3-.3 5.5.2 7 1.7 1.5-1.5 4-2 7-1.7V3.8c-3-.3-5.5.2-7 1.7z" )"
              R"(stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/><path d="M10 5.5V17" stroke="{c}" )"
              R"(stroke-width="1.4"/>)");
}
VectorPair videoLessons() {
  return pair(R"(<rect x="2.5" y="4.5" width="11" height="11" rx="2" stroke="{c}" stroke-width="1.4"/>)"
              R"(<path d="m13.5 8.5 4-2.5v8l-4-2.5" stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/>)");
}
VectorPair lessonNotes() {
  return pair(R"(<path d="M5 2.5h7l3.5 3.5v11.5H5z" stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/>)"
              R"(<path d="M12 2.5V6h3.5M7.5 10h5M7.5 13h5" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>)");
}
VectorPair brochure() {
  // The fold lines at 7.5 and 12.5 start and end on the outline's corners; move them together.
  return pair(R"(<path d="M2.5 4.5 7.5 3l5 1.5 5-1.5v12.5l-5 1.5-5-1.5-5 1.5z" stroke="{c}" stroke-width="1.4" )"
              R"(stroke-linejoin="round"/><path d="M7.5 3v12.5M12.5 4.5V17" stroke="{c}" stroke-width="1.4"/>)");
}
VectorPair syllabus() {
  // The bullets are filled, not stroked, so their fill needs {c} as well to follow the colour.
  return pair(R"(<path d="M7 5h10M7 10h10M7 15h10" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>)"
              R"(<circle cx="3.5" cy="5" r="1" fill="{c}"/><circle cx="3.5" cy="10" r="1" fill="{c}"/>)"
              R"(<circle cx="3.5" cy="15" r="1" fill="{c}"/>)");
}
VectorPair events() {
  return pair(R"(<rect x="2.5" y="4" width="15" height="13.5" rx="2" stroke="{c}" stroke-width="1.4"/>)"
              R"(<path d="M2.5 8h15M6.5 2.5v3M13.5 2.5v3" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>)");
}
VectorPair news() {
  return pair(R"(<rect x="2.5" y="3.5" width="15" height="13" rx="2" stroke="{c}" stroke-width="1.4"/>)"
              R"(<path d="M5.5 7h5v4h-5zM12.5 7.5h2.5M12.5 10.5h2.5M5.5 13.5h9.5" stroke="{c}" stroke-width="1.4" )"
              R"(stroke-linecap="round"/>)");
}
VectorPair store() {
  return pair(R"(<path d="M3.5 7h13l-1 10.5h-11z" stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/>)"
              R"(<path d="M7 9V5.5a3 3 0 0 1 6 0V9" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>)");
}

}  // namespace sidebarIcons
