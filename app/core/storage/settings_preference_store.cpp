#include "core/storage/settings_preference_store.h"

#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QThread>
#include <QVariantList>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

#include "core/storage/private_files.h"

namespace {

QString encodeKey(const QString& key) {
  QString encoded;
  encoded.reserve(key.size());
  for (const QChar c : key) {
    if (c == u'%')
      encoded += QStringLiteral("%25");
    else if (c == u'/')
      encoded += QStringLiteral("%2F");
    else if (c == u'\\')
      encoded += QStringLiteral("%5C");
    else
      encoded += c;
  }
  return encoded;
}

QString decodeKey(const QString& encoded) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toUtf8()));
}

}  // namespace

// One ini file: its contents in memory, read once when the first store opens it, and the thread
// that writes each change to it. QSettings is only ever used on that thread after the first read,
// so no lock of Qt's is held by a write the disk is slow to finish.
class PreferenceFile {
 public:
  explicit PreferenceFile(const QString& path) : path_(path) {
    // The file holds the member's name, address and phone: it is made the user's alone before
    // QSettings first writes it, and its writes keep that mode.
    makePrivateFolder(QFileInfo(path).absolutePath());
    makePrivateFile(path);
    {
      const QSettings settings(path, QSettings::IniFormat);
      for (const QString& key : settings.allKeys()) values_.insert(key, settings.value(key));
    }
    writer_.setObjectName(QStringLiteral("preference writer"));
    writer_.start();
    context_.moveToThread(&writer_);
  }

  ~PreferenceFile() {
    waitUntilSaved();
    // QSettings goes on the thread it was used on; it has nothing left to write.
    QMetaObject::invokeMethod(
        &context_, [this] { settings_.reset(); }, Qt::BlockingQueuedConnection);
    writer_.quit();
    writer_.wait();
  }

  const QString& path() const { return path_; }
  const QMap<QString, QVariant>& values() const { return values_; }

  void set(const QString& key, const QVariant& value) {
    values_.insert(key, value);
    write([key, value](QSettings& settings) { settings.setValue(key, value); });
  }
  void remove(const QString& key) {
    values_.remove(key);
    write([key](QSettings& settings) { settings.remove(key); });
  }
  void clear() {
    values_.clear();
    write([](QSettings& settings) { settings.clear(); });
  }

  void waitUntilSaved() {
    std::unique_lock lock(mutex_);
    saved_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  void write(std::function<void(QSettings&)> change) {
    {
      const std::lock_guard lock(mutex_);
      ++pending_;
    }
    QMetaObject::invokeMethod(
        &context_,
        [this, change = std::move(change)] {
          if (!settings_) settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
          change(*settings_);
          bool last = false;
          {
            const std::lock_guard lock(mutex_);
            last = pending_ == 1;
          }
          // Changes that came together go out in one write of the file.
          if (last) {
            settings_->sync();
            if (settings_->status() == QSettings::AccessError)  // FormatError tells of a damaged file read earlier
              qWarning("Preferences could not be saved to %s", qPrintable(path_));
          }
          {
            const std::lock_guard lock(mutex_);
            --pending_;
          }
          saved_.notify_all();
        },
        Qt::QueuedConnection);
  }

  const QString path_;
  // What the stores read: the file's contents with every change made so far.
  QMap<QString, QVariant> values_;
  QThread writer_;
  QObject context_;
  // Made and used on the writer thread only.
  std::unique_ptr<QSettings> settings_;
  std::mutex mutex_;
  std::condition_variable saved_;
  int pending_ = 0;
};

namespace {

// The files open in this process, by absolute path: stores over one file share it.
std::mutex openFilesMutex;
std::map<QString, std::weak_ptr<PreferenceFile>>& openFiles() {
  static std::map<QString, std::weak_ptr<PreferenceFile>> files;
  return files;
}

std::shared_ptr<PreferenceFile> openFile(const QString& filePath) {
  const QString path = QFileInfo(filePath).absoluteFilePath();
  const std::lock_guard lock(openFilesMutex);
  std::weak_ptr<PreferenceFile>& entry = openFiles()[path];
  std::shared_ptr<PreferenceFile> file = entry.lock();
  if (!file) {
    file = std::make_shared<PreferenceFile>(path);
    entry = file;
  }
  return file;
}

}  // namespace

SettingsPreferenceStore::SettingsPreferenceStore(const QString& filePath) : file_(openFile(filePath)) {}

SettingsPreferenceStore::~SettingsPreferenceStore() {
  const QString path = file_->path();
  const std::lock_guard lock(openFilesMutex);
  file_.reset();
  auto found = openFiles().find(path);
  if (found != openFiles().end() && found->second.expired()) openFiles().erase(found);
}

QString SettingsPreferenceStore::filePath() const { return file_->path(); }

void SettingsPreferenceStore::waitUntilSaved() const { file_->waitUntilSaved(); }

void SettingsPreferenceStore::waitUntilAllSaved() {
  std::vector<std::shared_ptr<PreferenceFile>> files;
  {
    const std::lock_guard lock(openFilesMutex);
    for (const auto& [path, entry] : openFiles())
      if (auto file = entry.lock()) files.push_back(std::move(file));
  }
  for (const auto& file : files) file->waitUntilSaved();
}

std::optional<PreferenceStore::StoredValue> SettingsPreferenceStore::load(const QString& key) const {
  const auto found = file_->values().constFind(encodeKey(key));
  if (found == file_->values().cend()) return std::nullopt;
  const QVariant& value = *found;
  switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QStringList:
    case QMetaType::QVariantList:  // how a one-element list comes back from the file
      return value.toStringList();
    case QMetaType::UnknownType:  // "@Invalid()", how QSettings writes an empty list
      return QStringList{};
    default:  // some other Qt type, so not written by this class
      return std::nullopt;
  }
}

void SettingsPreferenceStore::store(const QString& key, const StoredValue& value) {
  const QString storedKey = encodeKey(key);
  if (const auto* text = std::get_if<QString>(&value)) {
    file_->set(storedKey, *text);
  } else {
    const auto& list = std::get<QStringList>(value);
    // QSettings writes a one-element QStringList as a plain text that reads back as a
    // QString; a one-element QVariantList goes out as a typed "@Variant(...)" instead.
    if (list.size() == 1)
      file_->set(storedKey, QVariantList{list.front()});
    else
      file_->set(storedKey, list);
  }
}

void SettingsPreferenceStore::erase(const QString& key) { file_->remove(encodeKey(key)); }

void SettingsPreferenceStore::eraseAll() { file_->clear(); }

QStringList SettingsPreferenceStore::storedKeys() const {
  QStringList keys;
  for (auto it = file_->values().cbegin(); it != file_->values().cend(); ++it) {
    // A key inside a group was not written by this class (its keys never hold a '/').
    if (!it.key().contains(u'/')) keys << decodeKey(it.key());
  }
  return keys;
}
