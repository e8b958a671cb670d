#pragma once

#include <QString>

#include "core/common/widgets/furniture/html_data.h"

class QResizeEvent;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// What the details pages of a post (an event's, a news post's) build alike: the scrolling column
// under the page's floating controls, the area of one state of the post inside it, the post's text
// at its full height and the promotion slider at the area's end.

// A post's HTML at its full height: the page scrolls, the text does not.
class PostHtmlBody : public HtmlData {
 public:
  PostHtmlBody(const QString& html, const QString& name, QWidget* parent, QString styleRules = {});

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();
};

namespace post_details {

struct Scroll {
  QScrollArea* scroll = nullptr;
  QVBoxLayout* content = nullptr;
};
// The page's scrolling column, named `prefix` + "DetailsScroll" and its content + "DetailsContent";
// an area goes in at the top, over 100 pixels of room at the end so that what floats over the
// page's foot never covers the last lines.
Scroll buildScroll(QWidget* page, const QString& prefix);

struct Area {
  QWidget* area = nullptr;
  QVBoxLayout* column = nullptr;
};
// The area of a loaded post, named `name`: built inside the scroll's content from the start, as
// the feature gate looks for its holder up the tree.
Area buildArea(QScrollArea* scroll, const QString& name);

// Adds the promotion slider to the area's column, while the customisation leaves it on.
void addPromosGate(const Area& area);

}  // namespace post_details
