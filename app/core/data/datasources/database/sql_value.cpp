/*
 * Encodes text to UTF-8 on the way in and converts a stored value of any kind to an integer, a
 * real or a text on request; NULL reads as zero or a null string.
 */
#include "core/data/datasources/database/sql_value.h"

#include <QStringEncoder>
#include <cmath>

SqlValue::SqlValue(const QString& value) {
  // Encoded straight into the stored string: one allocation, no intermediate copy.
  std::string utf8;
  // Three bytes per UTF-16 unit are enough: a surrogate pair takes four bytes for its two units.
  // The lambda returns the length really written, and the string is cut to it.
  utf8.resize_and_overwrite(static_cast<std::size_t>(value.size()) * 3, [&value](char* out, std::size_t) {
    QStringEncoder encoder(QStringEncoder::Utf8);
    return static_cast<std::size_t>(encoder.appendToBuffer(out, value) - out);
  });
  value_ = std::move(utf8);
}

qint64 SqlValue::toInteger() const {
  switch (kind()) {
    case Kind::null: return 0;
    case Kind::integer: return std::get<qint64>(value_);
    // Drops the fraction toward zero, so -2.7 reads as -2.
    case Kind::real: return static_cast<qint64>(std::trunc(std::get<double>(value_)));
    case Kind::text: return QByteArray::fromStdString(std::get<std::string>(value_)).trimmed().toLongLong();
  }
  return 0;
}

double SqlValue::toReal() const {
  switch (kind()) {
    case Kind::null: return 0;
    case Kind::integer: return static_cast<double>(std::get<qint64>(value_));
    case Kind::real: return std::get<double>(value_);
    case Kind::text: return QByteArray::fromStdString(std::get<std::string>(value_)).trimmed().toDouble();
  }
  return 0;
}

QString SqlValue::toText() const {
  switch (kind()) {
    case Kind::null: return {};
    case Kind::integer: return QString::number(std::get<qint64>(value_));
    // Seventeen significant digits let a double be read back unchanged; 0.1 becomes
    // 0.10000000000000001.
    case Kind::real: return QString::number(std::get<double>(value_), 'g', 17);
    case Kind::text: {
      const std::string& text = std::get<std::string>(value_);
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
  }
  return {};
}
