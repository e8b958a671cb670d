#pragma once

#include <QByteArray>
#include <QObject>
#include <typeinfo>

// The Qt face of every state holder: views connect to changed() and re-read the state.
class StateNotifier : public QObject {
  Q_OBJECT

 public:
  explicit StateNotifier(QObject* parent = nullptr);
  ~StateNotifier() override;

  // Readable name of a state or event type, for console reports.
  static QByteArray typeName(const std::type_info& type);

 signals:
  // Emitted after the holder's state was replaced.
  void changed();
};
