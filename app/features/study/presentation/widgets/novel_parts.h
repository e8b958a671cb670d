#pragma once

#include <QString>
#include <optional>

#include "core/common/widgets/furniture/html_data.h"

class QWidget;

// A summary's HTML as tall as its text at the width it is given: the page scrolls, never the text.
class FittedHtml : public HtmlData {
  Q_OBJECT

 public:
  explicit FittedHtml(std::optional<QString> html, QWidget* parent = nullptr);
  void setContent(const std::optional<QString>& html);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();
};

// The word "Summary" in the orange-to-blue ramp of highlighted titles.
QWidget* summaryHeading(QWidget* context);
