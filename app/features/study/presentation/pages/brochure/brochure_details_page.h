#pragma once

#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

class BrochureCubit;
class HtmlData;
class NoteStatusView;
class QGraphicsOpacityEffect;
class QLabel;

// One course's brochure page: a spinner while it loads, the offline view or the message after a
// failure, else a note that the page is kept for offline reading above its HTML. The note fades
// away a while after a non-empty page arrives.
class BrochureDetailsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kNoteTime{10000};
  static constexpr int kFadeMs = 500;

  BrochureDetailsPage(QString id, QString categorySlug, QString courseId, QWidget* parent = nullptr,
                      std::chrono::milliseconds noteTime = kNoteTime);

  NoteStatusView* statusView() const { return status_; }
  HtmlData* html() const { return html_; }
  // Whether the offline note is meant to show (its fade may still run).
  bool noteShown() const { return noteShown_; }
  QLabel* note() const { return note_; }

 private:
  void getDetails();
  void render();
  void hideNote();

  QString id_;
  QString categorySlug_;
  QString courseId_;
  std::chrono::milliseconds noteTime_;
  std::shared_ptr<BrochureCubit> cubit_;
  NoteStatusView* status_;
  QWidget* noteBox_;
  QLabel* note_;
  QGraphicsOpacityEffect* noteOpacity_;
  HtmlData* html_;
  bool noteShown_ = true;
  std::optional<QString> shownData_;
};
