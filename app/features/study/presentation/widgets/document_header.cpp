/*
 * Builds a collapsing header around a page heading whose document icon is an inline SVG, stroked
 * in the theme's colour. Neither widget is given a parent here, so the caller has to place the
 * returned header in its own widget tree.
 */
#include "features/study/presentation/widgets/document_header.h"

#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_header.h"

namespace {

// Only the stroke varies: name() writes it as #rrggbb, which leaves out any alpha, and that text
// takes the place of %1.
QByteArray documentIcon(const QColor& stroke) {
  return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20" fill="none">)"
                        R"(<path d="M5 2h7l4 4v12H5z M12 2v4h4 M8 10h5 M8 13h5" stroke="%1" stroke-width="1.5"/>)"
                        R"(</svg>)")
      .arg(stroke.name())
      .toUtf8();
}

}  // namespace

CollapsingHeader* documentHeader(const QWidget* context, const QString& title, const QString& subtitle,
                                 const QColor& badge) {
  const ThemeData& theme = kitTheme(context);
  // Zero extents: the header opens as far as its heading asks and folds away as the page scrolls.
  auto* header = new CollapsingHeader(0, 0);
  auto* heading = new PageHeader(title, subtitle, documentIcon(theme.roles.onColour), false, badge);
  heading->setContentsMargins(24, 16, 24, 8);
  header->setFlexible(heading);
  return header;
}
