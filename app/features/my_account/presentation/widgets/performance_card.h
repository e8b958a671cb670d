#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "features/test/domain/entities/exam_log_entity.h"

class Navigation;
class Button;
class ExamSubmitterCubit;
class QLabel;

// One finished exam as a row of the exam history and of a member's recent exams: subjects, type
// and date, the score, the percentage and the time taken, the system user and the send button.
class PerformanceCard : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    int number = 0;
    QStringList subjects;
    QString type;  // "JAMB" shows the score
    QString scoreText;
    std::optional<QColor> scoreColour;
    QString subtitle;
    QString date;
    int percentage = 0;
    qint64 examId = 0;                // 0: the card opens nothing
    std::optional<QString> userName;  // first and last name; none: no name line
    bool showSend = false;
    bool sent = false;

    bool operator==(const Params&) const = default;
  };

  // The exam being sent, as the page that owns the send knows it.
  using SendingId = std::function<qint64()>;

  // `submitter` drives the send button (needed only when it shows).
  PerformanceCard(Params params, std::shared_ptr<ExamSubmitterCubit> submitter = nullptr, SendingId sendingId = {},
                  QWidget* parent = nullptr);

  // The router a tap pushes the result page on (unset: the router of the card).
  void setRouter(Navigation* router) { router_ = router; }

  const Params& params() const { return params_; }
  Button* sendButton() const { return send_; }   // null when not shown
  QLabel* scoreLabel() const { return score_; }  // null unless the type is "JAMB"
  QLabel* userLabel() const { return user_; }    // null without a system user

 signals:
  void sendRequested(qint64 examId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refreshSend();

  Params params_;
  std::shared_ptr<ExamSubmitterCubit> submitter_;
  SendingId sendingId_;
  QPointer<Navigation> router_;
  QPointer<Button> send_;
  QLabel* sendIcon_ = nullptr;
  QLabel* score_ = nullptr;
  QLabel* user_ = nullptr;
};

// Where a history card is shown: the student's own history or a system user's sheet.
enum class HistoryCardKind { ownHistory, systemUser };

// The card of the exam log at `index` of a history list.
PerformanceCard::Params historyCardParams(const ExamLogEntity& log, int index, HistoryCardKind kind);
