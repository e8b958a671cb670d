#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class Navigation;
class QLabel;
class QPushButton;
class QuestionBloc;

// The sheet that follows QuestionBloc while an exam is prepared. When the exam is ready it closes
// itself and then opens the exam page; when the preparation fails it shows why and offers "Close".
class QuestionLoadingModal : public QWidget {
  Q_OBJECT

 public:
  QuestionLoadingModal(std::shared_ptr<QuestionBloc> bloc, Navigation* router, QWidget* parent = nullptr);

  // Shows the sheet over the window of `context`, not closed by a tap outside it; null when the
  // window has no overlay host.
  static QuestionLoadingModal* open(QWidget* context, std::shared_ptr<QuestionBloc> bloc);

  // The text for the state on show ("Loading..", ..., or the failure's message).
  QString text() const;
  QPushButton* closeButton() const { return close_; }

 private:
  void render();
  void onState();
  void closeSheet();

  std::shared_ptr<QuestionBloc> bloc_;
  QPointer<Navigation> router_;
  QLabel* text_ = nullptr;
  QPushButton* close_ = nullptr;
  bool done_ = false;
};
