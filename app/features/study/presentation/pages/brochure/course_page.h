#pragma once

#include <QWidget>
#include <optional>

#include "features/study/domain/entities/brochure.h"

class QVBoxLayout;

// The courses of one faculty of the loaded brochure, read once when the page opens; each row
// opens the course's page. A faculty the brochure does not hold gives an empty list.
class CoursePage : public QWidget {
  Q_OBJECT

 public:
  CoursePage(QString id, QString categorySlug, QWidget* parent = nullptr);

  QString heading() const;
  QStringList rowTitles() const;

 private:
  QString id_;
  QString categorySlug_;
  std::optional<CategoryFaculty> faculty_;
  class QLabel* heading_;
  QVBoxLayout* rows_;
};
