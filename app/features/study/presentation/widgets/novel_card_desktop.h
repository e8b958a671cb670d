#pragma once

#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/common/widgets/furniture/clamped_label.h"

class KitButton;
class QBoxLayout;
class NetworkImage;
class QGraphicsOpacityEffect;

// One novel of the list: its cover, title, subject and exam labels, and the two buttons. For a
// guest "Past Questions" is drawn faded; the page decides what a press does.
class NovelCardDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kCoverSize{102, 128};
  static constexpr int kCoverRadius = 8;
  // A guest's "Past Questions" is faded, but no further than its white label still reads on the
  // faded red at 4.5 : 1 (0.4 left it at 2.2 : 1).
  static constexpr qreal kGuestOpacity = 0.75;
  static constexpr int kButtonPadding = 12;
  static constexpr int kButtonGap = 8;

  // `examLabel` ("JAMB" or "WAEC") picks the subject label's colours.
  NovelCardDesktop(QString title, QString examLabel, QString image, std::optional<qint64> subjectId,
                   QStringList examTypes, QWidget* parent = nullptr);

  QString title() const { return title_; }
  NetworkImage* cover() const { return cover_; }
  // The subject label ("ENG" or "LIT") and then the exam types, as shown.
  QStringList labels() const;
  KitButton* summaryButton() const { return summary_; }
  KitButton* pastQuestionsButton() const { return pastQuestions_; }
  // "Past Questions" drawn for a member (opaque) or a guest (faded).
  void setSignedIn(bool signedIn);
  qreal pastQuestionsOpacity() const;
  // Whether the card is too narrow for the buttons side by side.
  bool buttonsStacked() const;

 signals:
  void summaryRequested();
  void pastQuestionsRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString title_;
  NetworkImage* cover_;
  QList<QLabel*> labels_;
  KitButton* summary_;
  KitButton* pastQuestions_;
  QBoxLayout* buttons_;
  QGraphicsOpacityEffect* fade_;
};

// The key the cover's move from a card into the summary's header goes by.
QString novelImageTag(const QString& title);
