#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

// Collects what Qt's message functions print while it lives (one at a time). Messages may come from
// any thread: replies are read on the decoder's.
class CapturedMessages {
 public:
  CapturedMessages() {
    current() = this;
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      std::lock_guard lock(mutex());
      if (current()) current()->texts.append(text);
    });
  }
  ~CapturedMessages() {
    qInstallMessageHandler(previous_);
    std::lock_guard lock(mutex());
    current() = nullptr;
  }
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;

  bool contains(const QString& part) const {
    std::lock_guard lock(mutex());
    for (const QString& text : texts) {
      if (text.contains(part)) return true;
    }
    return false;
  }

  QStringList texts;

 private:
  static std::mutex& mutex() {
    static std::mutex shared;
    return shared;
  }
  static CapturedMessages*& current() {
    static CapturedMessages* instance = nullptr;
    return instance;
  }
  QtMessageHandler previous_ = nullptr;
};
