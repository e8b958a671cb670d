#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what Qt's message functions print while it lives (one at a time, UI thread).
class CapturedMessages {
 public:
  CapturedMessages() {
    current() = this;
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      if (current()) current()->texts.append(text);
    });
  }
  ~CapturedMessages() {
    qInstallMessageHandler(previous_);
    current() = nullptr;
  }
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;

  bool contains(const QString& part) const {
    for (const QString& text : texts) {
      if (text.contains(part)) return true;
    }
    return false;
  }

  QStringList texts;

 private:
  static CapturedMessages*& current() {
    static CapturedMessages* instance = nullptr;
    return instance;
  }
  QtMessageHandler previous_ = nullptr;
};
