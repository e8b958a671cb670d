/*
 * Builds the console line for a failed detached task from an owner label and the error text.
 */
#include "core/state/start_detached.h"

#include <QMetaObject>
#include <QtGlobal>

namespace detached_detail {

QByteArray ownerName(const QObject* owner) {
  if (!owner) return QByteArrayLiteral("(no owner)");
  QByteArray name = owner->metaObject()->className();
  if (!owner->objectName().isEmpty()) name += " \"" + owner->objectName().toUtf8() + '"';
  return name;
}

// A null error stands for an exception not derived from std::exception.
void reportEscaped(const QByteArray& owner, const QString& what, const char* error) {
  qWarning("%s: %s failed: %s", owner.constData(), qUtf8Printable(what), error ? error : "unknown exception");
}

}  // namespace detached_detail
