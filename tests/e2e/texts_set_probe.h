#pragma once

// Notes every text a label or button is given and every tooltip a widget is given while it lives,
// so that a road sees a text that was set whole and cut right after (the widget then holds only
// the cut text, but laid it out or measured it whole meanwhile).
//
// Labels' and buttons' texts are met where they enter Qt: this test program defines
// QLabel::setText, QAbstractButton::setText and the constructors that take a text, notes the text
// and hands it on to Qt's own (looked up past this program). The application, loaded as a library,
// calls them through the program's symbols. Tooltips are met by their change event.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

class TextsSetProbe : public QObject {
 public:
  // Notes the texts shown past `bound` characters (markup not counted) from now until it goes.
  explicit TextsSetProbe(qsizetype bound);
  ~TextsSetProbe() override;

  // One line per text past the bound: the widget's class, its place now (a label is often given
  // its text before it has one) and the text's length.
  QStringList found() const;
  void clear();

  // Called by the definitions in texts_set_probe.cpp.
  static void noteText(QWidget* widget, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void note(QWidget* widget, const QString& kind, qsizetype size);

  struct Given {
    QPointer<QWidget> widget;
    QString className;
    QString kind;
    qsizetype size = 0;
  };

  qsizetype bound_;
  QList<Given> found_;
};
