#pragma once

#include <QString>
#include <optional>
#include <typeindex>

// The optional texts of a subject that the question bank fills and the static table leaves empty.
struct SubjectDetails {
  std::optional<QString> image;
  std::optional<bool> challenge;
  std::optional<QString> waecMeta;  // JSON text of the WAEC exam settings
  std::optional<QString> necoMeta;  // JSON text of the NECO exam settings
  std::optional<QString> waecSyllabus;
  std::optional<QString> jambSyllabus;
  std::optional<QString> description;
};

// A subject of study. Two subjects are equal when they are of the same concrete class and have
// the same id; nothing else takes part. The class travels with copies (a SubjectModel kept in a
// list of Subject still is one), and the question count is the one field written in place, by
// the custom-exam set-up.
class Subject {
 public:
  Subject(qint64 id, QString title, QString slug, QString shortName, SubjectDetails details = {},
          std::optional<int> questionCount = std::nullopt);
  virtual ~Subject() = default;
  Subject(const Subject&) = default;
  Subject& operator=(const Subject&) = default;

  qint64 id() const { return id_; }
  const QString& title() const { return title_; }
  const QString& slug() const { return slug_; }
  // The short name ("Eng"); the service's key is "short".
  const QString& shortName() const { return shortName_; }
  std::optional<int> questionCount() const { return questionCount_; }
  void setQuestionCount(std::optional<int> count) { questionCount_ = count; }
  const std::optional<QString>& image() const { return details_.image; }
  std::optional<bool> challenge() const { return details_.challenge; }
  const std::optional<QString>& waecMeta() const { return details_.waecMeta; }
  const std::optional<QString>& necoMeta() const { return details_.necoMeta; }
  const std::optional<QString>& waecSyllabus() const { return details_.waecSyllabus; }
  const std::optional<QString>& jambSyllabus() const { return details_.jambSyllabus; }
  const std::optional<QString>& description() const { return details_.description; }
  const SubjectDetails& details() const { return details_; }

  // The concrete class the subject was made as.
  std::type_index kind() const { return kind_; }

  bool operator==(const Subject& other) const { return kind_ == other.kind_ && id_ == other.id_; }

 protected:
  // For subclasses: `kind` is the subclass's own type, which equality compares.
  Subject(std::type_index kind, qint64 id, QString title, QString slug, QString shortName, SubjectDetails details,
          std::optional<int> questionCount);

 private:
  std::type_index kind_;
  qint64 id_;
  QString title_;
  QString slug_;
  QString shortName_;
  std::optional<int> questionCount_;
  SubjectDetails details_;
};
