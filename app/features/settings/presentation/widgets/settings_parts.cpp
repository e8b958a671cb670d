/*
 * Builds the shared pieces of the settings pages: a heading that restyles itself, a scrolling
 * column, and a content block that can be replaced. A page calls scrollingColumn once and hands
 * the returned column to freshContent on each rebuild, keeping the same QPointer between calls so
 * that the previous block can be found and dropped.
 */
#include "features/settings/presentation/widgets/settings_parts.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"

QLabel* settingsHeading(const QString& text, QWidget* parent, int pixelSize) {
  auto* heading = new QLabel(text, parent);
  heading->setObjectName(QStringLiteral("settingsHeading"));
  heading->setWordWrap(true);
  // The colour is read inside the callback, so each run takes it from the current look.
  kitFollowLook(heading, [heading, pixelSize] {
    heading->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:700;color:%2;")
                               .arg(pixelSize)
                               .arg(kitCss(kitTheme(heading).roles.titleInk)));
  });
  return heading;
}

QVBoxLayout* scrollingColumn(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 24, 24, 24);
  scroll->setWidget(body);
  // setWidget turns the body's own fill on; the rows stand on the page.
  body->setAutoFillBackground(false);
  outer->addWidget(scroll);
  return column;
}

QVBoxLayout* freshContent(QVBoxLayout* column, QPointer<QWidget>& content, const QString& name, int maxWidth) {
  // The QPointer is null on the first build, and also if the old block was deleted elsewhere.
  if (content) {
    column->removeWidget(content);
    content->hide();
    // Deletion waits for the event loop, because a rebuild may start from a signal of a widget
    // inside this block; hiding it first keeps it from showing meanwhile.
    content->deleteLater();
  }
  auto* fresh = new QWidget(column->parentWidget());
  fresh->setObjectName(name);
  fresh->setMaximumWidth(maxWidth);
  content = fresh;
  auto* layout = new QVBoxLayout(fresh);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  column->addWidget(fresh, 0, Qt::AlignTop);
  return layout;
}
