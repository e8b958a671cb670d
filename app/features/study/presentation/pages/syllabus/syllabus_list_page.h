#pragma once

#include <QWidget>

class AppTextField;
class CollapsingHeaderPage;
class QVBoxLayout;

// The subjects of the application's table, searchable by title; a row opens the subject's
// syllabus for the page's examination. Opening the page also refreshes the stored subjects,
// which carry the syllabuses read offline.
class SyllabusListPage : public QWidget {
  Q_OBJECT

 public:
  SyllabusListPage(QString title, QString subtitle, QString examType, QColor badge, QWidget* parent);

  AppTextField* searchField() const { return search_; }
  CollapsingHeaderPage* headerPage() const { return page_; }
  QStringList rowTitles() const;
  QString examType() const { return examType_; }

 private:
  void fill(const QString& text);

  QString examType_;
  CollapsingHeaderPage* page_;
  AppTextField* search_;
  QVBoxLayout* rows_;
};

// The JAMB syllabuses.
class JambSyllabusPage : public SyllabusListPage {
  Q_OBJECT

 public:
  explicit JambSyllabusPage(QWidget* parent = nullptr);
};

// The WAEC syllabuses.
class WaecSyllabusPage : public SyllabusListPage {
  Q_OBJECT

 public:
  explicit WaecSyllabusPage(QWidget* parent = nullptr);
};
