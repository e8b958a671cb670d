#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/study/domain/usecases/get_syllabus_details.h"

// At creation and while a syllabus loads.
struct SyllabusInitial {
  bool operator==(const SyllabusInitial&) const = default;
};

// The syllabus HTML.
struct SyllabusLoaded {
  QString data;

  bool operator==(const SyllabusLoaded&) const = default;
};

using SyllabusState = std::variant<SyllabusInitial, SyllabusLoaded>;

// The app-wide holder of the syllabus shown last.
class SyllabusCubit : public Cubit<SyllabusState> {
 public:
  explicit SyllabusCubit(std::shared_ptr<GetSyllabusDetails> getSyllabusDetails);

  // Back to SyllabusInitial, then the syllabus of the newest request. A failure publishes
  // nothing; it is handed back for the caller to show.
  QCoro::Task<std::optional<Failure>> getDetails(SyllabusDetailsParams params);

 private:
  std::shared_ptr<GetSyllabusDetails> getSyllabusDetails_;
  quint64 newest_ = 0;
};
