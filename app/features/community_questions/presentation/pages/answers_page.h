#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/comment/domain/entities/comment.h"
#include "features/comment/domain/entities/thread_key.h"

// The question a page of answers is about, as the card that opens it knows it.
struct AnsweredQuestion {
  QString title;
  // The question's text under its title; empty where the opener has none.
  QString body;
  // Who asked it and when, as the opener shows them; either may be empty.
  QString asker;
  QString posted;

  bool operator==(const AnsweredQuestion&) const = default;
};
Q_DECLARE_METATYPE(AnsweredQuestion)

class AuthBloc;
class CommentBloc;
class CommentBox;
class CommentRateListener;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class StatusListView;

// The answers to one community question: the question itself at the top when its opener knows
// it, its thread of kind "question", oldest first, a page at a time as the list is scrolled to its
// end, read again from its first page after every post or rating, and the composer with the
// pictures attached to the answer being written. Shown in a side sheet from a question card and on
// its route.
class AnswersPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kStripHeight = 100;
  // The question stands above its thread: a long one shows this much, and opened this high.
  static constexpr qsizetype kQuestionCut = 400;
  static constexpr int kQuestionOpenHeight = 220;
  static constexpr QSize kThumbnailSize{100, 70};

  // `id` is the question's id in decimal; `answer` "true" puts the keyboard focus in the composer.
  AnswersPage(QString id, QString answer, std::shared_ptr<CommentBloc> bloc, std::shared_ptr<AuthBloc> auth,
              QWidget* parent = nullptr);
  // Takes the holders provided above `context`, else the registered ones. `question`, when known,
  // stands at the top of the page, so the student sees what is being answered.
  static AnswersPage* create(QString id, QString answer, QWidget* context,
                             std::optional<AnsweredQuestion> question = std::nullopt);

  void setQuestion(const AnsweredQuestion& question);
  // The block of the question at the top; hidden while no question is known.
  QWidget* questionBlock() const { return question_; }
  QLabel* questionTitle() const { return questionTitle_; }

  // The question, none when `id` is not a decimal number (nothing is then asked or posted).
  std::optional<qint64> questionId() const { return questionId_; }
  QLabel* title() const { return title_; }
  StatusListView* thread() const { return thread_; }
  CommentBox* commentBox() const { return box_; }
  QWidget* strip() const { return strip_; }
  QStringList images() const { return images_; }
  bool isPosting() const { return posting_; }

  void addImage(const QString& path);
  void removeImage(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void fetch();
  // The next page of the thread shown.
  void fetchNext();
  void onState();
  void send(const QString& text);
  void rebuildStrip();
  QWidget* buildCard(int index);

  std::optional<qint64> questionId_;
  bool focusComposer_ = false;
  std::shared_ptr<CommentBloc> bloc_;
  std::shared_ptr<AuthBloc> auth_;
  std::optional<ThreadKey> requestKey_;
  QStringList images_;
  bool posting_ = false;
  QList<comments::Comment> rows_;

  QLabel* title_;
  QWidget* question_;
  QLabel* questionTitle_;
  QLabel* questionByline_;
  QLabel* questionBody_;
  StatusListView* thread_;
  QWidget* strip_;
  QScrollArea* stripScroll_;
  QHBoxLayout* stripRow_;
  CommentBox* box_;
  CommentRateListener* rateListener_ = nullptr;
};
